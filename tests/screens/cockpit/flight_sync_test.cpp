#include "screens/cockpit/flight_sync.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

TEST(FlightCockpitSync, TakesTheWantedSlotAndClearsWhatTheOldOneKept) {
    struct Case {
        const char* name;
        std::uint64_t current;
        bool forced;
        std::int32_t camera_mode;
        bool changed;
        std::uint64_t slot;
    };
    const Case cases[] = {
        {"generic HUD on", 0, false, 0, true, 5},
        {"third person takes the chase twin", 5, false, kThirdPersonCameraMode, true, 9},
        {"already there", 5, false, 0, false, 5},
        {"forced to the own cockpit", 9, true, kThirdPersonCameraMode, true, 0},
        {"chase camera is not the third person", 0, false, 1, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightState flight;
        flight.cockpit_choice = {0, 5, true, 9};
        flight.cockpit_index = c.current;
        flight.external_camera.mode = c.camera_mode;
        flight.cockpit_plaque_text = "kept";
        flight.itts_red_hold = 0.4f;
        EXPECT_EQ(flight_sync_cockpit_index(flight, c.forced), c.changed);
        EXPECT_EQ(flight.cockpit_index, c.slot);
        EXPECT_EQ(flight.cockpit_plaque_text, c.changed ? "" : "kept");
        EXPECT_EQ(flight.itts_red_hold, c.changed ? 0.0f : 0.4f);
    }
}

}  // namespace
}  // namespace voidhaul::screens
