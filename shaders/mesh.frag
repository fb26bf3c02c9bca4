#version 450
// Lit mesh colour: key, fill and ambient light on vertex colour x base colour x texture;
// with the palette look the lit colour is snapped through the 1024 x 32 look-up picture.
layout(set = 0, binding = 4, std140) uniform MeshLighting {
    vec4 key_direction;
    vec4 key_color;
    vec4 fill_direction;
    vec4 fill_color;
    vec4 ambient_color;
    vec4 base_color;
    vec4 material;  // x alpha cut-off, y opacity override, z palette look
} l;
layout(set = 0, binding = 8) uniform sampler2D s_base;
layout(set = 0, binding = 9) uniform sampler2D s_lut;
layout(location = 0) in vec3 v_normal;
layout(location = 1) in vec2 v_uv;
layout(location = 2) in vec4 v_colour;
layout(location = 0) out vec4 o_color;

void main() {
    vec4 c = v_colour * l.base_color * texture(s_base, v_uv);
    if (c.a < l.material.x) discard;
    vec3 n = normalize(v_normal);
    vec3 light = l.ambient_color.rgb + l.key_color.rgb * max(dot(n, l.key_direction.xyz), 0.0) +
                 l.fill_color.rgb * max(dot(n, l.fill_direction.xyz), 0.0);
    vec3 lit = clamp(c.rgb * light, 0.0, 1.0);
    vec3 colour = lit;
    if (l.material.z > 0.5) {
        vec3 q = floor(lit * 31.0 + 0.5);
        colour = textureLod(s_lut, vec2((q.b * 32.0 + q.r + 0.5) / 1024.0, (q.g + 0.5) / 32.0), 0.0).rgb;
    }
    o_color = vec4(colour, mix(c.a, 1.0, l.material.y));
}
