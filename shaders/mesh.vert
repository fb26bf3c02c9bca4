#version 450
// Ship meshes: the object-to-clip rows and the rows that turn a normal into the lighting frame.
layout(set = 0, binding = 0, std140) uniform MeshTransform {
    vec4 clip_row0;
    vec4 clip_row1;
    vec4 clip_row2;
    vec4 clip_row3;
    vec4 light_row0;
    vec4 light_row1;
    vec4 light_row2;
} u;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
layout(location = 0) out vec3 v_normal;
layout(location = 1) out vec2 v_uv;
layout(location = 2) out vec4 v_colour;

void main() {
    vec4 p = vec4(a_position, 1.0);
    gl_Position = vec4(dot(u.clip_row0, p), dot(u.clip_row1, p), dot(u.clip_row2, p), dot(u.clip_row3, p));
    v_normal = vec3(dot(u.light_row0.xyz, a_normal), dot(u.light_row1.xyz, a_normal), dot(u.light_row2.xyz, a_normal));
    v_uv = a_uv;
    v_colour = a_colour;
}
