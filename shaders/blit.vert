#version 450
// The full-screen triangle with uv mapped into the source rectangle.
layout(set = 0, binding = 0, std140) uniform BlitUniforms {
    vec2 tex_origin;
    vec2 tex_size;
} u;
layout(location = 0) out vec2 v_uv;

void main() {
    vec2 t = vec2(float((gl_VertexIndex << 1) & 2), float(gl_VertexIndex & 2));
    v_uv = u.tex_origin + t * u.tex_size;
    gl_Position = vec4(t.x * 2.0 - 1.0, 1.0 - t.y * 2.0, 0.0, 1.0);
}
