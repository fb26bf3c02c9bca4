#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/tables/aids.h"
#include "sim/comms/contacts.h"

// The in-flight comm menu of the communications page. Stage 0 lists whom to talk to (the wing,
// nearby ships and bases, a human pilot, the refuel tender); stage 1 the rows of the chosen
// one. A fresh value is stage 0 with nothing offered.
namespace voidhaul::screens {

struct CommMenuState {
    std::int32_t stage = 0;  // 0 whom to talk to, 1 the chosen one's rows
    std::vector<sim::comms::CommContact> contacts;
    std::int32_t selected_contact = -1;
    bool closing = false;  // a choice was taken: the page ends at its next tick, unremembered
    std::vector<std::string> contact_rows;
    std::vector<aids::DialogueLine> lines;
    bool wing_available = false;
    bool wing_chosen = false;
    std::vector<std::string> wing_rows;
    bool demand_shown = false;
    std::string demand_text;
    bool refuel_available = false;
    bool refuel_chosen = false;
    bool pilot_available = false;
    bool pilot_chosen = false;
    std::uint32_t pilot_id = 0;
    std::string pilot_callsign;
};

}  // namespace voidhaul::screens
