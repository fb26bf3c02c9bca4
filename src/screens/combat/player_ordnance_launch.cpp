#include "screens/combat/player_ordnance_launch.h"

#include <algorithm>

#include "audio/sound_effects.h"
#include "formats/texts/i18n.h"
#include "screens/combat/gun_presentation.h"
#include "screens/flight/landing_requests.h"
#include "screens/combat/ordnance_launching.h"
#include "screens/combat/ordnance_lock.h"
#include "screens/combat/weapon_fire.h"
#include "sim/weapons/ordnance_families.h"
#include "sim/values/rng.h"

namespace voidhaul::screens {
namespace {

// The mod cue when it names a sound of the list, else the stock sound.
void play_launch_cue(const OrdnanceRenderRefs& render, std::int32_t ordnance_id, const voc::Sample* stock) {
    if (const voc::Sample* own = ordnance_sound(render, ordnance_launch_cue(ordnance_id))) {
        audio::play_sfx(*own);
    } else if (stock != nullptr) {
        audio::play_sfx(*stock);
    }
}

const guns::LauncherType* launcher_of(const std::vector<guns::LauncherType>& types, std::uint8_t id) {
    const auto it = std::find_if(types.begin(), types.end(), [&](const guns::LauncherType& t) { return t.id == id; });
    return it == types.end() ? nullptr : &*it;
}

}  // namespace

sim::WeaponCatalogs ordnance_catalogs(const OrdnancePlayerRefs& player) {
    sim::WeaponCatalogs catalogs;
    catalogs.ordnance = player.ordnance;
    catalogs.launchers = player.launcher_types;
    catalogs.art = player.art;
    catalogs.expansion = vowfire_game_mode();
    return catalogs;
}

const std::string& need_lock_notice() {
    static const std::string text = i18n::get("spaceflight_needlock", "Need lock");
    return text;
}

void post_need_lock_notice(FlightState& state) {
    if (state.comm_channel.state != sim::comms::CommChannel::kIdle) return;
    const std::string& notice = need_lock_notice();
    if (!state.message_line_text.empty() && state.message_line_timer > 0.0f && state.message_line_text != notice)
        return;
    state.message_line_text = notice;
    state.message_line_voiced = 0;
    state.message_line_timer = 2.0f;
}

bool launch_player_ordnance_round(FlightState& state, const sim::World& world, const sim::GameObject& ship,
                                  const OrdnancePlayerRefs& player, const OrdnanceRenderRefs& render,
                                  const sim::OrdnanceLockContext& lock, std::uint64_t now_ns, bool salvo_round,
                                  bool notify) {
    const std::int32_t id = salvo_round ? state.salvo_ordnance : state.selected_ordnance;
    const guns::MissileType* type = ordnance_type_for_id(player.ordnance, id);
    if (type == nullptr || player.launchers == nullptr || player.launcher_types == nullptr || player.art == nullptr ||
        player.hold == nullptr)
        return false;
    const guns::MissileType* decode_type = ordnance_decodes(*type) ? type : nullptr;
    const bool decoy_or_mine = sim::is_decoy_type(*type) || sim::is_mine_type(*type);
    const bool torpedo = ordnance_is_torpedo(*type);

    bool locked = false;
    bool keyed = false;
    bool on_acquisition = false;
    std::uint32_t keyed_target = 0;
    if (salvo_round) {
        keyed_target = static_cast<std::uint32_t>(state.salvo_keyed_target);
        locked = state.salvo_locked;
    } else {
        const bool phase_up =
            state.target_id != 0 && target_phase_shield_up(world.find(static_cast<std::uint32_t>(state.target_id)));
        if (decode_type != nullptr && state.decode_ordnance == type->id && state.decode_complete &&
            state.target_id != 0 && state.decode_target == state.target_id) {
            keyed = true;
            locked = true;
            keyed_target = static_cast<std::uint32_t>(state.target_id);
        } else if (decode_type != nullptr && decode_type->phase_decode.require_decode && phase_up) {
            if (notify) show_message_line_notice(state, not_decoded_notice(*type));
            return false;
        }
        if (!keyed) {
            if (decoy_or_mine || (torpedo && !type->guidance.torpedo_guided)) {
                locked = true;
            } else if (type->acquire.present) {
                locked = state.target_id != 0 && state.acquire_locked && state.acquire_target == state.target_id &&
                         state.acquire_ordnance == type->id;
                on_acquisition = locked;
                if (!locked && type->acquire.require_acquire) {
                    if (notify) post_need_lock_notice(state);
                    return false;
                }
            } else {
                locked = true;
            }
        }
    }
    sim::OrdnanceLockContext context = lock;
    context.mode = locked ? 1 : 0;

    const sim::WeaponCatalogs catalogs = ordnance_catalogs(player);
    const std::int32_t index = sim::ordnance_catalog_index_for_id(catalogs, type->id);
    const std::vector<sim::MountWear>* wear =
        state.local_ship_damage ? &state.equipment_condition.launcher_wear : nullptr;
    sim::OrdnanceLaunchResult result;
    bool launched = false;
    if (salvo_round) {
        launched = fire_salvo_round(state.fire_state, ship, *player.launchers, *player.ordnance, *player.launcher_types,
                                    *player.art, index, *player.hold, type->id, state.salvo_launcher, now_ns, context,
                                    wear, keyed_target);
    } else {
        int cursor = state.active_launcher;
        launched = fire_launchers(state.fire_state, ship, *player.launchers, *player.ordnance, *player.launcher_types,
                                  *player.art, index, *player.hold, type->id, cursor, now_ns, context, wear,
                                  keyed_target, &result);
        state.active_launcher = cursor;
    }
    if (!launched) return false;

    const bool keyed_salvo_round = salvo_round && state.salvo_keyed_target != 0;
    if (decode_type == type && !on_acquisition && !keyed_salvo_round) reset_phase_decode(state);
    if (ordnance_acquires(*type)) {
        if (!salvo_round) clear_ordnance_acquisition(state);
        state.lock_cue_timer = 0.0f;
        state.lock_cue_muted = sim::hold_count(*player.hold, type->id) <= 0;
    }
    play_launch_cue(render, type->id, torpedo ? render.torpedo_launch_sfx : render.missile_launch_sfx);
    if (salvo_round) return true;

    if (decode_type != nullptr && (torpedo || keyed)) state.target_locked = false;
    if (result.salvo_count > 1) {
        clear_salvo(state);
        if (result.mount_index >= 0) {
            state.salvo_active = 1;
            state.salvo_rounds_left = result.salvo_count - 1;
            state.salvo_launcher = result.mount_index;
            state.salvo_ordnance = type->id;
            state.salvo_interval = std::max(result.salvo_interval, 0.0f);
            state.salvo_timer = state.salvo_interval;
            state.salvo_locked = locked;
            state.salvo_keyed_target =
                decode_type != nullptr && !type->phase_decode.per_torpedo ? static_cast<std::int32_t>(keyed_target) : 0;
        }
    }
    return true;
}

std::int32_t sync_launcher_cursor_to_ordnance(FlightState& state, const std::vector<savegame::LauncherMount>& mounts,
                                              const std::vector<guns::MissileType>& ordnance,
                                              const std::vector<guns::LauncherType>& launcher_types) {
    const guns::MissileType* type = ordnance_type_for_id(&ordnance, state.selected_ordnance);
    if (type == nullptr) return 0;
    const std::string_view family = sim::ordnance_family_name(*type);
    const std::int32_t cursor = state.active_launcher;
    if (cursor >= 0 && cursor < static_cast<std::int32_t>(mounts.size())) {
        const savegame::LauncherMount& mount = mounts[static_cast<std::size_t>(cursor)];
        const std::string_view fires = sim::launcher_family_name(launcher_of(launcher_types, mount.type), mount.type);
        if (mount.hardpoint <= 31 && sim::launcher_mount_is_fixed(mount, nullptr, &state.hardpoint_layout) &&
            !fires.empty() && fires == family)
            return 0;
    }
    state.active_launcher =
        sim::advance_selected_launcher(cursor, mounts, family, &state.hardpoint_layout, &launcher_types);
    return state.active_launcher;
}

sim::DecoyDeployResult release_player_decoy(FlightState& state, const sim::GameObject& ship,
                                            const OrdnancePlayerRefs& player, const OrdnanceRenderRefs& render,
                                            std::int32_t dispenser, std::int32_t decoy_id, std::uint64_t now_ns,
                                            bool burst_round, std::int32_t burst_index) {
    if (player.hold == nullptr || player.launchers == nullptr || player.ordnance == nullptr) return {};
    std::int32_t* count = sim::hold_counter(*player.hold, decoy_id);
    if (count == nullptr || *count <= 0) return {};
    const sim::WeaponCatalogs catalogs = ordnance_catalogs(player);
    const std::int32_t index = sim::ordnance_catalog_index_for_id(catalogs, decoy_id);
    if (index < 0) return {};
    sim::DecoyDeployRequest request;
    request.launcher = &ship;
    request.launcher_id = ship.id;
    request.player = true;
    request.mounts = player.launchers;
    request.mount_index = dispenser;
    request.hardpoints = player.launcher_hardpoints;
    request.release_offset = state.ship_radius;
    request.ordnance_index = index;
    request.ammo = count;
    request.reloads = state.fire_state.launcher_timers.data();
    request.reload_count = state.fire_state.launcher_timers.size();
    request.wear = state.local_ship_damage ? &state.equipment_condition.launcher_wear : nullptr;
    request.ignore_reload = burst_round;
    request.burst_index = burst_index;
    request.now_ns = now_ns;
    const sim::DecoyDeployResult result =
        sim::try_deploy_decoy(state.fire_state.projectiles, catalogs, request, sim::global_rng());
    if (result.released) play_launch_cue(render, decoy_id, render.decoy_launch_sfx);
    return result;
}

}  // namespace voidhaul::screens
