#include "screens/combat/ordnance_lock.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_effects.h"
#include "formats/texts/i18n.h"
#include "screens/cameras/view_rules.h"
#include "screens/combat/gun_presentation.h"
#include "screens/combat/ordnance_launching.h"
#include "sim/npc/ordnance.h"
#include "sim/npc/ship.h"
#include "sim/weapons/ordnance_families.h"
#include "sim/weapons/pellet_pattern.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

constexpr float kDegreesPerRadian = 57.295776f;
constexpr std::uint8_t kTractorBeamLauncher = 52;

float wrap_degrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r;
}

float start_phase(std::uint64_t now_ns) {
    return static_cast<float>(sim::splitmix_mix(now_ns + sim::kGoldenGamma) % 360u);
}

// A building lock shows its progress (0-1) with a ring shrinking from `ring`, blinking; a
// held one is full and blinks on for the first half of every 0.2 s of held time.
OrdnanceLockDisplay lock_marker_for(bool decoding, std::int32_t target, float phase, bool locked, float progress,
                                    float ring, float held) {
    OrdnanceLockDisplay m;
    m.shown = true;
    m.decoding = decoding;
    m.target = static_cast<std::uint32_t>(target);
    m.phase = phase;
    m.locked = locked;
    m.progress = locked ? 1.0f : std::clamp(progress, 0.0f, 1.0f);
    m.reticle_gap = locked ? 0.0f : (1.0f - m.progress) * ring;
    m.blink_phase = locked ? std::fmod(held, 0.2f) < 0.1f : true;
    return m;
}

void play_cue(const OrdnanceRenderRefs& render, int index) {
    if (const voc::Sample* sample = ordnance_sound(render, index)) audio::play_sfx(*sample);
}

void stop_loop(std::int32_t& handle) {
    audio::stop_looping_sfx(handle);
    handle = -1;
}

// Keeps `cue` looping on `handle` while `on`; a changed cue restarts the loop.
void keep_loop(const OrdnanceRenderRefs& render, std::int32_t& handle, std::int32_t& playing_cue, int cue, bool on) {
    const voc::Sample* sample = on ? ordnance_sound(render, cue) : nullptr;
    if (sample == nullptr || playing_cue != cue) {
        stop_loop(handle);
        playing_cue = -1;
    }
    if (sample != nullptr && handle < 0) {
        handle = audio::start_looping_sfx(*sample);
        playing_cue = cue;
    }
}

float angle_between_degrees(const sim::Vector3& a, const sim::Vector3& b) {
    return std::atan2(sim::length(sim::cross(a, b)), sim::dot(a, b)) * kDegreesPerRadian;
}


const guns::LauncherType* launcher_of(const std::vector<guns::LauncherType>* types, std::uint8_t id) {
    if (types == nullptr) return nullptr;
    for (const guns::LauncherType& t : *types)
        if (t.id == id) return &t;
    return nullptr;
}

// A forward launcher that fires the type's family and is not worn out.
bool forward_launcher_ready(const FlightState& state, const OrdnancePlayerRefs& player, const guns::MissileType& type) {
    if (player.launchers == nullptr) return false;
    const std::string_view family = sim::ordnance_family_name(type);
    const std::vector<sim::MountWear>& wear = state.equipment_condition.launcher_wear;
    for (std::size_t i = 0; i < player.launchers->size(); ++i) {
        const savegame::LauncherMount& mount = (*player.launchers)[i];
        if (mount.hardpoint > 31 || !sim::launcher_mount_is_fixed(mount, nullptr, &state.hardpoint_layout)) continue;
        if (sim::launcher_family_name(launcher_of(player.launcher_types, mount.type), mount.type) != family) continue;
        if (!sim::mount_worn_out(&wear, i)) return true;
    }
    return false;
}

std::int32_t carried(const OrdnancePlayerRefs& player, std::int32_t id) {
    return player.hold == nullptr ? 0 : sim::hold_count(*player.hold, id);
}

// A launcher chosen by hand, or the selection following the tractor beam.
bool lock_blocked(const FlightState& state, const OrdnancePlayerRefs& player) {
    if (state.selected_launcher >= 0) return true;
    if (player.launchers == nullptr || state.active_launcher < 0 ||
        state.active_launcher >= static_cast<std::int32_t>(player.launchers->size()))
        return false;
    return (*player.launchers)[static_cast<std::size_t>(state.active_launcher)].type == kTractorBeamLauncher;
}

