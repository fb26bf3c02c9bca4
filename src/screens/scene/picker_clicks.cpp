#include "audio/sound_effects.h"
#include "input/graphics_settings.h"
#include "screens/base/widget_clicks.h"
#include "screens/scene/click_region_hit.h"
#include "screens/contexts.h"

namespace voidhaul::screens {
namespace {

constexpr std::uint8_t kRightButton = 3;
constexpr std::int32_t kCommodityBulkAction = 13;

void cancel_picker(const SceneClickContext& context) {
    VendorWidgetState& vendor = context.vendor;
    vendor.hardpoint_picker_open = false;
    vendor.hardpoint_picker_pending = false;
    vendor.hardpoint_picker_target = -1;
    vendor.hardpoint_picker_hotspots.clear();
    vendor.hardpoint_picker_labels.clear();
    vendor.hover_text.clear();
    rebuild_hover_label(context.device, vendor.hover_label_items, vendor.hover_label_textures, vendor.hover_text,
                        context.hover_font, context.hover_palette, true, 189.0f);
    vendor.message_line = kVendorMsgTransactionAborted();
    const VendorRenderRefs render = context.vendor_render_refs();
    const VendorPlayerRefs player = context.vendor_player_refs();
    vendor_rebuild(vendor, context.vendor_items, player, render);
}

const GpuScreen* screen_at(const std::vector<GpuScreen>& screens, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= screens.size()) return nullptr;
    return &screens[static_cast<std::size_t>(index)];
}

}  // namespace

void handle_hardpoint_picker_click_event(const SceneClickContext& context, const platform::sdl::Event& event) {
    if (g_iExperienceMode != 0 && event.mouse.button == kRightButton) {
        cancel_picker(context);
        return;
    }
    const std::optional<ScenePoint> point = window_to_canvas(context.viewport, event.mouse.x, event.mouse.y);
    if (!point) return;
    if (point->x <= 319.0f && point->y >= 175.0f && point->y <= 199.0f) {
        cancel_picker(context);
        return;
    }
    for (const VendorPickerHotspot& spot : context.vendor.hardpoint_picker_hotspots) {
        if (point->x < spot.x || point->x > spot.x + spot.width || point->y < spot.y || point->y > spot.y + spot.height)
            continue;
        const VendorRenderRefs render = context.vendor_render_refs();
        const VendorPlayerRefs player = context.vendor_player_refs();
        vendor_commit_placement(spot.hardpoint, context.vendor, context.vendor_items, player, render);
        return;
    }
}

void handle_commodity_right_click_event(const SceneClickContext& context, const platform::sdl::Event& event) {
    if (context.pending_sprite_click.pending || context.merchant_monitor_fading()) return;
    const std::optional<ScenePoint> point = window_to_canvas(context.viewport, event.mouse.x, event.mouse.y);
    if (!point) return;
    const GpuScreen* screen = screen_at(context.screens, context.current_screen);
    if (screen == nullptr) return;
    for (const ClickRegion& region : screen->regions) {
        if (region.action != kCommodityBulkAction || !region_contains(region, point->x, point->y)) continue;
        const CommodityRenderRefs render = context.commodity_render_refs();
        const CommodityPlayerRefs player = context.commodity_player_refs();
        commodity_select_item_bulk(context.commodity, context.commodities, player, render);
        return;
    }
}

void handle_navmap_right_click_event(const SceneClickContext& context, const platform::sdl::Event& event) {
    const std::optional<ScenePoint> point = window_to_canvas(context.viewport, event.mouse.x, event.mouse.y);
    if (!point) return;
    const navmap::Rect& map = context.navmap_data.main_window;
    if (point->x < map.left || point->x > map.right || point->y < map.top || point->y > map.bottom) return;
    if (context.navmap_screen < 0 || static_cast<std::size_t>(context.navmap_screen) >= context.screens.size()) return;
    audio::play_sfx(context.navmap_click_sound);
    const NavRenderRefs render = context.nav_render_refs();
    const NavPlayerRefs player = context.nav_player_refs();
    navmap_handle_shift_click(context.navmap, context.screens[static_cast<std::size_t>(context.navmap_screen)],
                              context.navmap_data, context.systems, context.universe, context.quadrants, player,
                              render);
}

}  // namespace voidhaul::screens
