#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/gpu/gpu.h"
#include "render/rgba_image.h"
#include "render/scene_draw.h"

// The pictures drawn over every screen (title and options highlights, the title fade, the
// joystick calibration screen, click-region outlines, the pointers) and the application state
// the overlays read beside them. The art is uploaded at start-up and only read while drawing.
namespace voidhaul::screens {

inline constexpr std::size_t kTitleMenuEntries = 4;
inline constexpr std::size_t kTitleFadeLevels = 64;  // level 0 to 63
inline constexpr std::size_t kOptionsRows = 10;
inline constexpr std::size_t kJoystickCalibrationItems = 9;

// The title menu's highlight items, one per entry.
struct TitleHighlightArt {
    std::array<GpuDrawItem, kTitleMenuEntries> items{};
    bool loaded = false;
};

// The default pointer's pictures (empty when absent) and its hot spot in pixels from the
// normal picture's top-left corner; the pointer is drawn at the normal picture's size.
struct CursorAsset {
    render::RgbaImage normal;
    render::RgbaImage hover;
    std::int32_t hotspot_x = 0;
    std::int32_t hotspot_y = 0;
    bool loaded = false;
};

// Every texture is listed once in `textures`; the owner releases that list. A null texture
// (art that was not found) leaves its element out of the picture.
struct SceneOverlayArt {
    TitleHighlightArt title_highlights;
    gpu::Texture* new_game_cover = nullptr;
    std::array<gpu::Texture*, kTitleFadeLevels> title_fade_textures{};
    // Two items a row, the lit form second.
    std::array<GpuDrawItem, 2 * kOptionsRows> options_highlights{};
    // Items 0 and 8 always show; 1 to 7 are the prompts.
    std::array<GpuDrawItem, kJoystickCalibrationItems> joystick_calibration_items{};
    gpu::Texture* hold_bar_fill = nullptr;
    gpu::Texture* hold_bar_back = nullptr;
    float hold_bar_y = 0;  // canvas row
    std::vector<GpuDrawItem> joystick_calibration_texts;
    gpu::Texture* region_outline_texture = nullptr;
    CursorAsset cursor;
    gpu::Texture* cursor_texture = nullptr;
    gpu::Texture* free_cursor_texture = nullptr;  // away from click regions
    std::int32_t free_cursor_width = 0;
    std::int32_t free_cursor_height = 0;
    gpu::Texture* nav_cursor_texture = nullptr;  // on the nav map
    std::int32_t nav_cursor_width = 0;
    std::int32_t nav_cursor_height = 0;
    std::vector<gpu::Texture*> textures;
};

// A fade of the title picture in from black over `ticks` stock ticks from `start_ns` (game
// clock).
struct TitleFade {
    bool active = false;
    std::uint64_t start_ns = 0;
    std::int32_t ticks = 0;
};

// What the overlays read of the application beyond the art.
struct SceneOverlayState {
    TitleFade title_fade;
    bool show_click_regions = false;  // outline every click region of the current screen
    std::vector<GpuDrawItem> pointer_label_items;  // the pointer handling's second label
};

}  // namespace voidhaul::screens