struct Frame {
    const OrdnanceRenderRefs& render;
    const sim::GameObject* target = nullptr;
    float distance = 0.0f;
    float nose_angle = 0.0f;
    bool on_view = false;
    bool phase_up = false;
    float turn = 0.0f;  // marker turn, degrees
};

bool target_on_view(const OrdnanceRenderRefs& render, const sim::GameObject& ship, const sim::GameObject& target) {
    static const std::vector<std::optional<CockpitHullAssets>> kNone;
    return target_on_forward_cockpit_view(render.cockpits ? *render.cockpits : kNone, render.cockpit_slot, ship,
                                          target.position);
}

void run_phase_decode(FlightState& state, const Frame& f, const sim::GameObject& ship, const OrdnancePlayerRefs& player,
                      const guns::MissileType* selected, const sim::Matrix3x3& previous, bool in_turret_seat,
                      bool stale, std::uint64_t now_ns, float dt) {
    const guns::MissileType* candidate = nullptr;
    if (selected != nullptr && ordnance_decodes(*selected)) {
        candidate = selected;
    } else if (const guns::MissileType* t = ordnance_type_for_id(player.ordnance, state.decode_ordnance);
               t != nullptr && ordnance_decodes(*t)) {
        candidate = t;
    } else if (player.ordnance != nullptr) {
        for (const guns::MissileType& t : *player.ordnance)
            if (ordnance_decodes(t)) {
                candidate = &t;
                break;
            }
    }
    if (candidate == nullptr || !state.local_combat || !state.ship_alive) {
        reset_phase_decode(state);
        return;
    }
    if (stale) reset_phase_decode(state);
    if (state.decode_ordnance >= 0 && state.decode_ordnance != candidate->id) {
        const bool had_progress = state.decode_timer > 0.0f || state.decode_complete;
        const guns::MissileType* old = ordnance_type_for_id(player.ordnance, state.decode_ordnance);
        reset_phase_decode(state);
        if (had_progress && old != nullptr) play_cue(f.render, ordnance_cues(old->id).lock_lost);
    }
    state.decode_ordnance = candidate->id;
    const sim::LockCues cues = ordnance_cues(candidate->id);
    const guns::PhaseDecode& block = candidate->phase_decode;

    const bool engaged = !in_turret_seat && state.selected_launcher < 0 && candidate == selected &&
                         forward_launcher_ready(state, player, *candidate) && carried(player, candidate->id) >= 1 &&
                         f.target != nullptr && state.target_locked && f.phase_up && f.on_view;
    bool changed_while_running = false;
    if (state.target_id != state.decode_target) {
        changed_while_running = state.decode_timer > 0.0f;
        state.decode_timer = 0.0f;
        state.decode_complete = 0;
        state.decode_target = state.target_id;
    }
    if (dt > 0.0f) {
        const float rate = angle_between_degrees(previous.row(2), ship.orientation.row(2)) / dt;
        state.decode_overturn_time = rate > block.max_turn_dps ? state.decode_overturn_time + dt : 0.0f;
    }
    bool interrupted = false;
    if (!state.decode_complete) {
        state.decode_held_time = 0.0f;
        if (engaged && f.distance <= block.range && state.decode_overturn_time <= block.grace_s) {
            const bool starting = !state.decode_running;
            state.decode_timer += dt;
            if (state.decode_timer < block.decode_s) {
                state.decode_running = 1;
                state.decode_phase = starting ? start_phase(now_ns) : wrap_degrees(state.decode_phase + f.turn);
                if (changed_while_running) play_cue(f.render, cues.lock_lost);
            } else {
                state.decode_timer = block.decode_s;
                state.decode_complete = 1;
                state.decode_running = 0;
                play_cue(f.render, cues.locked);
            }
        } else {
            interrupted = true;
        }
    } else if (engaged) {
        state.decode_held_time += dt;
        state.decode_phase = wrap_degrees(state.decode_phase + f.turn);
    } else {
        state.decode_held_time = 0.0f;
        interrupted = true;
    }
    if (interrupted) {
        const bool had_progress = state.decode_timer > 0.0f;
        const bool was_on = state.decode_running || state.decode_complete;
        if (block.restart_on_interrupt) state.decode_timer = 0.0f;
        state.decode_complete = 0;
        state.decode_running = 0;
        if (changed_while_running || (had_progress && (block.restart_on_interrupt || was_on)))
            play_cue(f.render, cues.lock_lost);
    }

    OrdnanceLockDisplay& marker = state.lock_marker;
    marker = OrdnanceLockDisplay{};
    if (state.decode_running || state.decode_complete) {
        const float progress = block.decode_s > 0.0f ? state.decode_timer / block.decode_s : 1.0f;
        marker = lock_marker_for(true, state.decode_target, state.decode_phase, state.decode_complete, progress, 75.0f,
                                 state.decode_held_time);
    }
    audio::phase_decode_music_update(marker.shown, static_cast<unsigned>(state.decode_target));
    if (!state.decode_running) {
        stop_loop(state.decode_loop_sfx);
    } else if (state.decode_loop_sfx < 0) {
        if (const voc::Sample* sample = ordnance_sound(f.render, cues.acquiring))
            state.decode_loop_sfx = audio::start_looping_sfx(*sample);
    }
}

