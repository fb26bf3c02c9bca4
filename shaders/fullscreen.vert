#version 450
// One triangle that covers the target; uv 0..1 across it, v down.
layout(location = 0) out vec2 v_uv;

void main() {
    vec2 t = vec2(float((gl_VertexIndex << 1) & 2), float(gl_VertexIndex & 2));
    v_uv = t;
    gl_Position = vec4(t.x * 2.0 - 1.0, 1.0 - t.y * 2.0, 0.0, 1.0);
}
