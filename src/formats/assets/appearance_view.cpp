#include "formats/assets/appearance_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sim/values/angle_units.h"

namespace voidhaul::appearance {

namespace {

constexpr std::int64_t kMaxScale = 1536;

bool usable(const VshpGeometry& g) { return g.frame_count > 1 && g.pitch_step > 0 && g.yaw_step > 0; }

// Float to integer toward zero. NaN gives 0 and out-of-range values saturate: the cast
// itself would be undefined, and both programs must land on the same band.
std::int64_t trunc_i(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 9.0e18f) return INT64_C(9000000000000000000);
    if (v <= -9.0e18f) return -INT64_C(9000000000000000000);
    return static_cast<std::int64_t>(v);
}

float elevation_deg(float z) { return std::asin(std::clamp(z, -1.0f, 1.0f)) * kRadToDeg; }
float azimuth_deg(float x, float y) { return std::atan2(y, x) * kRadToDeg; }

std::int64_t pitch_band_of(const VshpGeometry& g, float elevation) {
    return ((g.pitch_step >> 1) + 90 - trunc_i(std::floor(elevation))) / g.pitch_step;
}

std::int64_t yaw_band_of(const VshpGeometry& g, float azimuth) {
    std::int64_t a = trunc_i(std::floor(azimuth));
    if (a < 0) a += 360;
    return (a + (g.yaw_step >> 1)) / g.yaw_step;
}

std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

std::pair<std::int32_t, std::int32_t> vshp_view_bands(const VshpGeometry& g, float x, float y, float z) {
    if (!usable(g)) return {0, 0};
    return {clamp32(pitch_band_of(g, elevation_deg(z))), clamp32(yaw_band_of(g, azimuth_deg(x, y)))};
}

// Layout 1 frames: 0 from above, then P - 1 rings of Y + 1 azimuth steps (0 to 180 degrees)
// from the upper ring down, then the view from below (P = 180 / pitch_step, Y = 180 /
// yaw_step). Azimuths past 180 reuse their mirror's frame, drawn mirrored.
VshpPick vshp_frame_from_bands(const VshpGeometry& g, std::int32_t pitch_band, std::int32_t yaw_band, float a,
                               float b, float c) {
    VshpPick pick;
    if (!usable(g)) return pick;
    const std::int64_t p = pitch_band;
    std::int64_t w = yaw_band;
    const std::int64_t big_q = 360 / g.pitch_step;
    const std::int64_t q = big_q >> 2;
    const std::int64_t d = p - q;
    const float yaw = (std::llabs(d) == q) ? 0.0f : -static_cast<float>(w * g.yaw_step);
    const float pitch = -static_cast<float>(d * g.pitch_step);
    pick.residual_rotation_deg = vshp_residual_rotation_deg(a, b, c, yaw, pitch);

    std::int64_t frame = 0;
    if (g.layout == 8) {
        frame = p;
    } else if (g.layout == 9) {
        frame = w;
    } else if (p == 0) {
        frame = 0;
    } else if (p == (big_q >> 1)) {
        if (g.layout == 1) {
            frame = g.frame_count - 1;
            pick.from_below = true;
        }
    } else if (g.layout == 1) {
        const std::int64_t big_h = 360 / g.yaw_step;
        const std::int64_t h = big_h >> 1;
        if (w > h) {
            pick.mirrored = (w != big_h);
            w = big_h - w;
        }
        frame = w + (p - 1) * (h + 1) + 1;
    }
    if (frame < 0 || frame >= g.frame_count) {
        frame = 0;
        pick.from_below = false;
    }
    pick.frame = static_cast<std::int32_t>(frame);
    return pick;
}

VshpPick vshp_frame_for_view(const VshpGeometry& g, float x, float y, float z, float a, float b, float c) {
    if (!usable(g)) return {};
    const auto [p, w] = vshp_view_bands(g, x, y, z);
    return vshp_frame_from_bands(g, p, w, a, b, c);
}

VshpPick vshp_frame_for_view_held(const VshpGeometry& g, VshpBandMemory& memory, float hysteresis_deg, float x,
                                  float y, float z, float a, float b, float c) {
    if (!usable(g)) {
        memory = VshpBandMemory{};
        return {};
    }
    const float h = hysteresis_deg;
    const float e = elevation_deg(z);
    const float az = azimuth_deg(x, y);
    std::int64_t p = pitch_band_of(g, e);
    std::int64_t w = yaw_band_of(g, az);

    const bool fresh = !memory.valid || memory.frame_count != g.frame_count || memory.pitch_step != g.pitch_step ||
                       memory.yaw_step != g.yaw_step || memory.layout != g.layout || !(h > 0.0f);
    if (!fresh) {
        const std::int64_t pm = memory.pitch_band;
        if (pm != p) {
            auto band = [&](float v) { return pitch_band_of(g, std::clamp(v, -90.0f, 90.0f)); };
            if (band(e - h) == pm || band(e + h) == pm) p = pm;
        }
        const std::int64_t wm = memory.yaw_band;
        const std::int64_t big_h = 360 / g.yaw_step;
        auto m = [&](std::int64_t k) { return big_h != 0 ? k % big_h : k; };
        if (m(wm) != m(w)) {
            if (m(yaw_band_of(g, az - h)) == m(wm) || m(yaw_band_of(g, az + h)) == m(wm)) w = wm;
        }
    }
    memory.valid = true;
    memory.pitch_band = clamp32(p);
    memory.yaw_band = clamp32(w);
    memory.frame_count = g.frame_count;
    memory.pitch_step = g.pitch_step;
    memory.yaw_step = g.yaw_step;
    memory.layout = g.layout;
    return vshp_frame_from_bands(g, memory.pitch_band, memory.yaw_band, a, b, c);
}

float vshp_residual_rotation_deg(float a, float b, float c, float yaw_deg, float pitch_deg) {
    const float psi = yaw_deg * kDegToRad;
    const float theta = pitch_deg * kDegToRad;
    const float cp = std::cos(psi);
    const float sp = std::sin(psi);
    const float ct = std::cos(theta);
    const float st = std::sin(theta);
    const float big_y = -(a * cp + b * sp);
    const float big_x = -(a * sp * st - b * cp * st + c * ct);
    float r = std::floor(std::atan2(big_y, big_x) * kRadToDeg);
    if (r < 0.0f) r += 360.0f;
    return r - 180.0f;
}

// size * round(factor) * 16, divided by how far the sprite lies beyond the radius.
std::int64_t vshp_sprite_scale_fixed(const VshpGeometry& g, float distance, float factor) {
    // lroundf is unspecified past the range of long; keep the factor where it is defined.
    const float f = std::isnan(factor) ? 0.0f : std::clamp(factor, -1.0e12f, 1.0e12f);
    __int128 s = static_cast<__int128>(g.size) * std::lroundf(f) * 16;
    const std::int64_t t = trunc_i(distance);
    if (t > g.radius) s /= (t - g.radius);
    return static_cast<std::int64_t>(std::clamp<__int128>(s, 0, kMaxScale));
}

}  // namespace voidhaul::appearance