// Plays a lost cue of the ordnance unless a launch was under 0.5 s ago or muted it.
void play_lost_cue(const FlightState& state, const OrdnanceRenderRefs& render, std::int32_t ordnance) {
    if (state.lock_cue_muted) return;
    if (state.lock_cue_timer != -1.0f && state.lock_cue_timer < kLostCueQuietSeconds) return;
    play_cue(render, ordnance_cues(ordnance).lock_lost);
}

void play_locked_cue(FlightState& state, const OrdnanceRenderRefs& render, std::int32_t ordnance) {
    play_cue(render, ordnance_cues(ordnance).locked);
    state.lock_cue_muted = 0;
}

// The target left or may not be locked: a held lock drops at once, a running acquisition
// after its grace.
void acquisition_out(FlightState& state, const Frame& f, float dt) {
    const guns::MissileAcquire& block = state.acquire_params;
    if (state.acquire_locked) {
        state.acquire_locked = 0;
        state.acquire_running = 0;
        state.acquire_grace_time = 0.0f;
        if (block.restart_on_interrupt) state.acquire_timer = 0.0f;
        play_lost_cue(state, f.render, state.acquire_ordnance);
    } else if (state.acquire_running) {
        state.acquire_grace_time += dt;
        state.acquire_phase = wrap_degrees(state.acquire_phase + f.turn);
        if (state.acquire_grace_time > block.grace_s) {
            state.acquire_running = 0;
            state.acquire_grace_time = 0.0f;
            if (block.restart_on_interrupt) state.acquire_timer = 0.0f;
            play_lost_cue(state, f.render, state.acquire_ordnance);
        }
    }
}

