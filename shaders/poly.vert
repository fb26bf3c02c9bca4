#version 450
// A free four-cornered polygon; corners in strip order.
layout(set = 0, binding = 0, std140) uniform PolyUniforms {
    vec2 c0;
    vec2 c1;
    vec2 c2;
    vec2 c3;
} u;
layout(location = 0) out vec2 v_uv;

void main() {
    vec2 p = gl_VertexIndex == 1 ? u.c1 : gl_VertexIndex == 2 ? u.c2 : gl_VertexIndex == 3 ? u.c3 : u.c0;
    v_uv = vec2(float(gl_VertexIndex & 1), float(gl_VertexIndex >> 1));
    gl_Position = vec4(2.0 * p.x - 1.0, 1.0 - 2.0 * p.y, 0.0, 1.0);
}
