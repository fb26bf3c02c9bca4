#pragma once

#include <cstdint>

#include "formats/tables/weapon_blocks.h"
#include "sim/values/vector3.h"

// Pellet spreads: every direction comes from a seed, never from the random source, so that
// the same shot spreads the same way on every machine.
namespace voidhaul::sim {

inline constexpr std::uint64_t kGoldenGamma = 0x9e3779b97f4a7c15ull;

// The SplitMix64 finaliser.
constexpr std::uint64_t splitmix_mix(std::uint64_t z) {
    z ^= z >> 30;
    z *= 0xbf58476d1ce4e5b9ull;
    z ^= z >> 27;
    z *= 0x94d049bb133111ebull;
    z ^= z >> 31;
    return z;
}

// The base of a shot's pellet seeds: from the shot number when it has one, else from the
// shooter and the clock.
std::uint64_t shot_seed_base(std::uint32_t shot_id, std::uint32_t owner_id, std::uint64_t time_ns);
// Pellet k of mount i.
std::uint64_t pellet_seed(std::uint64_t base, std::int32_t mount, std::int32_t pellet);

// The local direction of one pellet around +z: a random cone (pattern 1) or a ring with a
// centre pellet for odd counts, then turned by the dispersion.
Vector3 pellet_direction(const guns::GunShot& shot, std::uint64_t seed, std::int32_t pellet);

}  // namespace voidhaul::sim
