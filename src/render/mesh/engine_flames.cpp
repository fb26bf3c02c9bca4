#include "render/mesh/engine_flames.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::render {

namespace {

struct Stop {
    double t;
    double rgb[3];
};

constexpr Stop kWarm[] = {
    {1.0, {255, 255, 218}}, {0.9, {255, 255, 141}}, {0.75, {255, 182, 0}}, {0.65, {255, 137, 0}},
    {0.55, {255, 93, 0}},   {0.45, {202, 89, 28}},  {0.35, {170, 60, 0}},  {0.25, {121, 40, 0}},
    {0.12, {72, 24, 0}},    {0.0, {48, 16, 0}},
};
constexpr Stop kCool[] = {
    {1.0, {255, 255, 255}}, {0.9, {218, 242, 255}}, {0.8, {145, 214, 255}}, {0.7, {72, 186, 255}},
    {0.6, {36, 174, 255}},  {0.5, {0, 137, 222}},   {0.4, {0, 117, 190}},   {0.3, {36, 36, 198}},
    {0.2, {32, 32, 157}},   {0.1, {24, 24, 97}},    {0.0, {0, 20, 32}},
};

std::uint8_t to_byte(double v) { return static_cast<std::uint8_t>(std::round(std::clamp(v, 0.0, 255.0))); }

// The texels are worked out in floats, as a shader would.
float smoothstep(float e0, float e1, float x) {
    if (x < e0) return 0;
    if (x > e1) return 1;
    const float t = (x - e0) / (e1 - e0);
    return t * t * (3 - 2 * t);
}

void write_texel(MeshFlameRamp ramp, float intensity, float alpha, std::uint8_t* out) {
    const auto rgb = mesh_flame_ramp_rgb(ramp, intensity);
    for (int i = 0; i < 3; ++i) out[i] = to_byte(double(float(rgb[i]) * alpha));
    out[3] = to_byte(double(255.0f * alpha));
}

void clear_texel(std::uint8_t* out) { std::fill_n(out, 4, std::uint8_t{0}); }

}  // namespace

std::array<std::uint8_t, 3> mesh_flame_ramp_rgb(MeshFlameRamp ramp, float t) {
    double v = t;
    if (!std::isfinite(v) || v < 0) v = 0;
    if (v > 1) v = 1;
    const Stop* stops = ramp == MeshFlameRamp::Hot ? kWarm : kCool;
    const std::size_t count = ramp == MeshFlameRamp::Hot ? std::size(kWarm) : std::size(kCool);
    std::size_t i = 1;
    while (i + 1 < count && stops[i].t > v) ++i;
    const Stop& s = stops[i];
    const Stop& p = stops[i - 1];
    const double f = (v - s.t) / (p.t - s.t);
    std::array<std::uint8_t, 3> out{};
    for (int c = 0; c < 3; ++c) out[c] = to_byte(s.rgb[c] + (p.rgb[c] - s.rgb[c]) * f);
    return out;
}

void mesh_flame_count_colours(const std::uint8_t* rgba, std::size_t pixel_count, MeshFlameColourCount& counts) {
    if (!rgba) return;
    for (std::size_t i = 0; i < pixel_count; ++i) {
        const std::uint8_t* p = rgba + i * 4;
        if (p[3] == 0) continue;
        const int hi = std::max({p[0], p[1], p[2]});
        const int lo = std::min({p[0], p[1], p[2]});
        if (hi - lo < 60) continue;
        if (p[0] < p[2]) ++counts.bluish;
        else if (p[2] < p[0]) ++counts.reddish;
    }
}

MeshFlameRamp mesh_flame_ramp_of(const MeshFlameColourCount& counts) {
    return counts.bluish < counts.reddish ? MeshFlameRamp::Hot : MeshFlameRamp::Cool;
}

