#include "screens/scene/overlays.h"

#include <cmath>
#include <cstddef>

#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/logging/log_gates.h"
#include "screens/scene/click_region_hit.h"
#include "screens/front/screens.h"

namespace voidhaul::screens {

namespace {

constexpr double kStockTicksPerSecond = 70.086;
constexpr std::int32_t kTopFadeLevel = 63;
constexpr float kHoldBarShownAfter = 0.2f;  // seconds
constexpr float kHoldBarX = 100.0f;
constexpr float kHoldBarWidth = 120.0f;
constexpr float kHoldBarHeight = 3.0f;
constexpr std::size_t kCalibrationLastItem = 8;
constexpr std::int32_t kTitleScreen = 0;

// A rectangle of the 320 by 200 picture as fractions of the whole canvas, straight to the
// quad renderer.
void draw_canvas_rect(const SceneDraw& draw, gpu::Texture* texture, float x, float y, float width, float height) {
    if (!texture) return;
    const float canvas = static_cast<float>(draw.canvas_width);
    const float left = static_cast<float>(draw.side_margin);
    draw_fraction_quad(draw, texture, (x + left) / canvas, y / 200.0f, width / canvas, height / 200.0f);
}

// Art that was not loaded has no texture and draws nothing.
void draw_loaded(const SceneDraw& draw, const GpuDrawItem& item) {
    if (item.texture) draw_item(draw, item);
}

void draw_items(const SceneDraw& draw, const std::vector<GpuDrawItem>& items) {
    for (const GpuDrawItem& item : items) draw_loaded(draw, item);
}

bool on_screen(const SceneDrawContext& c, std::int32_t screen) { return screen >= 0 && c.current_screen == screen; }

bool options_row_lit(std::int32_t row, std::int32_t hovered) {
    if (row == hovered) return true;
    switch (row) {
        case 0: return g_bCheatUnlimitedAmmo;
        case 2: return g_bCheatInvulnerable;
        case 3: return g_bOptionsMusicOn;
        case 4: return g_bOptionsSoundFxOn;
        default: return row >= 5 && g_iOptionsInputDevice + 5 == row;
    }
}

// Four edges two canvas pixels thick, whatever the window size.
void draw_region_outline(const SceneDraw& draw, gpu::Texture* texture, const ClickRegion& region) {
    const float u = static_cast<float>(draw.canvas_width);
    const float l = static_cast<float>(draw.side_margin);
    const float x0 = static_cast<float>(region.x);
    const float y0 = static_cast<float>(region.y);
    const float x1 = x0 + static_cast<float>(region.width);
    const float y1 = y0 + static_cast<float>(region.height);
    const float left = (x0 + l) / u;
    const float right = (l + x1) / u;
    const float top = y0 / 200.0f;
    const float edge = 2.0f / u;
    const float side_height = (y1 - y0) / 200.0f;
    draw_fraction_quad(draw, texture, left, top, right - left, 0.01f);
    draw_fraction_quad(draw, texture, left, y1 / 200.0f - 0.01f, right - left, 0.01f);
    draw_fraction_quad(draw, texture, left, top, edge, side_height);
    draw_fraction_quad(draw, texture, right - edge, top, edge, side_height);
}

struct PointerPicture {
    gpu::Texture* texture = nullptr;
    float width = 0;
    float height = 0;
    float hotspot_x = 0;
    float hotspot_y = 0;
};

PointerPicture centred(gpu::Texture* texture, float width, float height) {
    return {texture, width, height, width / 2.0f, height / 2.0f};
}

// The item the dealer's picker holds for placing, when its picture is loaded.
const GpuDrawItem* held_dealer_item(const SceneDrawContext& c) {
    if (!c.vendor_widget.hardpoint_picker_open || !c.vendor_widget_art) return nullptr;
    const std::int32_t row = c.vendor_widget.hardpoint_picker_target;
    const auto& pictures = c.vendor_widget_art->row_pictures;
    if (row < 0 || static_cast<std::size_t>(row) >= pictures.size()) return nullptr;
    const std::optional<GpuDrawItem>& picture = pictures[static_cast<std::size_t>(row)];
    return picture && picture->texture ? &*picture : nullptr;
}

PointerPicture pointer_picture(const SceneDrawContext& c, float x, float y) {
    const SceneOverlayArt& art = c.overlay_art;
    const PointerPicture standard{art.cursor_texture, static_cast<float>(art.cursor.normal.width),
                                  static_cast<float>(art.cursor.normal.height),
                                  static_cast<float>(art.cursor.hotspot_x), static_cast<float>(art.cursor.hotspot_y)};
    if (c.conversation_active) return standard;
    if (on_screen(c, c.navmap_screen) && art.nav_cursor_texture)
        return centred(art.nav_cursor_texture, static_cast<float>(art.nav_cursor_width),
                       static_cast<float>(art.nav_cursor_height));
    if (const GpuDrawItem* held = held_dealer_item(c)) return centred(held->texture, held->width / 2, held->height / 2);
    const bool menu_or_flight = c.current_screen == kTitleScreen || on_screen(c, c.options_screen) ||
                                on_screen(c, c.dealer_screen) || on_screen(c, c.flight_screen);
    if (art.free_cursor_texture && !menu_or_flight) {
        const GpuScreen* screen = current_gpu_screen(c);
        const bool over_region =
            !c.bar_midgame.running && screen && hovered_region(screen->regions, x, y, c.region_live) != nullptr;
        if (!over_region)
            return centred(art.free_cursor_texture, static_cast<float>(art.free_cursor_width),
                           static_cast<float>(art.free_cursor_height));
    }
    return standard;
}

}  // namespace

std::int32_t title_fade_level(std::uint64_t elapsed_ns, std::int32_t ticks) {
    if (ticks < 1) return -1;
    const double t_exact = static_cast<double>(elapsed_ns) * kStockTicksPerSecond / 1e9;
    if (t_exact >= static_cast<double>(ticks)) return -1;
    const auto t = static_cast<std::int32_t>(t_exact);
    if (t < 1) return kTopFadeLevel;
    const auto level =
        static_cast<std::int32_t>((1.0f - static_cast<float>(t) / static_cast<float>(ticks)) * 63.0f + 0.5f);
    if (level < 1) return -1;
    return level > kTopFadeLevel ? kTopFadeLevel : level;
}

float hold_bar_fill_width(float held, float needed) {
    const float r = held / needed;
    if (r < 0.0f) return 0.0f;
    if (r > 1.0f) return kHoldBarWidth;
    return std::round(r * kHoldBarWidth);
}

void draw_title_overlays(const SceneDrawContext& c, const SceneDraw& draw) {
    const SceneOverlayArt& art = c.overlay_art;
    const std::int32_t entry = c.hover_index;
    if (entry >= 0 && static_cast<std::size_t>(entry) < art.title_highlights.items.size() && art.title_highlights.loaded)
        draw_loaded(draw, art.title_highlights.items[static_cast<std::size_t>(entry)]);
    if (!c.new_game_available() && art.new_game_cover) draw_canvas_rect(draw, art.new_game_cover, 10, 182, 76, 13);
    if (g_iExperienceMode != 0) draw_items(draw, title_servers_entry().pictures);

    const TitleFade& fade = c.overlays.title_fade;
    if (!fade.active) return;
    const std::int32_t level = title_fade_level(c.now_ns - fade.start_ns, fade.ticks);
    if (level < 0) return;
    draw_canvas_rect(draw, art.title_fade_textures[static_cast<std::size_t>(level)], 0, 0, 320, 200);
}

void draw_options_overlays(const SceneDrawContext& c, const SceneDraw& draw) {
    const SceneOverlayArt& art = c.overlay_art;
    for (std::size_t row = 0; row < kOptionsRows; ++row)
        if (options_row_lit(static_cast<std::int32_t>(row), c.hover_slot))
            draw_loaded(draw, art.options_highlights[2 * row + 1]);
    if (g_iExperienceMode != 0) draw_items(draw, options_settings_link().pictures);
}

void draw_joystick_calibration_screen(const SceneDrawContext& c, const SceneDraw& draw) {
    const SceneOverlayArt& art = c.overlay_art;
    const JoystickCalibration& cal = c.joystick_calibration;
    draw_canvas_rect(draw, c.black_texture, 0, 0, 320, 200);
    draw_loaded(draw, art.joystick_calibration_items[0]);
    draw_loaded(draw, art.joystick_calibration_items[kCalibrationLastItem]);
    // The stick stage (which axis pair) and the phase within it.
    const std::size_t stage = cal.second_axis_pair ? 1 : 0;
    std::size_t prompt = 3 * stage + 1;
    if (cal.step == 1) prompt = 3 * stage + 2;
    else if (cal.step == 2) prompt = 3 * stage + 3;
    else if (cal.step == 3) prompt = 7;
    draw_loaded(draw, art.joystick_calibration_items[prompt]);
    draw_items(draw, art.joystick_calibration_texts);

    if (!cal.pressed || cal.hold_timer < kHoldBarShownAfter || !art.hold_bar_fill || !art.hold_bar_back) return;
    const float y = art.hold_bar_y - 9.0f;
    draw_quad(draw, art.hold_bar_back, kHoldBarX, y, kHoldBarWidth, kHoldBarHeight, 0.0f, {});
    draw_quad(draw, art.hold_bar_fill, kHoldBarX, y, hold_bar_fill_width(cal.hold_timer, cal.hold_limit), kHoldBarHeight,
              0.0f, {});
}

void draw_scene_overlays(const SceneDrawContext& c, const SceneDraw& draw) {
    const SceneOverlayArt& art = c.overlay_art;
    if (c.overlays.show_click_regions && art.region_outline_texture)
        if (const GpuScreen* screen = current_gpu_screen(c))
            for (const ClickRegion& region : screen->regions)
                draw_region_outline(draw, art.region_outline_texture, region);

    draw_items(draw, c.hover_label_items);
    draw_items(draw, c.overlays.pointer_label_items);

    draw_items(draw, c.vendor_widget.hover_label_items);
    if (on_screen(c, c.dealer_screen) && c.hover_label_items.empty())
        draw_items(draw, c.vendor_widget.second_hover_label_items);

    const PlaqueText& plaque = c.pause_plaque.plaque;
    if (g_bPaused && plaque.built && on_screen(c, c.flight_screen)) {
        const auto& frames = c.pause_plaque_art.plaque_textures;
        if (plaque.plaque_index < frames.size() && frames[plaque.plaque_index])
            draw_quad(draw, frames[plaque.plaque_index], plaque.x, plaque.y, plaque.width, plaque.height, 0.0f, {});
        draw_items(draw, plaque.glyph_items);
    }
}

void draw_scene_cursor(const SceneDrawContext& c, const SceneDraw& draw) {
    if (!c.pointer_in_canvas) return;
    const float x = 320.0f * c.pointer_u;
    const float y = 200.0f * c.pointer_v;
    const PointerPicture picture = pointer_picture(c, x, y);
    if (!picture.texture) return;
    const float left = std::floor(x) - std::floor(picture.hotspot_x);
    const float top = std::floor(y) - std::floor(picture.hotspot_y);
    draw_canvas_rect(draw, picture.texture, left, top, picture.width, picture.height);
}

const ClickRegion* hovered_region(const std::vector<ClickRegion>& regions, float x, float y,
                                  const std::function<bool(const ClickRegion&)>& live) {
    for (const ClickRegion& region : regions) {
        if (!region.active || !live(region)) continue;
        if (region_contains(region, x, y)) return &region;
    }
    return nullptr;
}

}  // namespace voidhaul::screens
