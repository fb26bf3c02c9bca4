#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/cpu_draw_item.h"

// A screen composed on the CPU, before upload: its background pictures, click regions and
// animated sprites. Plain records.
namespace voidhaul::screens {

// A clickable rectangle of a screen (canvas units) and the action it triggers.
struct ClickRegion {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t action = 0;
    // What a click hands on, the hover texts and whether the region takes clicks now.
    std::int32_t parameter = 0;
    std::string label;
    std::string caption;  // empty when none
    bool active = true;
    // A quadrilateral region tests its corners (top-left, top-right, bottom-left,
    // bottom-right, canvas x and y) instead of the rectangle.
    bool quad = false;
    std::array<std::array<std::int16_t, 2>, 4> corners{};
    // Regions of a stock scene: the link they follow (empty: none) and whether it leads back,
    // the record's number, its story number (the shape number, else the record number) and
    // its place in the scene's record list; -1 where a region has no scene record.
    std::string link_name;
    bool back = false;
    std::int32_t sprite_number = -1;
    std::int32_t story_number = -1;
    std::int32_t stock_region_index = -1;
};

// kind is the animation mode (0 loop, 1 hold, 2 random, 3 random hidden, 4 sprite, 5
// click-to-play); values are the frame count, the parameter (hold passes or start chance per
// thousand) and the hover range (first, last).
struct AnimatedSprite {
    std::string name;
    std::vector<render::CpuDrawItem> frames;
    std::uint8_t kind = 0;
    std::array<std::uint16_t, 4> values{};  // values[0] is the frame count
    std::vector<std::uint16_t> sequence;    // frame indexes in play order
    std::array<std::uint8_t, 3> flags{};
    // The record's shape number (0 for a background animation), whether it was built from a
    // scene record, the PAK top index of a background animation (-1 for a record sprite).
    std::uint8_t sprite_number = 0;
    bool stock_sprite = false;
    std::int32_t layer_top_index = -1;
    bool visible = true;
};

struct CpuScreen {
    std::vector<render::CpuDrawItem> items;
    std::vector<ClickRegion> regions;
    std::vector<AnimatedSprite> sprites;
};

}  // namespace voidhaul::screens
