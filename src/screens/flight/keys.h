#pragma once

#include <array>
#include <functional>
#include <string>

#include "input/input_actions.h"
#include "platform/sdl/events.h"
#include "platform/sdl/window.h"
#include "screens/flight/state.h"
#include "sim/ship/shield_armour.h"
#include "sim/world/flight_world.h"

// The flight screen's handler of one key press: targeting, weapon and gun selection, views,
// shield power, throttle steps, pause and the MFD page, cycle, comm and cargo digits. Keys
// are matched as input actions. Main thread, during event handling.
namespace voidhaul::screens {

namespace mfd {

struct PageKeyAction {
    input::ActionId action;
    std::uint32_t letter;  // the stock MFD page letter the action stands for
};

inline constexpr std::array<PageKeyAction, 11> kPageKeyActions{{
    {input::ActionId::MfdPageComm, 'c'},
    {input::ActionId::CycleGuns, 'g'},
    {input::ActionId::MfdPageWeapons, 'g'},
    {input::ActionId::CycleOrdnance, 'w'},
    {input::ActionId::CycleOrdnanceBack, 'w'},
    {input::ActionId::MfdPageDamage, 'r'},
    {input::ActionId::MfdPageCargo, 'm'},
    {input::ActionId::MfdPageDestination, 'd'},
    {input::ActionId::Autopilot, 'a'},
    {input::ActionId::MfdPageTarget, 'e'},
    {input::ActionId::MfdPageViewObject, 'v'},
}};

}  // namespace mfd

// What the key handler asks of the comm page and the cockpit choice, which live with their
// own code; an empty slot does nothing (a missing comm page never owns
// the digits).
struct FlightKeyHooks {
    std::function<bool(const FlightState&)> comm_menu_owns_digits;
    std::function<const voc::Sample*(FlightState&, int entry, const FlightRenderRefs&)> comm_menu_entry;
    // The window's mouse grab: on hides the cursor and warps the pointer to the point given
    // as window fractions; off shows the cursor again.
    std::function<void(bool on, float x_fraction, float y_fraction)> set_mouse_grab;
};

// Process-wide; the application fills it once.
FlightKeyHooks& flight_key_hooks();

inline constexpr float kCockpitPlaqueSeconds = 3.0f;

// ShieldsUp or ShieldsDown on the shields' power level; logs a change.
void flight_step_shield_level(sim::ShieldArmourState& shields, bool up);

// The sound to play for the press, or null.
const voc::Sample* flight_handle_key(const platform::sdl::Event& event, FlightState& state,
                                     const FlightPlayerRefs& player, const FlightRenderRefs& render,
                                     const sim::World& world);

// Lets the mouse go when flight holds it.
void flight_release_mouse_grab(FlightState& state);

// What the mouse-grab hook does with the game window: grab, hide the cursor and warp the
// pointer to the point given as window fractions; or let go and show the cursor. Nothing
// without a window.
void flight_window_mouse_grab(platform::sdl::Window* window, bool on, float x_fraction, float y_fraction);

}  // namespace voidhaul::screens
