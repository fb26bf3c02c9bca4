#version 450
// CRT look 2 ("Hyllian"): Catmull-Rom across each row with anti-ringing, a Gaussian beam
// between two source rows whose width follows the colour, colour boost, phosphor mask.
layout(set = 0, binding = 4, std140) uniform CRTUniforms {
    vec2 srcSize;
    vec2 dstSize;
    float scanlines;
    float beamMin;
    float beamMax;
    float colorBoost;
    float phosphorLayout;
    float maskIntensity;
    float inputGamma;
    float outputGamma;
    float antiRinging;
    float _pad;
} u;
layout(set = 0, binding = 8) uniform sampler2D source;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_color;

vec3 texel(vec2 at) { return pow(abs(texture(source, at).rgb), vec3(u.inputGamma)); }

vec3 row(vec2 centre, vec4 w) {
    vec2 dx = vec2(1.0 / u.srcSize.x, 0.0);
    vec3 a = texel(centre - dx);
    vec3 b = texel(centre);
    vec3 c = texel(centre + dx);
    vec3 d = texel(centre + 2.0 * dx);
    vec3 r = w.x * a + w.y * b + w.z * c + w.w * d;
    vec3 limited = clamp(r, min(b, c), max(b, c));
    vec3 ringing = step(vec3(0.0), (a - b) * (c - d));
    return mix(r, mix(r, limited, u.antiRinging), ringing);
}

vec3 beam(vec3 colour, float d) {
    vec3 width = mix(vec3(u.beamMin), vec3(u.beamMax), colour);
    vec3 x = 4.0 * u.scanlines * d / (width + 1e-7);
    return colour * exp(-(x * x));
}

void main() {
    vec2 S = u.srcSize;
    vec2 g = v_uv * S + vec2(-0.5, 0.5);
    vec2 j = floor(g);
    vec2 c0 = (j + 0.5) / S;
    vec2 t = fract(g);
    float x = t.x;
    vec4 w = vec4(-0.5 * x * x * x + x * x - 0.5 * x, 1.5 * x * x * x - 2.5 * x * x + 1.0,
                  -1.5 * x * x * x + 2.0 * x * x + 0.5 * x, 0.5 * x * x * x - 0.5 * x * x);
    vec3 upper = row(c0 - vec2(0.0, 1.0 / S.y), w);
    vec3 lower = row(c0, w);
    vec3 rgb = (beam(upper, t.y) + beam(lower, 1.0 - t.y)) * u.colorBoost;

    float m = u.maskIntensity;
    vec3 A = vec3(1.0, 1.0 - m, 1.0);
    vec3 B = vec3(1.0 - m, 1.0, 1.0 - m);
    bool even_column = floor(mod(gl_FragCoord.x, 2.0)) < 0.5;
    bool even_row = mod(floor(g.y), 2.0) < 0.5;
    int layout_kind = int(u.phosphorLayout);
    vec3 mask = vec3(1.0);
    if (layout_kind == 1) {
        mask = even_column ? A : B;
    } else if (layout_kind == 2) {
        mask = even_column == even_row ? A : B;
    }
    out_color = vec4(clamp(pow(abs(rgb * mask), vec3(1.0 / u.outputGamma)), 0.0, 1.0), 1.0);
}
