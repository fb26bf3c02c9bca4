#version 450
// xBRZ with the rules of its 5x scaler, evaluated per target pixel: the 5 x 5 grid of the
// source pixel is built corner by corner and the cell under the target pixel is output.
layout(set = 0, binding = 4, std140) uniform XbrzFragUniforms {
    vec2 _textureSize;
} u;
layout(set = 0, binding = 8) uniform sampler2D source;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_color;

const int BLEND_NONE = 0;
const int BLEND_NORMAL = 1;
const int BLEND_DOMINANT = 2;
const float kEqualTolerance = 30.0 / 255.0;
const float kSteep = 2.2;
const float kDominant = 3.6;

ivec2 g_pixel;
int g_rotation;

// Offsets turned by g_rotation counter-clockwise quarter turns: (x, y) -> (y, -x).
ivec2 turn(ivec2 o, int n) {
    for (int i = 0; i < n; ++i) o = ivec2(o.y, -o.x);
    return o;
}

vec3 P(int dx, int dy) {
    ivec2 size = textureSize(source, 0);
    ivec2 at = clamp(g_pixel + turn(ivec2(dx, dy), g_rotation), ivec2(0), size - 1);
    return texelFetch(source, at, 0).rgb;
}

float dist(vec3 a, vec3 b) {
    vec3 d = a - b;
    float y = 0.2627 * d.r + 0.678 * d.g + 0.0593 * d.b;
    float cb = 0.53151906 * (d.b - y);
    float cr = 0.67815 * (d.r - y);
    return sqrt(y * y + cb * cb + cr * cr);
}

bool eq(vec3 a, vec3 b) { return dist(a, b) < kEqualTolerance; }

// Exact equality of the packed 8-bit colours.
bool same(vec3 a, vec3 b) { return all(equal(ivec3(round(a * 255.0)), ivec3(round(b * 255.0)))); }

// Blend type of the bottom-right corner of the centre pixel in the current rotation: the
// 2 x 2 block F G / J K with F the centre.
int corner_blend() {
    vec3 B = P(0, -1), C = P(1, -1);
    vec3 E = P(-1, 0), F = P(0, 0), G = P(1, 0), H = P(2, 0);
    vec3 I = P(-1, 1), J = P(0, 1), K = P(1, 1), L = P(2, 1);
    vec3 N = P(0, 2), O = P(1, 2);
    if ((same(F, G) && same(J, K)) || (same(F, J) && same(G, K))) return BLEND_NONE;
    float jg = dist(I, F) + dist(F, C) + dist(N, K) + dist(K, H) + 4.0 * dist(J, G);
    float fk = dist(E, J) + dist(J, O) + dist(B, G) + dist(G, L) + 4.0 * dist(F, K);
    if (jg < fk && !same(F, G) && !same(F, J)) return kDominant * jg < fk ? BLEND_DOMINANT : BLEND_NORMAL;
    return BLEND_NONE;
}

// Share of the blend colour in cell (r, c) of the unturned grid for a pattern:
// 1 round corner, 2 diagonal, 3 shallow, 4 steep, 5 steep and shallow.
float share(int pattern, int r, int c) {
    if (pattern == 1) {
        if (r == 4 && c == 4) return 0.8631434;
        if ((r == 4 && c == 3) || (r == 3 && c == 4)) return 0.23067497;
        return 0.0;
    }
    if (pattern == 2) {
        if (r == 4 && c == 4) return 1.0;
        if ((r == 4 && c == 3) || (r == 3 && c == 4)) return 0.875;
        if ((r == 3 && c == 3) || (r == 4 && c == 2) || (r == 2 && c == 4)) return 0.125;
        return 0.0;
    }
    bool shallow = pattern == 3 || pattern == 5;
    bool steep = pattern == 4 || pattern == 5;
    if ((r == 4 && c == 4) || (r == 4 && c == 3) || (r == 3 && c == 4)) return 1.0;
    if (r == 3 && c == 3) return pattern == 5 ? 2.0 / 3.0 : 0.75;
    if (r == 4 && c == 2) return shallow ? 1.0 : 0.25;
    if (r == 2 && c == 4) return steep ? 1.0 : 0.25;
    if (r == 4 && c == 1) return shallow ? 0.75 : 0.0;
    if (r == 1 && c == 4) return steep ? 0.75 : 0.0;
    if (r == 4 && c == 0) return shallow ? 0.25 : 0.0;
    if (r == 0 && c == 4) return steep ? 0.25 : 0.0;
    if (r == 3 && c == 2) return shallow ? 0.25 : 0.0;
    if (r == 2 && c == 3) return steep ? 0.25 : 0.0;
    return 0.0;
}

void main() {
    vec2 T = u._textureSize;
    vec2 st = v_uv * T;
    g_pixel = ivec2(floor(st));
    vec2 f = fract(st);
    ivec2 cell = ivec2(step(0.2, f) + step(0.4, f) + step(0.6, f) + step(0.8, f));
    int row = cell.y;
    int col = cell.x;

    // Corners in order bottom-right, top-right, top-left, bottom-left: quarter turns 0 to 3.
    int blends[4];
    for (int n = 0; n < 4; ++n) {
        g_rotation = n;
        blends[n] = corner_blend();
    }

    g_rotation = 0;
    vec3 colour = P(0, 0);
    for (int n = 0; n < 4; ++n) {
        if (blends[n] == BLEND_NONE) continue;
        g_rotation = n;
        vec3 b = P(0, -1), c = P(1, -1);
        vec3 d = P(-1, 0), e = P(0, 0), fp = P(1, 0);
        vec3 g = P(-1, 1), h = P(0, 1), i = P(1, 1);
        bool line_blend = true;
        if (blends[n] != BLEND_DOMINANT) {
            if (blends[(n + 1) % 4] != BLEND_NONE && !eq(e, g)) line_blend = false;
            else if (blends[(n + 3) % 4] != BLEND_NONE && !eq(e, c)) line_blend = false;
            else if (!eq(e, i) && eq(g, h) && eq(h, i) && eq(i, fp) && eq(fp, c)) line_blend = false;
        }
        vec3 px = dist(e, fp) <= dist(e, h) ? fp : h;
        int pattern = 1;
        if (line_blend) {
            float fg = dist(fp, g);
            float hc = dist(h, c);
            bool shallow_line = kSteep * fg <= hc && !same(e, g) && !same(d, g);
            bool steep_line = kSteep * hc <= fg && !same(e, c) && !same(b, c);
            pattern = shallow_line && steep_line ? 5 : shallow_line ? 3 : steep_line ? 4 : 2;
        }
        // The cell of the target pixel in this corner's unturned grid: (R, C) -> (C, 4 - R) per turn.
        int r = row;
        int cc = col;
        for (int k = 0; k < n; ++k) {
            int t = r;
            r = cc;
            cc = 4 - t;
        }
        colour = mix(colour, px, share(pattern, r, cc));
    }
    out_color = vec4(colour, 1.0);
}
