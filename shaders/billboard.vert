#version 450
// A flat picture at a depth: the quad of quad.vert with the depth in the first padding float.
layout(set = 0, binding = 0, std140) uniform QuadUniforms {
    vec2 ndc_origin;
    vec2 ndc_size;
    float rotation_radians;
    float aspect;
    vec2 pad;  // x: the reverse-Z depth
    vec2 tex_origin;
    vec2 tex_size;
} u;
layout(location = 0) out vec2 v_uv;

void main() {
    vec2 t = vec2(float(gl_VertexIndex & 1), float(gl_VertexIndex >> 1));
    vec2 o = (t - 0.5) * u.ndc_size;
    float c = cos(u.rotation_radians);
    float s = sin(u.rotation_radians);
    float ox = o.x * u.aspect;
    float rx = (ox * c - o.y * s) / u.aspect;
    float ry = ox * s + o.y * c;
    vec2 p = u.ndc_origin + u.ndc_size * 0.5 + vec2(rx, ry);
    v_uv = u.tex_origin + t * u.tex_size;
    gl_Position = vec4(2.0 * p.x - 1.0, 1.0 - 2.0 * p.y, u.pad.x, 1.0);
}
