#version 450
// A four-cornered polygon at per-corner depths; corners in strip order.
layout(set = 0, binding = 0, std140) uniform WorldPoly {
    vec2 c0;
    vec2 c1;
    vec2 c2;
    vec2 c3;
    vec4 depths;
} u;
layout(location = 0) out vec2 v_uv;

void main() {
    int k = gl_VertexIndex;
    vec2 p = k == 1 ? u.c1 : k == 2 ? u.c2 : k == 3 ? u.c3 : u.c0;
    v_uv = vec2(float(k & 1), float(k >> 1));
    gl_Position = vec4(2.0 * p.x - 1.0, 1.0 - 2.0 * p.y, u.depths[k], 1.0);
}
