#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "sim/world/hull_debris.h"
#include "sim/world/sub_volume.h"
#include "sim/values/matrix3x3.h"
#include "sim/values/rng.h"
#include "sim/values/vector3.h"

// Bodies of a flight world that touch: pushed apart, tumbled and damaged, with the stock
// game's grid filter and the box geometry the hull tests share.
namespace voidhaul::sim {

struct World;
struct GameObject;
struct NpcShip;
struct ShieldArmourState;
class NpcRelations;

inline constexpr std::uint8_t kContactKindShip = 4;
inline constexpr std::uint8_t kContactKindPod = 2;

struct HullContactParticipant {
    GameObject* object = nullptr;  // null: left out
    NpcShip* ship = nullptr;
    ShieldArmourState* defence = nullptr;  // null: takes no damage
    const std::vector<SubVolume>* sub_volumes = nullptr;  // null: left out; empty: its sphere
    float radius = 0.0f;
    std::uint8_t* destroyed_flag = nullptr;
    Vector3* tumble_out = nullptr;
    std::uint8_t is_player = 0;
    std::uint8_t kind = kContactKindShip;  // two bodies of one kind other than ships never meet
    float mass = 0.0f;  // 0 or less: the radius
    std::uint8_t immovable = 0;
    std::uint8_t* touched_flag = nullptr;
    std::uint8_t fragile = 0;  // any contact breaks it
};

// The stock collision grid around each centre.
struct HullContactBroadPhase {
    std::uint8_t enabled = 0;
    std::vector<Vector3> centres;
};

struct HullContactEvent {
    std::uint32_t id = 0;
    std::uint32_t other_id = 0;
    std::uint8_t is_player = 0;
    std::uint8_t other_is_player = 0;
    std::uint8_t fragile_destroyed = 0;
    std::int32_t facing = 0;
    float closing_speed = 0.0f;
    float damage = 0.0f;
    float shield_absorbed = 0.0f;
    float armour_applied = 0.0f;
    float armour_damage = 0.0f;
    std::uint8_t destroyed = 0;
    std::vector<DebrisPiece> debris;
    Vector3 position;
};

void resolve_hull_contacts(World& world, HullContactParticipant* participants, std::size_t count, float step,
                           Rng& rng, NpcRelations& relations, std::vector<HullContactEvent>& events,
                           const std::function<void(NpcShip&)>& on_ship_destroyed, bool no_friendly_collision,
                           const HullContactBroadPhase* broad_phase);

struct HullContactFacings {
    bool found = false;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

HullContactFacings hull_contact_facings(const Vector3& pos_a, const Matrix3x3& orient_a,
                                        const std::vector<SubVolume>& boxes_a, const Vector3& pos_b,
                                        const Matrix3x3& orient_b, const std::vector<SubVolume>& boxes_b);

// True when an edge of box 1 meets box 2.
bool box_edges_meet_box(const SubVolume& box1, const Matrix3x3& orient1, const Vector3& pos1, const SubVolume& box2,
                        const Matrix3x3& orient2, const Vector3& pos2);

struct SphereHullContact {
    bool met = false;
    std::int32_t facing = 0;
};

SphereHullContact sphere_hull_contact(const Vector3& centre, const Matrix3x3& orient, const std::vector<SubVolume>& boxes,
                                      const Vector3& position, float radius);

bool classic_grid_pair_tested(const Vector3& pos_a, float radius_a, const Vector3& pos_b, float radius_b,
                              const Vector3& centre);

}  // namespace voidhaul::sim
