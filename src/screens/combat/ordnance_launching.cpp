#include "screens/combat/ordnance_launching.h"

#include <algorithm>
#include <functional>

#include "audio/combat_music.h"
#include "screens/combat/gun_presentation.h"
#include "sim/npc/ordnance.h"
#include "sim/weapons/ordnance_families.h"
#include "sim/values/rng.h"

namespace voidhaul::screens {
namespace {

sim::WeaponCatalogs launch_catalogs(const std::vector<guns::MissileType>& ordnance,
                                    const std::vector<guns::LauncherType>& launcher_types,
                                    const sim::ProjectileArt& art) {
    sim::WeaponCatalogs catalogs;
    catalogs.ordnance = &ordnance;
    catalogs.launchers = &launcher_types;
    catalogs.art = &art;
    catalogs.expansion = vowfire_game_mode();
    return catalogs;
}

void note_homing_launch(const WeaponFireState& state, const sim::OrdnanceLaunchResult& launch) {
    if (launch.slot < 0 || launch.slot >= static_cast<int>(sim::kProjectilePoolSize)) return;
    if (state.projectiles[static_cast<std::size_t>(launch.slot)].target_id != 0) {
        audio::combat_music::event_flags()[audio::combat_music::kEventLaunch] = 1;
    }
}

sim::OrdnanceLaunchResult launch_player_round(WeaponFireState& state, const sim::GameObject& ship,
                                              const std::vector<savegame::LauncherMount>& launchers,
                                              const sim::WeaponCatalogs& catalogs, int ordnance_index,
                                              std::int32_t* counter, int launcher, unsigned long now_ns,
                                              const sim::OrdnanceLockContext& lock,
                                              const std::vector<sim::MountWear>* wear, unsigned decode_key,
                                              bool salvo) {
    sim::OrdnanceLaunchRequest request;
    request.launcher_id = ship.id;
    request.player = true;
    request.launcher = &ship;
    request.mounts = &launchers;
    request.hardpoints = &state.launcher_hardpoints;
    request.layout = &state.layout;
    request.mount_index = launcher;
    request.ordnance_index = ordnance_index;
    request.ammo = counter;
    request.reloads = state.launcher_timers.data();
    request.reload_count = state.launcher_timers.size();
    request.wear = wear;
    request.ignore_reload = salvo;
    request.lock = lock;
    request.keyed_target_id = decode_key;
    request.now_ns = now_ns;
    const sim::OrdnanceLaunchResult launch =
        sim::try_launch_ordnance(state.projectiles, catalogs, request, sim::global_rng());
    if (launch.launched) note_homing_launch(state, launch);
    if (launch.replaced_mine_slot >= 0) state.launch_points.push_back(launch.replaced_mine_position);
    return launch;
}

}  // namespace

bool fire_launchers(WeaponFireState& state, const sim::GameObject& ship,
                    const std::vector<savegame::LauncherMount>& launchers,
                    const std::vector<guns::MissileType>& ordnance,
                    const std::vector<guns::LauncherType>& launcher_types, const sim::ProjectileArt& art,
                    int ordnance_index, guns::OrdnanceHold& hold, int ordnance_id, int& selected_launcher,
                    unsigned long now_ns, const sim::OrdnanceLockContext& lock,
                    const std::vector<sim::MountWear>* wear, unsigned decode_key, sim::OrdnanceLaunchResult* result) {
    if (result) *result = sim::OrdnanceLaunchResult{};
    if (ordnance_index < 0 || static_cast<std::size_t>(ordnance_index) >= ordnance.size()) return false;
    std::int32_t* counter = sim::hold_counter(hold, ordnance_id);
    if (!counter) return false;
    const std::string_view family = sim::ordnance_family_name(ordnance[static_cast<std::size_t>(ordnance_index)]);
    if (wear && !launchers.empty()) {
        // Steps past worn launchers, once round the fitted ones at most.
        for (std::size_t moves = 0; selected_launcher >= 0 && moves < launchers.size(); ++moves) {
            if (!sim::mount_worn_out(wear, static_cast<std::size_t>(selected_launcher))) break;
            selected_launcher =
                sim::advance_selected_launcher(selected_launcher, launchers, family, &state.layout, &launcher_types);
        }
    }
    const sim::OrdnanceLaunchResult launch =
        launch_player_round(state, ship, launchers, launch_catalogs(ordnance, launcher_types, art), ordnance_index,
                            counter, selected_launcher, now_ns, lock, wear, decode_key, false);
    if (result) *result = launch;
    if (!launch.launched) return false;
    // Successive launches alternate between the launchers of the family.
    selected_launcher =
        sim::advance_selected_launcher(selected_launcher, launchers, family, &state.layout, &launcher_types);
    return true;
}

bool fire_salvo_round(WeaponFireState& state, const sim::GameObject& ship,
                      const std::vector<savegame::LauncherMount>& launchers,
                      const std::vector<guns::MissileType>& ordnance,
                      const std::vector<guns::LauncherType>& launcher_types, const sim::ProjectileArt& art,
                      int ordnance_index, guns::OrdnanceHold& hold, int ordnance_id, int launcher,
                      unsigned long now_ns, const sim::OrdnanceLockContext& lock,
                      const std::vector<sim::MountWear>* wear, unsigned decode_key) {
    if (ordnance_index < 0 || static_cast<std::size_t>(ordnance_index) >= ordnance.size()) return false;
    std::int32_t* counter = sim::hold_counter(hold, ordnance_id);
    if (!counter) return false;
    return launch_player_round(state, ship, launchers, launch_catalogs(ordnance, launcher_types, art), ordnance_index,
                               counter, launcher, now_ns, lock, wear, decode_key, true)
        .launched;
}

bool fire_npc_launchers(WeaponFireState& state, const sim::GameObject& ship,
                        const std::vector<savegame::LauncherMount>& launchers,
                        const std::vector<skeleton::Hardpoint>& hardpoints,
                        const std::vector<guns::MissileType>& ordnance,
                        const std::vector<guns::LauncherType>& launcher_types, const sim::ProjectileArt& art,
                        sim::AiPilotState& pilot, float dt, unsigned long now_ns, std::array<bool, 8>* torpedo_out,
                        const sim::OrdnanceLockContext& lock, const std::vector<sim::MountWear>* wear,
                        guns::OrdnanceHold* hold, bool flag) {
    const sim::OrdnanceLaunchResult launch = sim::try_npc_launch_ordnance(
        state.projectiles, launch_catalogs(ordnance, launcher_types, art), ship, launchers, &hardpoints, dt, pilot,
        lock, now_ns, std::function<std::uint32_t()>{}, sim::global_rng(), wear, hold, flag);
    if (!launch.launched) return false;
    note_homing_launch(state, launch);
    if (torpedo_out) (*torpedo_out)[0] = launch.torpedo;
    return true;
}

void tick_npc_ordnance_gate(const WeaponFireState& state, sim::AiPilotState& pilot, float dt) {
    if (pilot.last_round_slot < 0) {
        pilot.ordnance_wait = std::max(pilot.ordnance_wait - dt, 0.0f);
        return;
    }
    if (pilot.last_round_slot < static_cast<int>(sim::kProjectilePoolSize)) {
        const sim::Projectile& round = state.projectiles[static_cast<std::size_t>(pilot.last_round_slot)];
        if (round.active && round.spawn_time_ns == pilot.last_round_spawn_ns) return;
    }
    pilot.ordnance_wait = pilot.pending_ordnance_wait;
    pilot.pending_ordnance_wait = 0.0f;
    pilot.last_round_spawn_ns = 0;
    pilot.last_round_slot = -1;
}

bool missile_lock_indicator_active(const guns::MissileType* ordnance, int count, bool blocked, float distance,
                                   const sim::GameObject& shooter, const sim::GameObject& target,
                                   const sim::OrdnanceLockContext& lock) {
    if (!ordnance || count <= 0 || blocked) return false;
    if (distance > static_cast<float>(ordnance->lock_range)) return false;
    const bool torpedo_lock = ordnance_is_torpedo(*ordnance) && ordnance->guidance.torpedo_guided;
    const std::int32_t kind = torpedo_lock ? sim::kSeekerImage : ordnance->seeker;
    return sim::ordnance_can_lock(kind, shooter, target, lock.locked, lock.iff_first, lock.iff_second);
}

}  // namespace voidhaul::screens
