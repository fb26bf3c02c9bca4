#pragma once

#include <array>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "screens/combat/weapon_fire.h"
#include "sim/npc/ai_pilot_state.h"
#include "sim/weapons/ordnance_hold.h"
#include "sim/weapons/ordnance_launch.h"

// The player's launches from the selected launcher and the salvo rounds, the NPCs' launch
// decision and their wait between launches, and when the lock indicator may show. Every
// round goes into the weapon fire state's pool.
namespace voidhaul::screens {

bool fire_launchers(WeaponFireState& state, const sim::GameObject& ship,
                    const std::vector<savegame::LauncherMount>& launchers,
                    const std::vector<guns::MissileType>& ordnance,
                    const std::vector<guns::LauncherType>& launcher_types, const sim::ProjectileArt& art,
                    int ordnance_index, guns::OrdnanceHold& hold, int ordnance_id, int& selected_launcher,
                    unsigned long now_ns, const sim::OrdnanceLockContext& lock,
                    const std::vector<sim::MountWear>* wear, unsigned decode_key, sim::OrdnanceLaunchResult* result);
// Never moves the selection.
bool fire_salvo_round(WeaponFireState& state, const sim::GameObject& ship,
                      const std::vector<savegame::LauncherMount>& launchers,
                      const std::vector<guns::MissileType>& ordnance,
                      const std::vector<guns::LauncherType>& launcher_types, const sim::ProjectileArt& art,
                      int ordnance_index, guns::OrdnanceHold& hold, int ordnance_id, int launcher,
                      unsigned long now_ns, const sim::OrdnanceLockContext& lock,
                      const std::vector<sim::MountWear>* wear, unsigned decode_key);
bool fire_npc_launchers(WeaponFireState& state, const sim::GameObject& ship,
                        const std::vector<savegame::LauncherMount>& launchers,
                        const std::vector<skeleton::Hardpoint>& hardpoints,
                        const std::vector<guns::MissileType>& ordnance,
                        const std::vector<guns::LauncherType>& launcher_types, const sim::ProjectileArt& art,
                        sim::AiPilotState& pilot, float dt, unsigned long now_ns, std::array<bool, 8>* torpedo_out,
                        const sim::OrdnanceLockContext& lock, const std::vector<sim::MountWear>* wear,
                        guns::OrdnanceHold* hold, bool flag);
void tick_npc_ordnance_gate(const WeaponFireState& state, sim::AiPilotState& pilot, float dt);
bool missile_lock_indicator_active(const guns::MissileType* ordnance, int count, bool blocked, float distance,
                                   const sim::GameObject& shooter, const sim::GameObject& target,
                                   const sim::OrdnanceLockContext& lock);

}  // namespace voidhaul::screens
