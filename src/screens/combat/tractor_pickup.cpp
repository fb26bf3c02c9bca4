#include "screens/combat/tractor_pickup.h"

#include <algorithm>
#include <utility>

#include "audio/sound_effects.h"
#include "game/economy/hold_cargo.h"
#include "game/economy/tractor_cargo.h"
#include "screens/combat/target_selection.h"
#include "screens/combat/tractor_beam.h"
#include "screens/combat/weapon_selection.h"

namespace voidhaul::screens {

namespace {

bool mount_usable(const std::vector<sim::MountWear>& wear, std::size_t index) {
    if (index >= wear.size()) return true;
    const sim::MountWear& w = wear[index];
    return w.limit <= 0 || w.wear < static_cast<float>(w.limit);
}

bool beam_launcher_usable(const FlightState& state, const std::vector<savegame::LauncherMount>& launchers,
                          std::int32_t launcher) {
    if (launcher < 0 || static_cast<std::size_t>(launcher) >= launchers.size()) return false;
    return launchers[static_cast<std::size_t>(launcher)].type == kTractorLauncherType &&
           mount_usable(state.equipment_condition.launcher_wear, static_cast<std::size_t>(launcher));
}

// The hardpoint the launch button works: the manned seat's launcher bay, or the pilot's
// selected forward tractor beam; -1 none.
std::int32_t toggled_hardpoint(const FlightState& state, const std::vector<savegame::LauncherMount>& launchers,
                               std::int32_t seat) {
    if (seat >= 0 && seat < 8) {
        const std::int8_t bay = state.hardpoint_layout.seats[static_cast<std::size_t>(seat)][1];
        return bay >= 0 ? bay : seat * 3 + 6;
    }
    if (!is_forward_tractor_beam(launchers, state.selected_launcher, state.hardpoint_layout)) return -1;
    return launchers[static_cast<std::size_t>(state.selected_launcher)].hardpoint;
}

TractorTargetKind target_kind(const sim::World& world, std::int32_t id) {
    if (live_ejected_pilot_target(world, id)) return TractorTargetKind::kPod;
    if (live_npc_target(world, id)) return TractorTargetKind::kNpcShip;
    if (live_navigable_body_target(world, id)) return TractorTargetKind::kBody;
    return TractorTargetKind::kNothing;
}

sim::EjectedPilot* live_pod(sim::World& world, std::uint32_t id) {
    sim::GameObject* object = world.find(id);
    if (!object || !object->alive || object->kind != sim::ObjectKind::kEjectedPilot) return nullptr;
    return static_cast<sim::EjectedPilot*>(object);
}

struct HoldTotals {
    unsigned unmarked = 0;
    unsigned marked = 0;
};

HoldTotals hold_totals(const std::vector<savegame::CargoEntry>* cargo) {
    HoldTotals totals;
    if (!cargo) return totals;
    for (const savegame::CargoEntry& e : *cargo) (e.hidden ? totals.marked : totals.unmarked) += e.quantity;
    return totals;
}

std::vector<game::TractoredCargo> pod_cargo(const sim::EjectedPilot& pod, int captures,
                                            const cargo_legality::CargoLegality* legality) {
    std::vector<game::TractoredCargo> records;
    const auto add = [&](std::uint8_t type, int units, std::uint16_t stolen) {
        game::TractoredCargo r;
        r.type = type;
        r.quantity = static_cast<std::uint16_t>(tractor_capture_quantity(captures, units));
        r.contraband = pod.is_canister && game::cargo_is_contraband(type, legality);
        r.stolen = static_cast<std::uint16_t>(tractor_capture_quantity(captures, stolen));
        records.push_back(r);
    };
    for (std::size_t i = 0; i < pod.contents.size(); ++i) {
        const std::uint16_t stolen = i < pod.stolen_units.size() ? pod.stolen_units[i] : 0;
        add(pod.contents[i].code, pod.contents[i].units, stolen);
    }
    if (pod.contents.empty()) add(pod.is_canister ? pod.code : kPilotCargoType, pod.units, 0);
    return records;
}

}  // namespace

std::int32_t usable_tractor_launcher(const std::vector<savegame::LauncherMount>& launchers,
                                     const std::vector<sim::MountWear>& wear, std::int32_t hardpoint) {
    if (hardpoint < 0) return -1;
    for (std::size_t i = 0; i < launchers.size(); ++i) {
        if (launchers[i].type == kTractorLauncherType && launchers[i].hardpoint == hardpoint &&
            mount_usable(wear, i)) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

bool pod_is_contraband(const sim::EjectedPilot& pod, const cargo_legality::CargoLegality* legality) {
    return pod.is_canister && game::cargo_is_contraband(pod.code, legality);
}

std::vector<std::uint32_t> update_tractor_beams(FlightState& state, sim::World& world, const TractorFrame& frame) {
    std::vector<std::uint32_t> captured;
    static const std::vector<savegame::LauncherMount> kNoLaunchers;
    const std::vector<savegame::LauncherMount>& launchers = frame.launchers ? *frame.launchers : kNoLaunchers;

    if (frame.launch_edge) {
        const std::int32_t launcher = usable_tractor_launcher(launchers, state.equipment_condition.launcher_wear,
                                                              toggled_hardpoint(state, launchers, frame.manned_seat));
        if (launcher >= 0) {
            toggle_tractor_beam(state.tractor_beams, launcher, static_cast<unsigned>(state.target_id),
                                target_kind(world, state.target_id));
            if (state.tractor_beams.empty()) {
                audio::stop_looping_sfx(state.tractor_loop_sfx);
                state.tractor_loop_sfx = -1;
            }
        }
    }

    std::erase_if(state.tractor_beams,
                  [&](const TractorBeam& b) { return !beam_launcher_usable(state, launchers, b.launcher); });

    state.tractor_beams_shown.clear();
    const sim::GameObject* ship = world.player;
    if (ship) {
        const HoldTotals totals = hold_totals(frame.cargo);
        std::vector<TractorBeam> kept;
        for (const TractorBeam& beam : state.tractor_beams) {
            sim::EjectedPilot* pod = live_pod(world, beam.target);
            const float d = pod ? sim::distance(pod->position, ship->position) : 0.0f;
            const bool room = pod && tractor_hold_has_room(totals.unmarked, totals.marked, frame.cargo_capacity,
                                                           frame.hidden_hold, pod_is_contraband(*pod, frame.legality),
                                                           pod->units);
            if (tractor_beam_tick_gate(pod != nullptr, d, kTractorBeamRange, room) != kTractorGatePull) continue;
            if (!beam.paid) {
                kept.push_back(beam);
                continue;
            }
            const int pull = fire_tractor_beam(*ship, *pod, pod->radius + state.ship_radius, frame.dt);
            if (pull == kTractorPodAboard) {
                captured.push_back(beam.target);
            } else if (pull == kTractorPodPulled) {
                kept.push_back(beam);
                state.tractor_beams_shown.push_back(beam);
            }
        }
        state.tractor_beams = std::move(kept);
    } else {
        state.tractor_beams.clear();
    }

    if (!state.tractor_beams_shown.empty() && state.tractor_loop_sfx < 0 && frame.loop_sample) {
        state.tractor_loop_sfx = audio::start_looping_sfx(*frame.loop_sample);
    } else if (state.tractor_beams_shown.empty() && state.tractor_loop_sfx >= 0) {
        audio::stop_looping_sfx(state.tractor_loop_sfx);
        state.tractor_loop_sfx = -1;
    }

    // Each target once, with the number of beams that brought it in.
    std::vector<std::pair<std::uint32_t, int>> targets;
    for (std::uint32_t id : captured) {
        auto it = std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.first == id; });
        if (it == targets.end()) {
            targets.push_back({id, 1});
        } else {
            ++it->second;
        }
    }
    for (const auto& [id, count] : targets) {
        sim::EjectedPilot* pod = live_pod(world, id);
        if (!pod) continue;
        pod->alive = 0;
        if (state.target_id == static_cast<std::int32_t>(id)) {
            state.target_id = 0;
            state.target_locked = false;
        }
        if (frame.capture_sample) audio::play_sfx(*frame.capture_sample);
        if (!frame.cargo) continue;
        const std::vector<game::TractoredCargo> records = pod_cargo(*pod, count, frame.legality);
        if (frame.ledger) {
            game::tractor_capture_with_marks(*frame.cargo, *frame.ledger, records, frame.hidden_hold);
        } else {
            for (const game::TractoredCargo& r : records) game::add_tractored_cargo(*frame.cargo, r, frame.hidden_hold);
        }
    }
    return captured;
}

}  // namespace voidhaul::screens
