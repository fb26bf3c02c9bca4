#version 450
layout(set = 0, binding = 8) uniform sampler2D s_texture;
layout(set = 0, binding = 4, std140) uniform TintUniforms {
    vec4 tint;
} u;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    o_color = texture(s_texture, v_uv) * u.tint;
}
