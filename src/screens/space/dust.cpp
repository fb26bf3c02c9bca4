#include "screens/space/dust.h"

#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

int roll(sim::Rng& rng, int range) { return static_cast<int>(static_cast<std::int64_t>(sim::rand15(rng)) * range / 32768); }

}  // namespace

void advance_dust_camera(DustFieldState& dust, const sim::Vector3& camera, std::uint64_t now_ns) {
    dust.camera_motion = {};
    if (dust.last_known) {
        if (dust.last_ns >= now_ns) return;
        const float seconds = static_cast<float>(static_cast<double>(now_ns - dust.last_ns) / 1e9);
        dust.camera_motion = (camera - dust.last_camera) * (0.0385f / seconds);
    }
    dust.last_camera = camera;
    dust.last_ns = now_ns;
    dust.last_known = true;
}

std::int32_t roll_dust_appearance_index(sim::Rng& rng) { return sim::rand15(rng) / 10923; }

void respawn_dust_particle(DustParticle& p, const sim::Vector3& camera, const sim::Matrix3x3& o,
                           const sim::Vector3& motion, std::int32_t frame_count, sim::Rng& rng, std::uint64_t now_ns,
                           float scale) {
    p.fresh = true;
    p.frames_unseen = 0;
    p.spawn_ns = now_ns;
    p.start_frame = frame_count > 0 ? roll(rng, frame_count) : 0;
    const float m = sim::dot(o.row(0), motion) * 10.0f;
    const float up = sim::dot(o.row(1), motion) * 10.0f;
    const float l = sim::dot(o.row(2), motion) * 10.0f;
    int depth = 0;
    if (l >= 0.0f) {
        depth = 388 + roll(rng, 350);
        const std::int32_t w = sim::truncate_i32(2.0f * l);
        if (w > 0) depth += roll(rng, w);
    } else {
        depth = 194 + roll(rng, 4900);
    }
    const int t = depth * 140 / 256;
    const int u = scale == 1.0f ? t : static_cast<int>(sim::truncate_i32(static_cast<float>(t) * scale));
    const bool left = sim::rand15(rng) >= 16384;
    int horizontal = u > 0 ? roll(rng, u) : 0;
    if (left) horizontal = -horizontal;
    int vertical = roll(rng, t);
    if (sim::rand15(rng) >= 16384) vertical = -vertical;
    float h = static_cast<float>(horizontal);
    float v = static_cast<float>(vertical);
    if (l <= 0.0f) {
        h *= 2.0f;
        v *= 2.0f;
    }
    h += m;
    v += up;
    p.position = camera + o.row(0) * h + o.row(1) * v + o.row(2) * static_cast<float>(depth);
}

}  // namespace voidhaul::screens
