#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "audio/voc.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_ship.h"
#include "formats/tables/cargo_legality.h"
#include "game/economy/piracy_ledger.h"
#include "screens/flight/state.h"
#include "sim/world/flight_world.h"

// The tractor step of the flight frame: the launch button switches a beam on the current
// target, every beam checks its pod and the hold, pulls, and a captured pod's cargo goes into
// the hold. Main thread.
namespace voidhaul::screens {

inline constexpr std::uint8_t kTractorLauncherType = 52;
inline constexpr std::uint8_t kPilotCargoType = 41;

struct TractorFrame {
    bool launch_edge = false;
    std::int32_t manned_seat = -1;  // -1 the pilot
    float dt = 0.0f;
    const std::vector<savegame::LauncherMount>* launchers = nullptr;
    std::vector<savegame::CargoEntry>* cargo = nullptr;  // null: nothing is captured
    std::optional<std::uint16_t> cargo_capacity;         // empty: no limit
    bool hidden_hold = false;                            // a secret compartment is fitted
    const cargo_legality::CargoLegality* legality = nullptr;
    game::PiracyLedger* ledger = nullptr;  // null without a piracy ledger
    const voc::Sample* loop_sample = nullptr;
    const voc::Sample* capture_sample = nullptr;
};

// The launcher mount (index) of type 52 on the hardpoint whose wear allows use; -1 none.
std::int32_t usable_tractor_launcher(const std::vector<savegame::LauncherMount>& launchers,
                                     const std::vector<sim::MountWear>& wear, std::int32_t hardpoint);

// Whether a pod's cargo is contraband: a pilot never; a canister by the legality table when it
// has an entry, else the stock types 34 to 37.
bool pod_is_contraband(const sim::EjectedPilot& pod, const cargo_legality::CargoLegality* legality);

// The ids captured this frame, in the order the beams took them (an id twice for two beams).
std::vector<std::uint32_t> update_tractor_beams(FlightState& state, sim::World& world, const TractorFrame& frame);

}  // namespace voidhaul::screens
