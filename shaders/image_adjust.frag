#version 450
// Colour grading: the picture as a CRT with the chosen phosphors would show it on a display of
// the chosen colour space, with brightness, contrast, gamma, black level, saturation, colour
// temperature and per-channel gains.
layout(set = 0, binding = 4, std140) uniform ImageAdjustmentsUniforms {
    int colorSpace;
    int enableAdjustments;
    int colorProfile;
    float brightness;
    float contrast;
    float gamma;
    float digitalContrast;
    float blackLevelColorR;
    float blackLevelColorG;
    float blackLevelColorB;
    float blackLevel;
    float saturation;
    float colorTemperatureKelvin;
    float colorTemperatureLumaPreserve;
    float redGain;
    float greenGain;
    float blueGain;
} u;
layout(set = 0, binding = 8) uniform sampler2D source;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_color;

// Matrices are written row by row; v * M with the rows as columns is M x v.
mat3 rows(vec3 a, vec3 b, vec3 c) { return mat3(a, b, c); }

mat3 space_matrix(int space) {
    if (space == 1) return rows(vec3(2.725394, -1.018003, -0.440163), vec3(-0.795168, 1.689732, 0.022647),
                                vec3(0.041242, -0.087639, 1.100929));
    if (space == 2 || space == 3) return rows(vec3(2.493497, -0.931384, -0.402711), vec3(-0.829489, 1.762664, 0.023625),
                                              vec3(0.035846, -0.076172, 0.956885));
    if (space == 4) return rows(vec3(2.791723, -1.173165, -0.440973), vec3(-0.894766, 1.815586, 0.032),
                                vec3(0.041678, -0.130886, 1.002034));
    if (space == 5) return rows(vec3(2.041588, -0.565007, -0.344731), vec3(-0.969244, 1.875968, 0.041555),
                                vec3(0.013444, -0.11836, 1.015175));
    if (space == 6) return rows(vec3(1.716651, -0.355671, -0.253366), vec3(-0.666684, 1.616481, 0.015769),
                                vec3(0.01764, -0.042771, 0.942103));
    return rows(vec3(3.24097, -1.537383, -0.498611), vec3(-0.969244, 1.875968, 0.041555),
                vec3(0.05563, -0.203977, 1.056972));
}

float space_gamma(int space) { return (space == 1 || space == 2) ? 2.6 : space == 6 ? 2.4 : 2.2; }

mat3 profile_matrix(int profile) {
    if (profile == 1) return rows(vec3(0.430554, 0.34155, 0.178352), vec3(0.222004, 0.706655, 0.071341),
                                  vec3(0.020182, 0.129553, 0.939322));
    if (profile == 2) return rows(vec3(0.396686, 0.372504, 0.181266), vec3(0.210299, 0.713766, 0.075936),
                                  vec3(0.006131, 0.115356, 0.967571));
    if (profile == 3) return rows(vec3(0.393521, 0.365258, 0.191677), vec3(0.212376, 0.70106, 0.086564),
                                  vec3(0.018739, 0.111934, 0.958385));
    if (profile == 4) return rows(vec3(0.392258, 0.351135, 0.166603), vec3(0.20941, 0.72568, 0.06491),
                                  vec3(0.016061, 0.093636, 0.850324));
    if (profile == 5) return rows(vec3(0.377923, 0.317366, 0.207738), vec3(0.195679, 0.722319, 0.082002),
                                  vec3(0.010514, 0.097826, 1.07696));
    return rows(vec3(0.412391, 0.357584, 0.180481), vec3(0.212639, 0.715169, 0.072192),
                vec3(0.019331, 0.119195, 0.950532));
}

vec3 temperature(float kelvin) {
    float t = clamp(kelvin, 1000.0, 40000.0) / 100.0;
    vec3 f;
    if (t <= 66.0) {
        f.r = 1.0;
        f.g = clamp(0.39008158 * log(t) - 0.6318414, 0.0, 1.0);
    } else {
        float x = max(t - 60.0, 0.0);
        f.r = clamp(1.2929362 * pow(x, -0.13320476), 0.0, 1.0);
        f.g = clamp(1.1298909 * pow(x, -0.075514846), 0.0, 1.0);
    }
    if (t >= 66.0) f.b = 1.0;
    else if (t < 19.0) f.b = 0.0;
    else f.b = clamp(0.5432068 * log(t - 10.0) - 1.1962541, 0.0, 1.0);
    return f;
}

