#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "formats/tables/weapon_blocks.h"
#include "sim/weapons/friendly_fire.h"
#include "sim/world/hull_debris.h"
#include "sim/ship/shield_armour.h"
#include "sim/world/sub_volume.h"
#include "sim/values/rng.h"
#include "sim/values/vector3.h"

// Every way a shot reaches a target (a round, a blast, a beam) ends here: find what it
// touches, then apply the contact.
namespace voidhaul::sim {

struct GameObject;
struct NpcShip;
struct World;
class NpcRelations;

// One thing a shot can hit this step; the caller builds the list afresh every step.
struct CombatTarget {
    GameObject* object = nullptr;  // null: inert
    NpcShip* ship = nullptr;
    ShieldArmourState* defence = nullptr;
    const std::vector<SubVolume>* sub_volumes = nullptr;  // null or empty: the sphere counts
    float radius = 0.0f;  // 0 or less: never hit
    std::uint8_t* destroyed_flag = nullptr;  // set: skipped; a kill sets it
    std::uint8_t is_player = 0;  // its id is then the player's id
    std::uint8_t fragile = 0;    // any hit kills it (a pod)
    std::uint8_t* marker = nullptr;  // a marker takes no damage: a hit only sets the flag
    std::int32_t marker_index = -1;
};

// A destructible planet or base that rounds can strike.
struct PlanetTarget {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float radius = 0.0f;
};

struct RoundShotDown {
    std::uint32_t slot = 0;
    std::uint32_t round_id = 0;
    std::int32_t ordnance = -1;
    std::int32_t kind = 0;
    std::uint32_t victim_shooter = 0;
    std::uint32_t killer_shooter = 0;
    std::uint8_t killer_is_player = 0;
    Vector3 point;
    std::uint8_t by_bolt = 0;
};

struct RoundHit {
    std::uint32_t bolt_slot = 0;
    std::uint32_t bolt_id = 0;
    std::int32_t bolt_gun = -1;
    std::uint32_t bolt_shooter = 0;
    std::uint8_t bolt_is_player = 0;
    std::uint32_t round_slot = 0;
    std::uint32_t round_id = 0;
    std::int32_t round_kind = 0;
    Vector3 point;
    std::uint8_t destroyed = 0;
};

// What the caller hands to a step of shot resolution.
struct CombatResolveContext {
    const CombatTarget* targets = nullptr;
    std::size_t target_count = 0;
    Rng* rng = nullptr;  // null: nothing at all happens
    float step_s = 0.0f;
    std::uint64_t now_ns = 0;
    std::uint8_t no_friendly_fire = 0;
    std::uint8_t full_damage = 0;
    std::function<std::uint32_t()> next_round_id;
    std::vector<std::int32_t>* spawned_slots = nullptr;
    const std::vector<PlanetTarget>* planets = nullptr;
    std::vector<std::uint64_t>* planets_hit = nullptr;
    std::vector<std::uint32_t>* planet_rounds = nullptr;
    std::vector<RoundShotDown>* rounds_shot_down = nullptr;
    std::vector<RoundHit>* round_hits = nullptr;
};

// Who and what delivers a hit.
struct ShotSource {
    std::uint32_t shooter_id = 0;
    std::uint8_t shooter_is_player = 0;
    const char* label = "";
    std::int32_t gun = -1;
    guns::DamageProfile profile;
    std::uint8_t lethal_ships = 0;
    std::uint8_t lethal_bases = 0;
    std::uint32_t keyed_ship = 0;
    std::uint32_t ignore_object = 0;  // a submunition never hits what its parent struck
};

struct ShotContact {
    std::uint64_t target = 0;  // index into the context's targets
    float time = 0.0f;
    Vector3 point;
    std::uint32_t facing = 0;
    std::uint8_t found = 0;
};

struct CombatEvent {
    std::uint32_t round_id = 0;
    std::int32_t slot = -1;
    std::uint32_t shooter_id = 0;
    std::uint8_t shooter_is_player = 0;
    std::uint32_t target_id = 0;
    std::uint8_t target_is_player = 0;
    std::int32_t facing = 0;
    Vector3 point;
    float damage = 0.0f;
    float rolled_damage = 0.0f;
    float shield_absorbed = 0.0f;
    float armour_applied = 0.0f;
    float armour_damage = 0.0f;
    std::uint8_t killed = 0;
    std::uint8_t fragile_kill = 0;
    std::uint8_t marker_hit = 0;
    std::int32_t marker_index = -1;
    std::vector<DebrisPiece> debris;
    Vector3 target_position;
    std::int32_t source_tag = -1;
    std::uint8_t phase_blocked = 0;
    std::uint8_t by_blast = 0;
    std::uint8_t no_impact = 0;  // its impact is not to be shown (a server's later pellet of a shot)
};

using KillHandler = std::function<void(NpcShip&)>;

bool combat_target_has_armour(const CombatTarget& target);

// The shooter's side in a verdict: the player's id for a player, else the NPC ship of that
// id; empty when none is found.
CombatParty shooter_party(const World& world, std::uint32_t shooter_id, bool shooter_is_player);
// The target's side: its ship, else the player's id for a player's ship; else empty.
CombatParty target_party(const CombatTarget& target);

// The earliest target the swept sphere touches within the step.
ShotContact find_shot_contact(const World& world, const CombatResolveContext& context, const NpcRelations& relations,
                              const ShotSource& source, const Vector3& position, const Vector3& velocity,
                              float radius, float step_s, bool moving_targets);

// Applies one contact to its target; appends at most one event.
void apply_shot_contact(World& world, const CombatResolveContext& context, NpcRelations& relations,
                        const ShotSource& source, const ShotContact& contact, float damage, std::uint32_t round_id,
                        std::int32_t slot, std::int32_t source_tag, std::vector<CombatEvent>& events,
                        const KillHandler& on_kill);

// The facing a local point lies on: front or rear by z when |z| >= |x|, else right or left.
std::uint32_t facing_of_local_point(const Vector3& local);

// The entry fraction (0 to 1) of the segment from `start` to `end` into the box; negative
// when it misses. Axes along which the segment hardly moves only test the start.
float segment_box_entry(const Vector3& start, const Vector3& end, const Vector3& min, const Vector3& max);

}  // namespace voidhaul::sim
