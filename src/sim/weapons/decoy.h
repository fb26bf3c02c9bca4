#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "formats/assets/skeleton.h"
#include "formats/saves/savegame_ship.h"
#include "sim/npc/ai_pilot_state.h"
#include "sim/ship/equipment_condition.h"
#include "sim/world/factions.h"
#include "sim/world/game_object.h"
#include "sim/weapons/ordnance_hold.h"
#include "sim/weapons/projectile.h"
#include "sim/values/rng.h"

// Decoys: released from dispensers, they pull guided rounds that pass close off their targets.
namespace voidhaul::sim {

struct World;

struct DecoyDeployRequest {
    const GameObject* launcher = nullptr;
    std::uint32_t launcher_id = 0;
    bool player = false;
    const std::vector<savegame::LauncherMount>* mounts = nullptr;
    std::int32_t mount_index = 0;
    const std::vector<skeleton::Hardpoint>* hardpoints = nullptr;
    float release_offset = 0.0f;  // along the ship's axis, for a mount without a hardpoint offset
    std::int32_t ordnance_index = 0;
    std::int32_t* ammo = nullptr;
    float* reloads = nullptr;
    std::uint64_t reload_count = 0;
    const std::vector<MountWear>* wear = nullptr;
    bool ignore_reload = false;  // later decoys of a burst
    std::int32_t burst_index = 0;
    std::uint64_t now_ns = 0;
    std::function<std::uint32_t()> net_id_source;
};

// The values given are those of a refused release.
struct DecoyDeployResult {
    bool released = false;
    std::int32_t slot = -1;
    std::int32_t replaced_slot = -1;
    std::uint32_t replaced_net_id = 0;
    float reload = 0.0f;
    std::int32_t burst_count = 1;
    float burst_interval = 0.25f;
};

struct DecoyPassContext {
    const World* world = nullptr;
    const WeaponCatalogs* catalogs = nullptr;
    const NpcRelations* relations = nullptr;
    Rng* rng = nullptr;
    std::uint64_t now_ns = 0;
    float dt = 0.0f;
};

struct DecoyPassResult {
    std::vector<std::int32_t> seduced;
    std::vector<std::int32_t> detonated;
    std::vector<std::int32_t> removed;
    std::int32_t draws = 0;
};

struct CarriedDecoys {
    bool has_dispenser = false;
    std::int32_t count = 0;
    std::int32_t decoy_id = -1;
};

struct DispenserPick {
    std::int32_t mount_index = -1;
    std::int32_t decoy_id = -1;
    std::int32_t ordnance_index = -1;
    std::int32_t* rounds = nullptr;  // npc_dispenser_pick only
};

struct NpcDecoyState {
    struct Threat {
        std::int32_t slot = -1;
        std::uint64_t spawn_ns = 0;

        bool operator==(const Threat&) const = default;
    };
    std::array<Threat, 4> threats{};
    std::uint8_t next = 0;
    float cooldown = 0.0f;

    bool operator==(const NpcDecoyState&) const = default;
};

struct NpcDecoyStep {
    std::uint32_t ship_id = 0;
    Vector3 position;
    AiPilotSkill skill = 0;
    const guns::DecoyBlock* block = nullptr;
    std::int32_t held = 0;
    bool can_release = false;
    float dt = 0.0f;
};

DecoyDeployResult try_deploy_decoy(ProjectilePool& pool, const WeaponCatalogs& catalogs,
                                   const DecoyDeployRequest& request, Rng& rng);

// Count (at least 1) and interval.
std::pair<std::int32_t, float> decoy_burst_of(const guns::DecoyBlock& block);
Vector3 decoy_release_direction(std::int32_t burst_index);

DispenserPick next_dispenser(const std::vector<savegame::LauncherMount>& mounts, std::int32_t current,
                             const guns::OrdnanceHold& hold, const WeaponCatalogs& catalogs,
                             const std::vector<MountWear>* wear);
DispenserPick npc_dispenser_pick(const std::vector<savegame::LauncherMount>& mounts, AiPilotState& ai,
                                 guns::OrdnanceHold* hold, const WeaponCatalogs& catalogs,
                                 const std::vector<MountWear>* wear);
CarriedDecoys carried_decoys(const std::vector<savegame::LauncherMount>& mounts, const guns::OrdnanceHold& hold,
                             const WeaponCatalogs& catalogs);

// 0.3 Novice, 0.6 Pro, 0.85 Ace; also the chance of an NPC mine lay.
float npc_decoy_chance(AiPilotSkill skill);
bool npc_decoy_deploy(NpcDecoyState& state, const ProjectilePool& pool, const NpcDecoyStep& step, Rng& rng);

bool decoy_pass_needed(const ProjectilePool& pool);
DecoyPassResult run_decoy_pass(ProjectilePool& pool, const DecoyPassContext& context);

// The seduced round ends at its decoy: detonates at its next expiry, or is freed.
void end_at_decoy(Projectile& round, std::uint64_t now_ns, DecoyPassResult& result, std::int32_t slot);

// The smallest distance of two rounds during the step just flown.
float closest_approach(const Vector3& p, const Vector3& v, const Vector3& q, const Vector3& w, float dt);

}  // namespace voidhaul::sim
