#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "formats/assets/cockpit_views.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/flight/state.h"
#include "screens/mfd/page.h"
#include "sim/npc/ship.h"
#include "sim/ship/player_hardpoint_layout.h"

// The texts of the plain MFD pages, the damage report, the weapons readout and the target
// name, built from the flight state. Labels are translated once per process and kept, so they
// keep the language in effect at first use. Main thread.
namespace voidhaul::screens {

struct DamageReportRow {
    const char* key = nullptr;
    const char* english = nullptr;
    std::int32_t percent = 0;  // 0 sound, 100 fully damaged
};

// Afterburners, Generators, Jump Drive, Maneuvering Jets, Shields, Targeting, Thrusters; the
// optional rows only when fitted.
std::vector<DamageReportRow> damage_report_rows(const FlightState& state);
// Page 1: the title and the damage rows; page 9: "NOT AVAILABLE" and the notice; else none.
std::vector<std::string> mfd_lines_for_page(MfdPage page, const FlightState& state);
// Layout bytes 6 (sound), 7 and 8 (ramp ends) and 9 (over 99) of the first "DMGD" page.
std::uint8_t mfd_damage_row_colour(std::span<const cockpit::SoftwarePage> pages, std::int32_t percent);

const std::string& mfd_guns_prefix();
const std::string& mfd_weapons_prefix();

// Whether gun or launcher hardpoint h belongs to the seat (-1 the pilot, n turret seat n).
bool gun_hardpoint_in_seat(const sim::PlayerHardpointLayout& layout, std::int32_t hardpoint, std::int32_t seat);
bool launcher_hardpoint_in_seat(const sim::PlayerHardpointLayout& layout, std::int32_t hardpoint,
                                std::int32_t seat);

// The gun line and the ordnance line, without their prefixes; the gun line fits max_width
// pixels of the MFD font after "G: ".
std::pair<std::string, std::string> weapons_readout_lines(const FlightState& state, const FlightPlayerRefs& player,
                                                          const FlightRenderRefs& render, std::int32_t seat,
                                                          std::int32_t max_width);

// The ship's own name, else the identified hull's display name, else "Unknown".
std::string target_readout_name(const sim::NpcShip& ship, const EncounterHullGpu* hull);

}  // namespace voidhaul::screens
