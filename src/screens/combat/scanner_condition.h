#pragma once

#include <cstdint>
#include <vector>

#include "formats/assets/cockpit_views.h"
#include "screens/flight/state.h"
#include "screens/mfd/page.h"
#include "sim/world/flight_world.h"

// The damaged scanner's static, the identification of the current target and the view-object
// camera's field of view. Static and identification run on the scanner tick, at most 8 ticks
// a frame; their rolls come from the shared 15-bit draw. Main thread.
namespace voidhaul::screens {

inline constexpr float kScannerTicksPerSecond = 20.3285f;
inline constexpr std::int32_t kScannerTicksPerFrame = 8;

// One roll when the scanner is damaged; none fitted never works.
bool scanner_works_now(const FlightState& state);
void flight_tick_scanner_condition(FlightState& state, float frame_time);
// A working scanner names the target with a chance of identify_chance / 3200 a tick.
void flight_tick_target_identification(FlightState& state, sim::World& world, std::uint8_t identify_chance,
                                       float frame_time);
// The static covers the target and view-object pages only.
bool flight_mfd_scanner_static(MfdPage page, const FlightState& state);
// In 1/256 degree: the first "CAMS" page whose layout opens with 1-89 degrees, else 30.
std::int32_t view_object_fov_88(const std::vector<cockpit::SoftwarePage>& pages);

}  // namespace voidhaul::screens