float mesh_flame_core_heat(float t) {
    static constexpr double kKnots[][2] = {{0.45, 1.0}, {0.55, 0.9}, {0.75, 0.62}, {0.85, 0.42}, {0.95, 0.2}, {1.0, 0.05}};
    if (!std::isfinite(t) || t <= 0.45f) return 1.0f;
    if (t > 1.0f) return 0.05f;
    std::size_t i = 1;
    while (kKnots[i][0] < t) ++i;  // each segment is closed at its upper end
    const double f = (t - kKnots[i - 1][0]) / (kKnots[i][0] - kKnots[i - 1][0]);
    return float(kKnots[i - 1][1] + (kKnots[i][1] - kKnots[i - 1][1]) * f);
}

void mesh_flame_streak_texel(MeshFlameRamp ramp, float u, float v, std::uint8_t* out) {
    clear_texel(out);
    const float uc = std::clamp(u, 0.0f, 1.0f);
    const float width = 1 - 0.35f * uc;
    const float r = std::fabs(2.0f * v - 1.0f) / width;
    if (!(r < 1)) return;
    const float intensity = (1 - std::pow(r, 1.4f)) * mesh_flame_core_heat(u);
    const float alpha =
        (1 - smoothstep(0.6f, 0.95f, r)) * smoothstep(0, 0.08f, u) * (1 - smoothstep(0.93f, 1.0f, u));
    write_texel(ramp, intensity, alpha, out);
}

void mesh_flame_disc_texel(MeshFlameRamp ramp, float x, float y, std::uint8_t* out) {
    clear_texel(out);
    const float r = std::sqrt(x * x + y * y);
    if (!(r < 1)) return;
    write_texel(ramp, 0.85f * (1 - r * r), 1 - smoothstep(0.6f, 1.0f, r), out);
}

ModelImage build_flame_streak(MeshFlameRamp ramp, std::int32_t width, std::int32_t height) {
    ModelImage img;
    if (width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    img.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    for (std::int32_t i = 0; i < height; ++i)
        for (std::int32_t j = 0; j < width; ++j)
            mesh_flame_streak_texel(ramp, float((j + 0.5) / width), float((i + 0.5) / height),
                                    &img.rgba[(std::size_t(i) * width + j) * 4]);
    return img;
}

ModelImage build_flame_disc(MeshFlameRamp ramp, std::int32_t size) {
    ModelImage img;
    if (size <= 0) return img;
    img.width = size;
    img.height = size;
    img.rgba.resize(std::size_t(size) * std::size_t(size) * 4);
    const double half = size / 2.0;
    for (std::int32_t i = 0; i < size; ++i)
        for (std::int32_t k = 0; k < size; ++k)
            mesh_flame_disc_texel(ramp, float((k + 0.5 - half) / half), float((i + 0.5 - half) / half),
                                  &img.rgba[(std::size_t(i) * size + k) * 4]);
    return img;
}

MeshGlowMode mesh_glow_mode_from_setting(std::int32_t setting) {
    if (setting == 1) return MeshGlowMode::Afterburner;
    if (setting == 2) return MeshGlowMode::Off;
    return MeshGlowMode::Original;
}

MeshFlameShape mesh_flame_shape(MeshGlowMode mode, bool afterburner, float throttle) {
    if (mode == MeshGlowMode::Off) return {};
    if (afterburner) return {true, 1.0f, 1.0f, 1.0f};
    if (mode != MeshGlowMode::Original) return {};
    float t = throttle;
    if (!std::isfinite(t) || t < 0) t = 0;
    if (t > 1) t = 1;
    return {true, 0.04f + 0.16f * t, 0.45f + 0.35f * t, 0.06f + 0.16f * t};
}

float mesh_flame_shimmer(std::uint32_t object_id, std::uint32_t flame_index, std::uint32_t channel,
                         std::uint64_t time) {
    const auto mix = [](std::uint64_t z) {
        z ^= z >> 30;
        z *= 0xbf58476d1ce4e5b9ULL;
        z ^= z >> 27;
        z *= 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return z;
    };
    const std::uint64_t h = mix(std::uint64_t(object_id) * 0x9e3779b97f4a7c15ULL + flame_index);
    const std::uint64_t k = mix((std::uint64_t(channel) << 48) ^ (time / 67) ^ h);
    return float(double(k >> 40) * (1.0 / 8388608.0) - 1.0);
}

}  // namespace voidhaul::render
