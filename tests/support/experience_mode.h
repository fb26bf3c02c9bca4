#pragma once

#include "input/graphics_settings.h"

namespace voidhaul::test {

// Sets the experience mode for the guard's life (0 Classic).
class ExperienceMode {
public:
    explicit ExperienceMode(int mode) : saved_(g_iExperienceMode) { g_iExperienceMode = mode; }
    ~ExperienceMode() { g_iExperienceMode = saved_; }
    ExperienceMode(const ExperienceMode&) = delete;
    ExperienceMode& operator=(const ExperienceMode&) = delete;

private:
    int saved_;
};

}  // namespace voidhaul::test
