#pragma once

#include "input/game_settings.h"
#include "input/graphics_settings.h"

namespace voidhaul::screens::testing {

// The experience mode and HailToLand for one test, restored afterwards.
struct HailSettings {
    int mode = g_iExperienceMode;
    bool hail = g_bHailToLand;
    HailSettings(int m, bool h) {
        g_iExperienceMode = m;
        g_bHailToLand = h;
    }
    ~HailSettings() {
        g_iExperienceMode = mode;
        g_bHailToLand = hail;
    }
    HailSettings(const HailSettings&) = delete;
    HailSettings& operator=(const HailSettings&) = delete;
};

}  // namespace voidhaul::screens::testing
