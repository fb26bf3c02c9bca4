#include "screens/cockpit/readouts.h"

#include <algorithm>
#include <cmath>

#include "render/cpu_image.h"
#include "screens/hud/pictures.h"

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

std::vector<ShieldNumberLine> shield_number_lines(const CockpitHullAssets& cockpit, const sim::ShieldArmourState& state,
                                                  bool full_known) {
    std::vector<ShieldNumberLine> lines;
    for (std::size_t facing = 0; facing < 4; ++facing) {
        const auto& point = cockpit.shield_number_points[facing];
        if (!point) continue;
        const int number = cockpit.shield_number_unit_raw ? shield_number_value(state, facing)
                                                          : shield_number_percent(state, facing, full_known);
        lines.push_back({facing, std::to_string(number), static_cast<float>(point->x), point->y + 3.0f});
    }
    return lines;
}

void append_shield_numbers(CpuScreen& screen, const std::vector<ShieldNumberLine>& lines,
                           const std::optional<std::uint8_t>& colour, const Font& font, const pal::Palette& palette) {
    std::vector<GlyphPlacement> glyphs;
    for (const ShieldNumberLine& line : lines) {
        glyphs.clear();
        layout_text(glyphs, line.text, font, line.x, line.y, 0, -1.0f);
        for (const GlyphPlacement& g : glyphs) {
            render::RgbaImage image = render::image_to_rgba(font[g.glyph], palette);
            render::CpuDrawItem item;
            if (colour) {
                item = tint_crosshair(std::move(image), *colour, palette);
            } else {
                item.image = std::move(image);
            }
            item.x = g.x;
            item.y = g.y;
            screen.items.push_back(std::move(item));
        }
    }
}

}  // namespace voidhaul::screens
