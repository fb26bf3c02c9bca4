#include "screens/launch_pad_screens.h"

namespace voidhaul::screens {

GpuScreen launch_pad_screen(std::int32_t flight_screen) {
    GpuScreen screen;
    ClickRegion launch = kLaunchPadRegion;
    launch.parameter = flight_screen;
    screen.regions.push_back(launch);
    return screen;
}

}  // namespace voidhaul::screens
