#pragma once

#include <string>

#include "sim/weapons/projectile.h"
#include "util/sha256.h"

namespace voidhaul::sim {

struct World;

// SHA-256 over every member of the world's objects (in array order) and of every pool slot,
// member by member in declaration order, floats by their bit patterns. Two runs from the
// same seed and inputs give the same digest, whatever the heap held.
sha256::Digest world_digest(const World& world, const ProjectilePool& pool);
std::string world_digest_hex(const World& world, const ProjectilePool& pool);

}  // namespace voidhaul::sim
