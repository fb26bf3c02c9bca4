#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/draw_rules.h"
#include "app/frame/geometry.h"
#include "app/frame/pointer_rules.h"
#include "app/frame/scene_animation.h"
#include "app/frame/screen_update_rules.h"
#include "render/gpu_screen.h"
#include "render/mesh_renderer.h"

// What the phases after the acquire keep from frame to frame.
namespace voidhaul::app {

// The canvas-pixel tracker of key and stick pointer moves.
struct PointerTracker {
    bool on = false;
    bool pixel_valid = false;
    std::int32_t pixel_x = 0;
    std::int32_t pixel_y = 0;
    float viewport_x = 0, viewport_y = 0, viewport_width = 0, viewport_height = 0;
    float warped_x = 0, warped_y = 0;
};

struct KeyCursorState {
    KeyCursorClock clock;
    bool active = false;
    bool released_since_active = false;
    bool left_down = false;
    bool right_down = false;
};

// The draw settings that have no settings key yet keep these defaults.
struct DrawSettings {
    bool image_adjustments = false;
    std::int32_t ship_meshes = 0;  // "ShipMeshes": 0 Off, 1 On, 2 Box
    std::int32_t mesh_filter = 1;  // "MeshFilter"
    bool mouse_relative_warp = false;  // "MouseRelativeWarp": warp the pointer instead of relative mode
};

// The base widgets whose entry is a one-frame event.
enum WidgetIndex : std::size_t { kDealerWidget, kExchangeWidget, kMerchantsWidget, kMercenariesWidget, kTerminalWidget, kBoothWidget, kWidgetCount };

struct FramePhaseState {
    GeometryDebounce geometry;
    std::array<WidgetEntry, kWidgetCount> widgets;
    TitleTimer title_timer;
    CommodityMarket market;
    std::uint64_t exchange_entered_ns = 0;
    SceneAnimationClock scene_clock;
    std::string hover_label;  // the state key of the scene sprites
    std::vector<screens::GpuDrawItem> hover_label_items;
    PointerTracker tracker;
    KeyCursorState key_cursor;
    JoystickCursorState joystick_cursor;
    std::int32_t cursor_controller = -1;  // the stick's controller, for the key cursor's clicks
    MouseLookControl mouse_look;
    bool cursor_shown = true;
    // The game's own pointer picture, drawn over the scene while mouse flight holds the grab;
    // none until start-up loads one, and the system cursor stays on over the menus.
    std::optional<screens::GpuDrawItem> pointer_picture;
    screens::GpuDrawItem pointer_item;  // the picture placed for this frame
    // The pressed items of this frame's pointer phase (-1 none): the title screen's bottom
    // buttons and the options screen's areas.
    std::int32_t pressed_title = -1;
    std::int32_t pressed_options = -1;
    FpsWindow fps;
    render::MeshRenderer* mesh_renderer = nullptr;  // made on first need, released at shutdown
    bool mesh_renderer_failed = false;              // never retried
    bool first_frame_presented = false;
    ScreenEntryNote screen_entry;  // written by the after-flight step
    std::int32_t logged_entry_screen = kNoScreen;
    DrawSettings draw_settings;
};

}  // namespace voidhaul::app
