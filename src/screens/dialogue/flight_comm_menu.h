#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/assets/voc.h"
#include "screens/dialogue/comm_menu.h"
#include "screens/flight/state.h"
#include "ui/wheel_comm_menu.h"

namespace voidhaul::sim {
class NpcRelations;
struct NpcShip;
struct World;
}  // namespace voidhaul::sim

// The communications page (page kind 4): opening, keeping and answering the comm menu held in
// the flight state. Main thread.
namespace voidhaul::screens {

struct CommMenuRefs {
    const sim::World* world = nullptr;
    const sim::comms::CommData* comm_data = nullptr;
    const sim::NpcRelations* relations = nullptr;  // the single-player relations
    // The star system's body names by id; a base contact is named from them.
    const std::map<std::int32_t, std::string>* body_names = nullptr;
    const std::map<std::int32_t, std::string>* body_names_2 = nullptr;
    const voc::Sample* menu_sound = nullptr;
    // The piracy rules' answer for a cargo demand on the ship: true when it may be made now.
    // Empty: no demand is offered.
    std::function<bool(const sim::NpcShip&)> demand_allowed;
};

// The page's activate: a fresh menu, straight in stage 1 when there is a single choice. False
// without a player ship or with nobody to talk to.
bool comm_menu_page_activate(FlightState& state, const CommMenuRefs& refs);
// Drops what went away (falling back to stage 0 when the choice did) and refreshes the rows.
// False once a choice was taken.
bool comm_menu_page_tick(FlightState& state, const CommMenuRefs& refs);
// A page that closed after a choice stays out of the MFD history.
bool comm_menu_page_finished(const FlightState& state);

// A menu choice by 0-based row position: the menu sound when taken, null when the position
// chose nothing.
const voc::Sample* flight_comm_menu_entry(FlightState& state, int position, const CommMenuRefs& refs);
// True while an MFD of the current view group shows the comm page.
bool flight_comm_menu_owns_digits(const FlightState& state);

// The rows of the current stage, without numbers and without "Never mind".
std::vector<std::string> comm_menu_row_texts(const CommMenuState& menu);
// The rows as the MFD shows them: numbered, "Never mind" last.
std::vector<std::string> comm_menu_rows(const CommMenuState& menu);
ui::WheelCommMenu flight_comm_wheel_view(const FlightState& state, const CommMenuRefs& refs);

}  // namespace voidhaul::screens
