#pragma once

#include <string>
#include <vector>

namespace voidhaul::ui {

// The comm menu as the control wheel shows it.
struct WheelCommMenu {
    bool open = false;
    bool can_open = false;
    bool second_stage = false;
    std::string title;
    std::vector<std::string> rows;

    bool operator==(const WheelCommMenu&) const = default;
};

}  // namespace voidhaul::ui
