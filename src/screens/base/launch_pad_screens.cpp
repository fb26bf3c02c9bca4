#include "screens/base/launch_pad_screens.h"

namespace voidhaul::screens {

GpuScreen launch_pad_screen(std::int32_t flight_screen) {
    ClickRegion launch;
    launch.x = kLaunchPadRect[0];
    launch.y = kLaunchPadRect[1];
    launch.width = kLaunchPadRect[2];
    launch.height = kLaunchPadRect[3];
    launch.action = kSceneLaunchAction;
    launch.parameter = flight_screen;
    launch.label = "Launch";
    GpuScreen screen;
    screen.regions.push_back(launch);
    return screen;
}

}  // namespace voidhaul::screens
