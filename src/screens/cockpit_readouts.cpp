#include "screens/cockpit_readouts.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::screens {

SpeedReadoutLine speed_readout_line(std::string_view label, int speed, bool show_words, float x, const Font& font,
                                    bool number_at_point) {
    const std::string number = std::to_string(speed);
    if (show_words) return {std::string(label) + number, x};
    if (number_at_point) return {number, x};
    return {number, measure_text(label, font, x, 0, -1.0f)};
}

int shield_number_value(const sim::ShieldArmourState& state, std::size_t facing) {
    if (facing > 3 || !(state.shield[facing] > 0.0f)) return 0;
    return static_cast<int>(std::floor(state.shield[facing]));
}

int shield_number_percent(const sim::ShieldArmourState& state, std::size_t facing, bool full_known) {
    if (facing > 3 || !full_known) return 0;
    const float charge = state.shield[facing];
    const float full = state.shield_capacity[facing];
    if (!(full > 0.0f) || !(charge > 0.0f)) return 0;
    if (charge >= full) return 100;
    // A nearly empty facing reads 1 and a nearly full one 99 until it is full.
    const double m = std::nearbyint(static_cast<double>(charge) * 100.0 / full);
    return static_cast<int>(std::clamp(m, 1.0, 99.0));
}

}  // namespace voidhaul::screens
