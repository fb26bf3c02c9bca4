#pragma once

#include <array>
#include <cstdint>

#include "sim/values/matrix3x3.h"
#include "sim/values/rng.h"
#include "sim/values/vector3.h"

// 22 animated specks around the flight camera that make motion visible in empty space, placed
// ahead of the camera and biased toward where it is heading.
namespace voidhaul::screens {

inline constexpr std::size_t kDustParticles = 22;

struct DustParticle {
    sim::Vector3 position;
    std::int32_t appearance = -1;  // 0-2; negative until rolled
    std::int32_t start_frame = 0;
    std::uint64_t spawn_ns = 0;
    std::int32_t frames_unseen = 0;
    bool fresh = false;  // placed and not yet seen
};

struct DustFieldState {
    std::array<DustParticle, kDustParticles> particles{};
    sim::Vector3 last_camera;
    std::uint64_t last_ns = 0;
    bool last_known = false;
    sim::Vector3 camera_motion;  // world units per 0.0385 s
};

void advance_dust_camera(DustFieldState& dust, const sim::Vector3& camera, std::uint64_t now_ns);

std::int32_t roll_dust_appearance_index(sim::Rng& rng);

void respawn_dust_particle(DustParticle& particle, const sim::Vector3& camera, const sim::Matrix3x3& orientation,
                           const sim::Vector3& motion, std::int32_t frame_count, sim::Rng& rng, std::uint64_t now_ns,
                           float scale);

}  // namespace voidhaul::screens
