#version 450
// CRT look 1: the full-viewport triangle with the coordinate in source pixels and the
// integer prescale of the sharp-bilinear filter.
layout(set = 0, binding = 0, std140) uniform VgaVertexUniforms {
    vec2 inputSize;
    vec2 outputSize;
} u;
layout(location = 0) out vec2 v_tex;
layout(location = 1) out vec2 v_prescale;

void main() {
    float a = float(2 * (gl_VertexIndex & 1));
    float b = float(gl_VertexIndex >> 1);
    gl_Position = vec4(2.0 * a - 1.0, 1.0 - 4.0 * b, 0.0, 1.0);
    v_tex = vec2(a, 2.0 * b) * u.inputSize;
    v_prescale = ceil(u.outputSize / u.inputSize);
}