void run_acquisition(FlightState& state, const Frame& f, const guns::MissileType* selected, bool allowed, bool stale,
                     std::uint64_t now_ns, float dt) {
    if (state.lock_cue_timer != -1.0f) state.lock_cue_timer += dt;
    const guns::MissileType* type = selected != nullptr && ordnance_acquires(*selected) ? selected : nullptr;
    bool force_lost = false;
    if (stale) clear_ordnance_acquisition(state);
    if (type != nullptr && type->acquire.present != state.acquire_params.present) {
        force_lost = state.acquire_locked || state.acquire_running || state.instant_lock_held;
        clear_ordnance_acquisition(state);
    }
    if (type != nullptr) state.acquire_params = type->acquire;
    if (force_lost && state.acquire_ordnance >= 0) play_lost_cue(state, f.render, state.acquire_ordnance);

    const std::int32_t selected_id = type != nullptr ? type->id : -1;
    const bool has_target = f.target != nullptr;
    if (type != nullptr && !type->acquire.present) {
        if (allowed && has_target) {
            if (!state.instant_lock_held) play_locked_cue(state, f.render, selected_id);
            state.instant_lock_held = 1;
            state.instant_lock_gap = 0.0f;
            state.acquire_target = state.target_id;
            state.acquire_ordnance = selected_id;
        } else if (state.instant_lock_held) {
            state.instant_lock_gap += dt;
            if (state.acquire_ordnance != selected_id || state.instant_lock_gap >= kInstantLockHoldSeconds) {
                state.instant_lock_held = 0;
                state.instant_lock_gap = 0.0f;
                play_lost_cue(state, f.render, state.acquire_ordnance);
            }
        }
    } else if (type != nullptr) {
        if (state.target_id != state.acquire_target || selected_id != state.acquire_ordnance) {
            if (state.acquire_running || state.acquire_locked) play_lost_cue(state, f.render, state.acquire_ordnance);
            clear_ordnance_acquisition(state);
            state.acquire_target = state.target_id;
            state.acquire_ordnance = selected_id;
        }
        const guns::MissileAcquire& block = state.acquire_params;
        if (!allowed || !has_target || !f.on_view) {
            acquisition_out(state, f, dt);
        } else if (state.acquire_locked) {
            state.acquire_locked_time += dt;
            state.acquire_phase = wrap_degrees(state.acquire_phase + f.turn);
        } else if (block.cone_deg > 0.0f && f.nose_angle > block.cone_deg) {
            acquisition_out(state, f, dt);
        } else {
            if (!state.acquire_running) state.acquire_phase = start_phase(now_ns);
            else state.acquire_phase = wrap_degrees(state.acquire_phase + f.turn);
            state.acquire_running = 1;
            state.acquire_grace_time = 0.0f;
            state.acquire_timer += dt;
            if (state.acquire_timer >= block.acquire_s) {
                state.acquire_timer = block.acquire_s;
                state.acquire_locked = 1;
                state.acquire_running = 0;
                state.acquire_locked_time = 0.0f;
                play_locked_cue(state, f.render, selected_id);
            }
        }
    } else if (state.acquire_running || state.acquire_locked || state.instant_lock_held) {
        // Nothing that acquires is selected any more.
        play_lost_cue(state, f.render, state.acquire_ordnance);
        clear_ordnance_acquisition(state);
        state.instant_lock_held = 0;
        state.instant_lock_gap = 0.0f;
        state.acquire_ordnance = -1;
    }
    if (state.acquire_running || state.acquire_locked || state.instant_lock_held) state.lock_cue_muted = 0;
    keep_loop(f.render, state.acquire_loop_sfx, state.acquire_loop_cue,
              selected_id >= 0 ? ordnance_cues(selected_id).acquiring : -1, state.acquire_running != 0);

    OrdnanceLockDisplay& marker = state.lock_marker;
    const guns::MissileAcquire& block = state.acquire_params;
    if (type == nullptr || !block.present || marker.shown) return;
    if (!state.acquire_running && !state.acquire_locked) return;
    const float progress = block.acquire_s > 0.0f ? state.acquire_timer / block.acquire_s : 1.0f;
    marker = lock_marker_for(false, state.acquire_target, state.acquire_phase, state.acquire_locked, progress,
                             std::min(block.acquire_s * 30.0f, 75.0f), state.acquire_locked_time);
}

void run_mirror(FlightState& state, const Frame& f, const OrdnancePlayerRefs& player, float dt) {
    for (const NetLockEvent& event : state.net_lock_events) {
        const sim::LockCues cues = ordnance_cues(event.ordnance);
        if (event.kind == NetLockEvent::kLocked) play_cue(f.render, cues.locked);
        if (event.kind == NetLockEvent::kLost) play_cue(f.render, cues.lock_lost);
    }
    state.net_lock_events.clear();
    const guns::MissileType* type = ordnance_type_for_id(player.ordnance, state.net_lock_ordnance);
    const bool acquisition = state.net_lock_kind == 2;
    const float span = type == nullptr ? 0.0f : acquisition ? type->acquire.acquire_s : type->phase_decode.decode_s;
    if (state.net_lock_kind != 0) {
        if (state.net_lock_complete) {
            state.net_lock_time += dt;
        } else if (state.net_lock_progressing && span > 0.0f) {
            state.net_lock_progress = std::min(state.net_lock_progress + dt / span, 1.0f);
        }
        state.net_lock_phase = wrap_degrees(state.net_lock_phase + f.turn);
    }
    OrdnanceLockDisplay& marker = state.lock_marker;
    marker = OrdnanceLockDisplay{};
    if (state.net_lock_kind != 0 && (state.net_lock_active || state.net_lock_complete)) {
        const float ring_scale = acquisition ? std::min(span * 30.0f, 75.0f) : 75.0f;
        marker = lock_marker_for(!acquisition, state.net_lock_target, state.net_lock_phase, state.net_lock_complete,
                                 state.net_lock_progress, ring_scale, state.net_lock_time);
    }
    audio::phase_decode_music_update(marker.shown && state.net_lock_kind == 1,
                                     static_cast<unsigned>(state.net_lock_target));
    const int cue = type != nullptr ? ordnance_cues(type->id).acquiring : -1;
    keep_loop(f.render, state.net_lock_loop_sfx, state.net_lock_loop_cue, cue, state.net_lock_active != 0);
}

}  // namespace

