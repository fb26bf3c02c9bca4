#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "screens/space/asteroid_field.h"
#include "screens/space/mesh_world_pass.h"
#include "screens/space/system_bodies.h"
#include "sim/weapons/projectile.h"
#include "sim/world/flight_world.h"

// Which objects of the flight world become models this frame, with model, place, turn, scale
// and detail level: ships and the own hull, rocks, bases, debris, rounds and cargo pods. The
// model stands in for the sprite at the sprite's size; tumbling objects spin in step with
// their sprite animations about an axis hashed from the object. Main thread; the vectors
// returned belong to the caller.
namespace voidhaul::screens {

// "<prefix><stem>" of a stock art file name: a final ".IFF" (any case) stripped from a name
// longer than 4 characters; the stem 1 to 8 letters, digits, "-" or "_", upper-cased. Empty
// for any other name.
std::string mesh_model_key(const char* prefix, const std::string& art_name);

// A spin of phase p (turns) about an axis from two splitmix64 draws of the seed.
sim::Matrix3x3 tumble_orientation(std::uint64_t seed, double phase);
std::uint64_t splitmix64_next(std::uint64_t& state);

// Level-of-detail keys.
std::uint64_t ship_lod_key(std::uint32_t id, int view_flag);

// A debris piece as the collector reads it.
struct MeshDebrisPiece {
    std::uint8_t kind = 0;
    sim::Vector3 position;
    std::uint32_t frame = 0;
    std::uint8_t reverse = 0;
    float time_in_frame = 0.0f;  // seconds
    std::uint64_t seed = 0;
};
struct MeshDebrisKindArt {
    std::int32_t art_index = -1;  // into the projectile art table
    std::int32_t sprite_size = 0;
    std::int32_t sprite_distance_offset = 0;
};
struct MeshDebrisView {
    std::span<const MeshDebrisPiece> pieces;
    std::span<const MeshDebrisKindArt> kinds;  // by kind
};

// A live cargo canister (not an ejected pilot) as the collector reads it.
struct MeshPodCandidate {
    std::uint32_t id = 0;
    sim::Vector3 position;
    std::int32_t art_index = -1;
    std::int32_t sprite_size = 0;
    std::int32_t sprite_distance_offset = 0;
    std::int32_t start_frame = 0;
    std::uint64_t spawn_ns = 0;
};

std::vector<MeshShip> collect_mesh_ships(const SceneDraw& scene, render::ShipMeshMode mode, const sim::World& world,
                                         const EncounterShipAssets& hulls, const OwnHullSprite* own_hull,
                                         const render::MeshCamera& camera, const ViewProjection& projection,
                                         int view_flag);
std::vector<MeshShip> collect_mesh_rocks(const SceneDraw& scene, render::ShipMeshMode mode,
                                         render::MeshObjectScope scope, const AsteroidFieldState& field,
                                         const std::array<int, 2>& frame_counts, const sim::GameObject& viewer,
                                         const render::MeshCamera& camera, const ViewProjection& projection,
                                         std::uint64_t time_ns, std::vector<bool>& meshed);
std::vector<MeshShip> collect_mesh_bases(const SceneDraw& scene, render::ShipMeshMode mode,
                                         render::MeshObjectScope scope, const std::vector<BaseBillboard>& bases,
                                         const render::MeshCamera& camera, int view_flag, std::vector<bool>& meshed);
std::vector<MeshShip> collect_mesh_debris(const SceneDraw& scene, render::ShipMeshMode mode,
                                          render::MeshObjectScope scope, const MeshDebrisView& debris,
                                          const sim::GameObject& viewer, const render::MeshCamera& camera,
                                          const ViewProjection& projection, int view_flag, std::vector<bool>& meshed);
std::vector<MeshShip> collect_mesh_missiles(const SceneDraw& scene, render::ShipMeshMode mode,
                                            render::MeshObjectScope scope, const sim::Projectile* pool,
                                            std::uint64_t count, const sim::GameObject& viewer,
                                            const render::MeshCamera& camera, const ViewProjection& projection,
                                            std::uint64_t time_ns, int view_flag, std::vector<bool>& meshed);
std::vector<MeshShip> collect_mesh_pods(const SceneDraw& scene, render::ShipMeshMode mode,
                                        render::MeshObjectScope scope, std::span<const MeshPodCandidate> pods,
                                        const sim::GameObject& viewer, const render::MeshCamera& camera,
                                        const ViewProjection& projection, std::uint64_t time_ns, int view_flag,
                                        std::vector<unsigned>& meshed_ids);

}  // namespace voidhaul::screens
