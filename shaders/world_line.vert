#version 450
// A thick line at per-end depths: vertices 0, 1 at p0, 2, 3 at p1, odd ones on the +perp side.
layout(set = 0, binding = 0, std140) uniform WorldLine {
    vec2 p0;
    vec2 p1;
    vec2 perp;
    vec2 depths;
} u;
layout(location = 0) out vec2 v_uv;

void main() {
    bool far_end = (gl_VertexIndex & 2) != 0;
    vec2 p = (far_end ? u.p1 : u.p0) + u.perp * ((gl_VertexIndex & 1) != 0 ? 1.0 : -1.0);
    v_uv = vec2(float(gl_VertexIndex & 1), float(gl_VertexIndex >> 1));
    gl_Position = vec4(2.0 * p.x - 1.0, 1.0 - 2.0 * p.y, far_end ? u.depths.y : u.depths.x, 1.0);
}
