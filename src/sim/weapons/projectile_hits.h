#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/weapons/blasts.h"
#include "sim/world/player_factions.h"
#include "sim/weapons/projectile.h"
#include "sim/weapons/shot_contacts.h"

// The per-step shot resolution: what every live round meets during the step.
namespace voidhaul::sim {

enum : std::uint8_t { kDetonationFuse = 0, kDetonationHit = 1, kDetonationEndOfFlight = 2 };

// One blast of this step, for presentation.
struct Detonation {
    std::uint32_t round_id = 0;
    std::uint32_t slot = 0;
    std::int32_t ordnance = -1;
    std::int32_t kind = 0;
    std::int32_t gun = -1;
    std::uint32_t shooter_id = 0;
    std::uint8_t shooter_is_player = 0;
    std::uint32_t shot_sequence = 0;
    std::uint8_t mount = 0;
    std::uint64_t fired_ns = 0;
    std::uint8_t reason = kDetonationFuse;
    Vector3 point;
    std::uint8_t explosion = 0;  // 0 medium, 1 small, 2 none
};


// A round struck by a bolt: its slot and the time into the step.
struct RoundContact {
    std::uint64_t slot = 0;
    float time = 0.0f;
};

// Sweeps every live round from where it is at the start of the step, applies hits, fuses,
// rounds shot down, planet strikes, detonations and submunition releases, and reports them.
// Runs before the rounds advance in the same step.
void resolve_projectile_hits(World& world, ProjectilePool& pool, const WeaponCatalogs& catalogs,
                             const CombatResolveContext& context, NpcRelations& relations,
                             std::vector<CombatEvent>& events, const KillHandler& on_kill,
                             std::vector<Detonation>* detonations, ShotBlastMemo* blast_memo);

// A bolt strikes a round: the bolt is spent, the round loses hit points or is shot down.
void strike_round(ProjectilePool& pool, const CombatResolveContext& context, const WeaponCatalogs& catalogs,
                  Projectile& bolt, std::uint32_t bolt_slot, const RoundContact& contact, const Vector3& point);

std::optional<float> planet_contact_time(const PlanetTarget& planet, const Vector3& position,
                                         const Vector3& velocity, float radius, float step_s);

// One multi-pellet shot plays one detonation: false for a gun round's detonation when an
// earlier one in the list came from the same shot.
bool first_detonation_of_shot(const std::vector<Detonation>& detonations, std::size_t index);

std::optional<OwnedShipKill> owned_ship_kill(const World& world, const CombatEvent& event);

// The moving-sphere test: the part of the step [start, end] during which two spheres of
// summed radius `reach` overlap, or none.
struct SweepInterval {
    float start = 0.0f;
    float end = 0.0f;
};
std::optional<SweepInterval> moving_sphere_contact(const Vector3& d, const Vector3& v, float reach, float step_s);

}  // namespace voidhaul::sim
