#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "sim/npc/ai_pilot_state.h"
#include "sim/world/factions.h"
#include "sim/weapons/ordnance_hold.h"
#include "sim/weapons/ordnance_launch.h"

// Mines: laid behind a ship, armed after a delay, then seeking the nearest hostile ship.
namespace voidhaul::sim {

struct World;

struct NpcMinePick {
    std::int32_t mount_index = -1;
    std::int32_t ordnance_id = -1;
    std::int32_t ordnance_index = -1;
    std::int32_t* rounds = nullptr;
};

struct NpcMineState {
    float cooldown = 0.0f;

    bool operator==(const NpcMineState&) const = default;
};

struct NpcMineStep {
    Vector3 position;
    Vector3 nose;
    const GameObject* target = nullptr;
    std::uint8_t target_close = 0;
    AiPilotSkill skill = 0;
    const guns::MineBlock* block = nullptr;
    std::int32_t held = 0;
    std::uint8_t can_lay = 0;
    float dt = 0.0f;
};

struct MineSeekContext {
    const World* world = nullptr;
    const WeaponCatalogs* catalogs = nullptr;
    const NpcRelations* relations = nullptr;
    std::uint64_t now_ns = 0;
};

// The slots of the mines that started seeking.
std::vector<std::int32_t> run_mine_seek_pass(ProjectilePool& pool, const MineSeekContext& context);
void arm_mine_seek(Projectile& mine, const guns::MissileType& type, std::uint32_t target_id, const Vector3& target_position);
// Within range and in the 120-degree cone behind the ship (or practically on it).
bool mine_target_behind(const Vector3& position, const Vector3& nose, const Vector3& target, float range);

NpcMinePick npc_mine_pick(const std::vector<savegame::LauncherMount>& mounts, AiPilotState& ai, guns::OrdnanceHold* hold,
                          const WeaponCatalogs& catalogs, const std::vector<MountWear>* wear, bool mod_ordnance);
float npc_mine_chance(AiPilotSkill skill);
bool npc_mine_lay(NpcMineState& state, const NpcMineStep& step, Rng& rng);
OrdnanceLaunchResult try_npc_lay_mine(ProjectilePool& pool, const WeaponCatalogs& catalogs, const GameObject& launcher,
                                      const std::vector<savegame::LauncherMount>& mounts,
                                      const std::vector<skeleton::Hardpoint>* hardpoints, AiPilotState& ai,
                                      const NpcMinePick& pick, std::uint64_t now_ns,
                                      const std::function<std::uint32_t()>& net_id_source, Rng& rng,
                                      const std::vector<MountWear>* wear);
bool live_mine_of(const guns::MissileType& type, std::string_view family);

}  // namespace voidhaul::sim
