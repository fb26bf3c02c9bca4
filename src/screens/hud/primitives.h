#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/assets/cockpit.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/cockpit/cover_edge.h"
#include "screens/hud/layout.h"
#include "screens/hud/pictures.h"

// The parts of the generic HUD that change every frame, as prims drawn through the palette
// atlas: corner brackets, shields diagrams, the offscreen arrow and the fuel and energy bars.
namespace voidhaul::screens {

// The live values of one frame.
struct GenericHudFrame {
    bool front_view = false;
    bool turret_view = false;
    float energy = 0;  // percent
    bool show_fuel = false;
    std::int32_t fuel = 0;
    std::int32_t fuel_capacity = 0;
    std::array<float, 4> shields{};
    std::array<std::optional<float>, 4> armour{};
    std::int32_t ticks = 0;
    std::vector<cockpit::GaugeBox> bracket_boxes;
    std::vector<cockpit::GaugeBox> shields_page_boxes;
    std::int32_t opacity_setting = 0;
    std::int32_t brackets_setting = 0;
    HudSpread spread{};
    bool arrow_wanted = false;
    float arrow_tip_x = 0;
    float arrow_tip_y = 0;
    float arrow_dir_x = 0;
    float arrow_dir_y = 0;
};

struct ShieldCoverRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool operator==(const ShieldCoverRect&) const = default;
};

// The four shield segments, then the four armour segments.
struct ShieldsPageGeometry {
    std::array<ShieldGaugeSegment, 8> segments{};
    std::int32_t tick_row = 0;
    std::int32_t centre_x = 0;
    float scale = 1;
};

struct BarSegment {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    bool operator==(const BarSegment&) const = default;
};

struct HudRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    bool operator==(const HudRect&) const = default;
};

std::vector<HudPrim> generic_hud_prims(const GenericHudLayout& layout, const GenericHudFrame& frame);

ShieldsPageGeometry shields_page_geometry(cockpit::GaugeBox box, float scale);
HudRect shields_page_tick(const ShieldsPageGeometry& geometry, std::int32_t index, std::int32_t count);
// The lit part of a segment at a level, cut from the side it drains away from.
ShieldCoverRect shield_segment_lit(const ShieldGaugeSegment& segment, float level);
void append_shields_page_prims(std::vector<HudPrim>& prims, const GenericHudLayout& layout, cockpit::GaugeBox box,
                               float scale, const std::array<float, 4>& shields,
                               const std::array<std::optional<float>, 4>& armour, std::int32_t ticks);

// Segment 0 at the bottom, each next one above it with an empty row between.
std::vector<BarSegment> bar_segments(cockpit::GaugeBox box, std::int32_t count);
void bar(std::vector<HudPrim>& prims, cockpit::GaugeBox box, std::int32_t count, std::int32_t lit,
         const std::vector<std::uint8_t>& colour_run);
std::int32_t fuel_lit_segments(std::int32_t fuel, std::int32_t count, std::int32_t capacity);
std::int32_t energy_lit_segments(float percent, std::int32_t count);

// A filled arrowhead five rows deep with its tip at the point, pointing along the direction.
void append_offscreen_arrow_prims(std::vector<HudPrim>& prims, float tip_x, float tip_y, float dir_x, float dir_y,
                                  unsigned char colour);
// A prim of the rounded rectangle at opacity 100, unless it has no width or height.
void add_rect(std::vector<HudPrim>& prims, const ShieldCoverRect& rect, unsigned char colour);

}  // namespace voidhaul::screens