float crt_transfer(float x) {
    const float bl = 0.038164075;
    float b0 = pow(bl, 1.0 / 2.4);
    float a0 = 6.8129206 - b0;
    float b = (u.brightness - 50.0) * 0.004 + b0 / a0;
    float a = u.contrast != 50.0 ? exp2((u.contrast - 50.0) * 0.02) : 1.0;
    float lb = min(b * a, 0.35);
    float k = a / pow(1.0 + lb, 2.6);
    float y = x >= 0.35 ? k * pow(abs(x + lb), 2.6) : k * pow(0.35 + lb, -0.4) * pow(abs(x + lb), 3.0);
    float bc = 0.00446395 * pow(bl, 1.23486);
    y = min(max(y - bc, 0.0) / (1.0 - bc), 1.0);
    return pow(abs(y), 1.0 - 0.00843283 * pow(bl, 1.22744));
}

void main() {
    vec3 c = texture(source, v_uv).rgb;
    bool on = u.enableAdjustments != 0;
    vec3 rgb4 = c;
    if (on) {
        float M = max(c.r, max(c.g, c.b));
        vec3 black = vec3(u.blackLevelColorR, u.blackLevelColorG, u.blackLevelColorB) * u.blackLevel;
        vec3 rgb1 = max(c * max(mix(M, smoothstep(0.0, 1.0, M), u.digitalContrast), 0.0) / (M + 1e-5), black);
        float Y = dot(rgb1, vec3(0.212656, 0.715158, 0.072186));
        vec3 rgb2 = clamp(Y + (rgb1 - Y) * (u.saturation + 1.0), 0.0, 1.0);
        vec3 c2 = max(rgb2, vec3(1e-6));
        float L2 = (max(c2.r, max(c2.g, c2.b)) + min(c2.r, min(c2.g, c2.b))) / 2.0;
        vec3 rgb3 = rgb2 * temperature(u.colorTemperatureKelvin);
        vec3 c3 = max(rgb3, vec3(1e-6));
        vec4 P = c3.g < c3.b ? vec4(c3.b, c3.g, -1.0, 2.0 / 3.0) : vec4(c3.g, c3.b, 0.0, -1.0 / 3.0);
        vec4 Q = c3.r < P.x ? vec4(P.x, P.y, P.w, c3.r) : vec4(c3.r, P.y, P.z, P.x);
        float C = Q.x - min(Q.w, Q.y);
        float H = abs((Q.w - Q.y) / (6.0 * C + 1e-6) + Q.z);
        float L3 = Q.x - C / 2.0;
        float S3 = C / (1.000001 - abs(2.0 * L3 - 1.0));
        vec3 hue = clamp(vec3(abs(6.0 * H - 3.0) - 1.0, 2.0 - abs(6.0 * H - 2.0), 2.0 - abs(6.0 * H - 4.0)), 0.0, 1.0);
        vec3 keep = (hue - 0.5) * (1.0 - abs(2.0 * L2 - 1.0)) * S3 + L2;
        rgb4 = mix(rgb3, keep, u.colorTemperatureLumaPreserve);
    }
    vec3 lin = pow(abs(rgb4), vec3(2.2));
    vec3 xyz = lin * profile_matrix(on ? u.colorProfile : 0);
    vec3 rgb5 = xyz * space_matrix(u.colorSpace);
    if (on) rgb5 *= vec3(u.redGain * u.redGain, u.greenGain * u.greenGain, u.blueGain * u.blueGain);
    vec3 x = pow(abs(rgb5), vec3(0.45454547));
    if (!on) {
        out_color = vec4(clamp(x, 0.0, 1.0), 1.0);
        return;
    }
    vec3 y = vec3(crt_transfer(x.r), crt_transfer(x.g), crt_transfer(x.b));
    out_color = vec4(clamp(pow(y, vec3(1.0 / (space_gamma(u.colorSpace) + u.gamma))), 0.0, 1.0), 1.0);
}
