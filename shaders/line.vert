#version 450
// A thick line as a strip: vertices 0, 1 at p0, 2, 3 at p1, odd ones on the +perp side.
layout(set = 0, binding = 0, std140) uniform LineUniforms {
    vec2 p0;
    vec2 p1;
    vec2 perp;
    vec2 pad;
} u;
layout(location = 0) out vec2 v_uv;

void main() {
    vec2 end = (gl_VertexIndex & 2) != 0 ? u.p1 : u.p0;
    vec2 p = end + u.perp * ((gl_VertexIndex & 1) != 0 ? 1.0 : -1.0);
    v_uv = vec2(float(gl_VertexIndex & 1), float(gl_VertexIndex >> 1));
    gl_Position = vec4(2.0 * p.x - 1.0, 1.0 - 2.0 * p.y, 0.0, 1.0);
}
