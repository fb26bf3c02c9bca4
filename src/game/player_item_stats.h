#pragma once

#include <optional>

namespace voidhaul::game {

// Item figures that may replace the stock ones; an absent value means the stock figure.
struct PlayerItemStats {
    std::optional<float> speed_enhancer_factor;
    std::optional<float> thrust_enhancer_factor;
    std::optional<float> afterburner_speed_factor;  // on the hull's afterburner speed (stock 1)
    // On the hull's acceleration while the burner is lit (its afterburner_accel, else its
    // accel; stock 1).
    std::optional<float> afterburner_accel_factor;
};

}  // namespace voidhaul::game