const voc::Sample* ordnance_sound(const OrdnanceRenderRefs& render, int index) {
    if (render.sounds == nullptr || index < 0 || index >= static_cast<int>(render.sounds->size())) return nullptr;
    return &(*render.sounds)[static_cast<std::size_t>(index)];
}

const guns::MissileType* ordnance_type_for_id(const std::vector<guns::MissileType>* types, std::int32_t id) {
    if (types == nullptr || id < 0) return nullptr;
    for (const guns::MissileType& t : *types)
        if (t.id == id) return &t;
    return nullptr;
}

bool ordnance_decodes(const guns::MissileType& type) {
    return !sim::is_decoy_type(type) && !sim::is_mine_type(type) && type.phase_decode.present;
}

bool ordnance_acquires(const guns::MissileType& type) {
    if (sim::is_decoy_type(type) || sim::is_mine_type(type)) return false;
    return !ordnance_is_torpedo(type) || type.guidance.torpedo_guided;
}

bool target_phase_shield_up(const sim::GameObject* target) {
    const sim::NpcShip* npc = sim::as_npc(target);
    return npc != nullptr && npc->alive && !npc->destroyed && sim::npc_phase_shield_up(*npc);
}

void reset_phase_decode(FlightState& state) {
    state.decode_ordnance = -1;
    state.lock_marker = OrdnanceLockDisplay{};
    state.decode_timer = 0.0f;
    state.decode_complete = 0;
    state.decode_overturn_time = 0.0f;
    state.decode_target = 0;
    state.decode_running = 0;
    state.decode_held_time = 0.0f;
    state.decode_phase = 0.0f;
    stop_loop(state.decode_loop_sfx);
    audio::phase_decode_music_update(false, 0);
}

sim::OrdnanceLockContext update_player_ordnance_lock(FlightState& state, const sim::World& world,
                                                     const sim::GameObject& ship, const OrdnancePlayerRefs& player,
                                                     const OrdnanceRenderRefs& render,
                                                     const sim::Matrix3x3& previous_orientation, bool in_turret_seat,
                                                     std::uint64_t now_ns, float dt) {
    const bool stale = state.lock_update_ns != 0 && state.lock_update_ns < now_ns &&
                       now_ns - state.lock_update_ns > kLockStaleNs;
    state.lock_update_ns = now_ns;

    sim::OrdnanceLockContext context;
    context.target = state.target_id != 0 ? world.find(static_cast<std::uint32_t>(state.target_id)) : nullptr;
    context.locked = state.target_locked;
    if (const sim::NpcShip* npc = sim::as_npc(context.target)) {
        context.iff_first = true;
        context.iff_second = !npc->destroyed && !npc->dying;
    }
    context.mode = 1;

    Frame f{render};
    f.target = context.target;
    const sim::Matrix3x3& now = ship.orientation;
    const sim::Matrix3x3& before = previous_orientation;
    f.turn = (std::atan2(-sim::dot(now.row(2), before.row(1)), sim::dot(now.row(2), before.row(2))) +
              std::atan2(sim::dot(now.row(1), before.row(0)), sim::dot(now.row(1), before.row(1)))) *
             kDegreesPerRadian;
    if (f.target != nullptr) {
        const sim::Vector3 d = f.target->position - ship.position;
        f.distance = sim::length(d);
        f.nose_angle = angle_between_degrees(d, now.row(2));
        f.on_view = target_on_view(render, ship, *f.target);
        f.phase_up = target_phase_shield_up(f.target);
    }
    context.target_phase_up = f.phase_up;

    const guns::MissileType* selected = ordnance_type_for_id(player.ordnance, state.selected_ordnance);
    const std::int32_t held = selected != nullptr ? carried(player, selected->id) : 0;
    const bool blocked = lock_blocked(state, player);
    const bool indicator = selected != nullptr && !in_turret_seat && f.target != nullptr &&
                           missile_lock_indicator_active(selected, held, blocked, f.distance, ship, *f.target, context);

    run_phase_decode(state, f, ship, player, selected, previous_orientation, in_turret_seat, stale, now_ns, dt);
    if (state.local_combat) {
        bool allowed = indicator && !(f.phase_up && ordnance_decodes(*selected) && selected->acquire.present);
        if (!state.ship_alive && selected != nullptr && selected->acquire.present) allowed = false;
        run_acquisition(state, f, selected, allowed, stale, now_ns, dt);
    } else {
        run_mirror(state, f, player, dt);
    }

    // Launch readiness.
    const std::int32_t sid = selected != nullptr ? selected->id : -1;
    const bool has_target = state.target_id != 0 && f.target != nullptr;
    const bool decoded = selected != nullptr && ordnance_decodes(*selected) && held > 0 && !blocked &&
                         state.decode_complete && state.decode_ordnance == sid && has_target &&
                         state.decode_target == state.target_id;
    const bool mirrored = has_target && !in_turret_seat && state.net_lock_complete && state.net_lock_ordnance == sid &&
                          state.net_lock_target == state.target_id &&
                          ((state.net_lock_kind == 2 && indicator) ||
                           (selected != nullptr && ordnance_decodes(*selected) && held > 0));
    const bool acquired = indicator && (!selected->acquire.present ||
                                        (state.acquire_locked && state.acquire_target == state.target_id &&
                                         state.acquire_ordnance == sid));
    state.ordnance_lock_ready = decoded || mirrored || acquired;
    return context;
}

