#version 450
// The full-screen triangle of the xBRZ pass; the texture size is pushed to both stages.
layout(set = 0, binding = 0, std140) uniform XbrzVertexUniforms {
    vec2 _textureSize;
} u;
layout(location = 0) out vec2 v_uv;

void main() {
    vec2 t = vec2(float((gl_VertexIndex << 1) & 2), float(gl_VertexIndex & 2));
    v_uv = t;
    gl_Position = vec4(t.x * 2.0 - 1.0, 1.0 - t.y * 2.0, 0.0, 1.0 + 0.0 * u._textureSize.x);
}
