#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/cockpit.h"
#include "screens/flight/state.h"

// The chase HUD's two texts: the weapons readout ("G: " and "W: " lines at the layout's pen
// position) and the target line (name, two blanks, whole metres), laid out from the origin for
// the chase HUD drawing to place. Main thread, inside the flight frame update.
namespace voidhaul::screens {

// What the flown cockpit's generic HUD layout says of its chase HUD.
struct ChaseHudTextLayout {
    bool chase_hud = false;
    bool chase_weapons_text = false;
    bool chase_target_text = false;
    std::array<std::int32_t, 2> chase_weapons_at{};  // pen position of the readout
    cockpit::GaugeBox weapons_box;                   // its width limits the gun line
};

struct ChaseHudTextLine {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const ChaseHudTextLine&) const = default;
};

struct ChaseHudTexts {
    std::vector<ChaseHudTextLine> weapons;  // none, or the gun line and the ordnance line
    std::optional<ChaseHudTextLine> target;
};

// The texts and pen positions; none without a chase HUD layout (null layout), a world or a
// player object. The readout needs the MFD font for its line height and width limit.
ChaseHudTexts chase_hud_texts(const FlightState& state, const FlightPlayerRefs& player,
                              const FlightRenderRefs& render, const ChaseHudTextLayout* layout);

// Rewrites FlightState::chase_weapons_text and chase_target_text with cached glyph items.
void rebuild_chase_hud_text(FlightState& state, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                            const ChaseHudTextLayout* layout);

}  // namespace voidhaul::screens
