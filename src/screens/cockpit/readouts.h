#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/assets/pal.h"
#include "render/cpu_screen.h"
#include "render/text_layout.h"
#include "screens/cockpit/hull_assets.h"
#include "sim/ship/shield_armour.h"

// The texts a cockpit writes onto its own picture.
namespace voidhaul::screens {

struct SpeedReadoutLine {
    std::string text;
    float x = 0.0f;
};

// With words: the label and the number from x. Without: the number alone, at x when it is
// drawn at the label point, else where the label would have ended.
SpeedReadoutLine speed_readout_line(std::string_view label, int speed, bool show_words, float x, const Font& font,
                                    bool number_at_point);

// A facing's shield charge rounded down; 0 for a facing above 3 or no charge.
int shield_number_value(const sim::ShieldArmourState& state, std::size_t facing);
// A facing's charge in percent of its full charge: 100 only when full, else 1 to 99; 0 for
// no charge, no full charge or full charges not known.
int shield_number_percent(const sim::ShieldArmourState& state, std::size_t facing, bool full_known);

struct ShieldNumberLine {
    std::uint64_t facing = 0;
    std::string text;
    float x = 0.0f;  // where the text starts
    float y = 0.0f;

    bool operator==(const ShieldNumberLine&) const = default;
};

// One line per facing 0 to 3 that has a point in the cockpit, raw or percent as it asks.
std::vector<ShieldNumberLine> shield_number_lines(const CockpitHullAssets& cockpit, const sim::ShieldArmourState& state,
                                                  bool full_known);
// The lines' glyphs as pictures, every opaque pixel in the colour when one is given.
void append_shield_numbers(CpuScreen& screen, const std::vector<ShieldNumberLine>& lines,
                           const std::optional<std::uint8_t>& colour, const Font& font, const pal::Palette& palette);

}  // namespace voidhaul::screens
