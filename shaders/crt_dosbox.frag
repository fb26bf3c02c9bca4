#version 450
// CRT look 1 ("DOSBox Staging"): sharp-bilinear upscale in linear light, alternate-row
// scanlines whose depth follows the brightness, per-row colour boost and shaping, phosphor mask.
layout(set = 0, binding = 4, std140) uniform VgaFragUniforms {
    vec2 inputSize;
    float phosphorLayout;
    float scanlineStrengthMin;
    float scanlineStrengthMax;
    float colorBoostEven;
    float colorBoostOdd;
    float maskStrength;
    float gammaInput;
    float gammaOutput;
} u;
layout(set = 0, binding = 8) uniform sampler2D source;
layout(location = 0) in vec2 v_tex;
layout(location = 1) in vec2 v_prescale;
layout(location = 0) out vec4 out_color;

vec4 linear_texel(vec2 at) { return pow(abs(texture(source, at / u.inputSize)), vec4(u.gammaInput)); }

void main() {
    vec2 S = u.inputSize;
    vec2 h = 0.5 / v_prescale;
    vec2 f = fract(v_tex) - 0.5;
    vec2 q = floor(v_tex) + (f - clamp(f, h - 0.5, 0.5 - h)) * v_prescale + 0.5;
    vec2 p = min(q, S - 0.5) - 0.5;
    vec2 base = floor(p);
    vec2 t = fract(p);
    vec4 c = mix(mix(linear_texel(base + vec2(0.5, 0.5)), linear_texel(base + vec2(1.5, 0.5)), t.x),
                 mix(linear_texel(base + vec2(0.5, 1.5)), linear_texel(base + vec2(1.5, 1.5)), t.x), t.y);

    float r = floor(mod(gl_FragCoord.y, 2.0));
    float luma = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    vec3 rgb = c.rgb * clamp(r + mix(1.0 - u.scanlineStrengthMax, 1.0 - u.scanlineStrengthMin, luma), 0.0, 1.0) *
               mix(u.colorBoostEven, u.colorBoostOdd, r);

    float e = mix(1.2, 1.03, r);
    vec4 col = vec4(rgb, c.a);
    vec4 s = vec4(pow(rgb + 1e-7, vec3(e)), c.a);
    col = normalize(s) * length(col);

    float m = u.maskStrength;
    vec3 A = vec3(1.0 - m, 1.0, 1.0 - m);
    vec3 B = vec3(1.0, 1.0 - m, 1.0);
    float k = floor(mod(gl_FragCoord.x, 2.0));
    int layout_kind = int(u.phosphorLayout);
    vec3 mask = vec3(1.0);
    if (layout_kind == 1) {
        mask = k < 0.5 ? B : A;
    } else if (layout_kind == 2) {
        mask = (k < 0.5) == (r < 0.5) ? B : A;
    }
    col.rgb *= mask;
    out_color = clamp(pow(abs(col), vec4(1.0 / u.gammaOutput)), 0.0, 1.0);
}