void clear_ordnance_acquisition(FlightState& state) {
    state.acquire_timer = 0.0f;
    state.acquire_locked = 0;
    state.acquire_running = 0;
    state.acquire_grace_time = 0.0f;
    state.acquire_locked_time = 0.0f;
}

void clear_salvo(FlightState& state) {
    state.salvo_active = 0;
    state.salvo_launcher = -1;
    state.salvo_ordnance = -1;
    state.salvo_rounds_left = 0;
    state.salvo_interval = 0.0f;
    state.salvo_timer = 0.0f;
    state.salvo_locked = 0;
    state.salvo_keyed_target = 0;
}

void flight_reset_ordnance_lock(FlightState& state) {
    reset_phase_decode(state);
    clear_ordnance_acquisition(state);
    state.acquire_target = 0;
    state.acquire_ordnance = -1;
    state.acquire_phase = 0.0f;
    state.instant_lock_held = 0;
    state.instant_lock_gap = 0.0f;
    state.acquire_params = guns::MissileAcquire{};
    state.lock_cue_timer = -1.0f;
    state.lock_cue_muted = 0;
    stop_loop(state.acquire_loop_sfx);
    state.acquire_loop_cue = -1;
    clear_salvo(state);
    state.decoy_requested = 0;
    state.decoy_burst_active = 0;
    state.decoy_burst_dispenser = -1;
    state.decoy_burst_left = 0;
    state.decoy_burst_interval = 0.0f;
    state.decoy_burst_timer = 0.0f;
    state.decoys_released = 0;
    state.net_lock_kind = 0;
    state.net_lock_ordnance = -1;
    state.net_lock_active = 0;
    state.net_lock_complete = 0;
    state.net_lock_progressing = 0;
    state.net_lock_progress = 0.0f;
    state.net_lock_time = 0.0f;
    state.net_lock_phase = 0.0f;
    state.net_lock_target = 0;
    state.net_lock_events.clear();
    stop_loop(state.net_lock_loop_sfx);
    state.net_lock_loop_cue = -1;
}

int net_launch_refusal(const FlightState& state, const std::vector<guns::MissileType>& types,
                       const sim::World& world) {
    const guns::MissileType* type = ordnance_type_for_id(&types, state.selected_ordnance);
    if (type == nullptr) return kNetLaunchAllowed;
    const bool decoded = state.net_lock_complete && state.net_lock_ordnance == type->id && state.target_id != 0 &&
                         state.net_lock_target == state.target_id;
    if (sim::is_decoy_type(*type) || sim::is_mine_type(*type)) return kNetLaunchAllowed;
    if (ordnance_decodes(*type) && type->phase_decode.require_decode && !decoded && state.target_id != 0 &&
        target_phase_shield_up(world.find(static_cast<std::uint32_t>(state.target_id))))
        return kNetLaunchPhaseShield;
    if (ordnance_is_torpedo(*type) && !type->guidance.torpedo_guided) return kNetLaunchAllowed;
    if (type->acquire.present) return type->acquire.require_acquire && !decoded ? kNetLaunchNeedsLock : kNetLaunchAllowed;
    return kNetLaunchAllowed;
}

const std::string& not_decoded_notice(const guns::MissileType& type) {
    static const std::string torpedo = i18n::get("spaceflight_torpedonotdecoded", "Torpedo not decoded");
    static const std::string missile = i18n::get("spaceflight_missilenotdecoded", "Missile not decoded");
    return ordnance_is_torpedo(type) ? torpedo : missile;
}

}  // namespace voidhaul::screens
