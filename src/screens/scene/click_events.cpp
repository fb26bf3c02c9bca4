#include "screens/scene/click_events.h"

#include "audio/sound_effects.h"
#include "formats/assets/cu.h"
#include "input/game_settings.h"
#include "platform/sdl/keyboard.h"
#include "screens/base/widget_clicks.h"
#include "screens/scene/click_actions.h"
#include "screens/scene/click_region_hit.h"
#include "screens/dialogue/comm_portrait_names.h"

namespace voidhaul::screens {
namespace {

constexpr std::uint8_t kClickAnimatedSpriteKind = 5;

GpuScreen* screen_at(const SceneClickContext& context, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= context.screens.size()) return nullptr;
    return &context.screens[static_cast<std::size_t>(index)];
}

bool region_skipped(const SceneClickContext& context, const ClickRegion& region, bool ctrl) {
    if (!region.active && !ctrl) return true;
    const std::int32_t screen = context.current_screen;
    if (region.action == kGuildActivationAction) {
        if (screen == context.merchants_board_screen && guild_board_selected_slot_holds_offer(context.merchants_board))
            return true;
        if (screen == context.mercenaries_board_screen &&
            guild_board_selected_slot_holds_offer(context.mercenaries_board))
            return true;
    }
    return screen == context.mission_terminal_screen &&
           !mission_terminal_region_enabled(context.mission_terminal, region.action);
}

const ClickRegion* hit_region(const SceneClickContext& context, const ScenePoint& point, bool ctrl) {
    const GpuScreen* screen = screen_at(context, context.current_screen);
    if (screen == nullptr) return nullptr;
    for (const ClickRegion& region : screen->regions)
        if (region_contains(region, point.x, point.y) && !region_skipped(context, region, ctrl)) return &region;
    return nullptr;
}

void switch_to(const SceneClickContext& context, std::int32_t target) {
    context.screen_history.push_back(context.current_screen);
    context.current_screen = target;
}

// Ctrl opens the comm portrait preview of a character sprite or talk region under the point.
void portrait_shortcut(const SceneClickContext& context, const ScenePoint& point) {
    if (const GpuScreen* screen = screen_at(context, context.current_screen)) {
        for (const GpuAnimatedSprite& sprite : screen->sprites) {
            if (!sprite.portrait || sprite.frames.empty()) continue;
            const auto speaker = kCommPortraitSpriteTypeNames.find(sprite.type);
            if (speaker == kCommPortraitSpriteTypeNames.end()) continue;
            std::optional<std::int32_t> target;
            if (kCommPortraitBarNpcNames.count(speaker->second) != 0) {
                const std::optional<std::string> prefix =
                    cu::resolve_bar_background_prefix(context.session.base, g_iGameMode != 0);
                if (!prefix) continue;
                const auto found = context.bar_portrait_screens.find(speaker->second + "|" + *prefix);
                if (found != context.bar_portrait_screens.end()) target = found->second;
            } else if (const auto found = context.portrait_screens.find(speaker->second);
                       found != context.portrait_screens.end()) {
                target = found->second;
            }
            if (!target) continue;
            const GpuDrawItem& frame = sprite.frames.front();
            if (point.x >= frame.x && point.x <= frame.x + frame.width && point.y >= frame.y &&
                point.y <= frame.y + frame.height) {
                switch_to(context, *target);
                break;
            }
        }
    }

    if (context.current_screen == context.portrait_shortcut_screen) {
        if (const auto found = context.portrait_screens.find("dravholm"); found != context.portrait_screens.end())
            switch_to(context, found->second);
        return;
    }
    const GpuScreen* screen = screen_at(context, context.current_screen);
    if (screen == nullptr) return;
    for (const ClickRegion& region : screen->regions) {
        if (region.action != kSceneClickScriptAction || !region_contains(region, point.x, point.y)) continue;
        const std::string& text = region.caption.empty() ? region.label : region.caption;
        const char* key = text == "Talk to Guild Master"   ? "merchguy"
                          : text == "Talk to Receptionist" ? "mercgirl"
                                                           : nullptr;
        if (key == nullptr) return;
        if (const auto found = context.portrait_screens.find(key); found != context.portrait_screens.end())
            switch_to(context, found->second);
        return;
    }
}

void screen_handler(const SceneClickContext& context, const ClickRegion& region, bool ctrl, bool shift,
                    std::uint64_t now_ns) {
    const std::int32_t screen = context.current_screen;
    const std::int32_t action = region.action;
    const std::int32_t parameter = region.parameter;
    if (screen == context.vendor_screen) {
        const VendorRenderRefs render = context.vendor_render_refs();
        const VendorPlayerRefs player = context.vendor_player_refs();
        vendor_handle_click(action, parameter, context.vendor, context.vendor_items, player, render);
    } else if (screen == context.commodity_screen) {
        const CommodityRenderRefs render = context.commodity_render_refs();
        const CommodityPlayerRefs player = context.commodity_player_refs();
        commodity_handle_click(action, parameter, context.commodity, context.commodities, player, render);
    } else if (screen == context.merchants_board_screen || screen == context.mercenaries_board_screen) {
        const bool merchants = screen == context.merchants_board_screen;
        const GuildBoardRenderRefs render = context.guild_board_render_refs(merchants);
        const GuildBoardPlayerRefs player = context.guild_board_player_refs();
        guild_board_handle_click(action, parameter, merchants, now_ns,
                                 merchants ? context.merchants_board : context.mercenaries_board,
                                 context.commodities, player, render);
    } else if (screen == context.mission_terminal_screen) {
        const MissionTerminalRenderRefs render = context.mission_terminal_render_refs();
        const MissionTerminalPlayerRefs player = context.mission_terminal_player_refs();
        mission_terminal_handle_click(action, parameter, context.mission_terminal, context.commodities, player,
                                      render);
    } else if (screen == context.software_booth_screen) {
        const SoftwareBoothRenderRefs render = context.software_booth_render_refs();
        const SoftwareBoothPlayerRefs player = context.software_booth_player_refs();
        software_booth_handle_click(action, parameter, context.software_booth, context.software_booth_pricing,
                                    player, render);
    } else if (screen == context.midgame_link_screen) {
        if (action == kMidgameLinkAction)
            context.begin_modal_midgame("GFMIDGAM.IFF", 3, context.gameflow_midgame_variables(context.session.base),
                                        ModalMidgameKind::script);
    } else if (screen == context.navmap_screen) {
        GpuScreen* map_screen = screen_at(context, context.navmap_screen);
        if (map_screen == nullptr) return;
        audio::play_sfx(context.navmap_click_sound);
        const NavRenderRefs render = context.nav_render_refs();
        const NavPlayerRefs player = context.nav_player_refs();
        navmap_handle_click(action, parameter, ctrl, shift, context.navmap, *map_screen, context.navmap_data,
                            context.navmap_system_map, context.systems, context.quadrants, context.universe, player,
                            render);
    }
}

// A region the screen has switched off reaches no action: Ctrl only lets it open a portrait
// preview, so a Ctrl-click buys, accepts or launches nothing.
void handle_hit(const SceneClickContext& context, const ClickRegion& region, const platform::sdl::Event& event,
                bool ctrl, bool shift, std::uint64_t now_ns) {
    if (!region.active) return;
    if (!ctrl) {
        if (const GpuScreen* screen = screen_at(context, context.current_screen)) {
            for (std::size_t i = 0; i < screen->sprites.size(); ++i) {
                const GpuAnimatedSprite& sprite = screen->sprites[i];
                if (sprite.kind != kClickAnimatedSpriteKind || !sprite.clickable || sprite.frames.empty() ||
                    sprite.name != region.label)
                    continue;
                if (event.mouse.which == kSynthesizedClickMouseId) break;
                context.pending_sprite_click = {true, context.current_screen, i, now_ns, region};
                return;
            }
        }
        if (context.start_click_script(region)) return;
    }
    switch (region.action) {
        case kSceneHullPurchaseAction:
            if (!context.conversation && !context.script_run) context.begin_hull_purchase(region.parameter);
            return;
        case kShipDealerAction:
            if (context.open_ship_dealer_list) context.open_ship_dealer_list();
            return;
        case kSceneLinkAction: context.begin_navigation(region); return;
        case kSceneLaunchAction: launch_player_ship(context, region, now_ns); return;
        default: screen_handler(context, region, ctrl, shift, now_ns); return;
    }
}

}  // namespace

void handle_scene_click(const SceneClickContext& context, const platform::sdl::Event& event, std::uint16_t mods,
                        std::uint64_t now_ns) {
    const bool ctrl = (mods & kCtrlModMask) != 0;
    const bool shift = (mods & kShiftModMask) != 0;
    if (context.pending_sprite_click.pending) return;
    if (context.merchant_monitor_fading() || context.guild_board_scanning()) return;
    const std::optional<ScenePoint> point = window_to_canvas(context.viewport, event.mouse.x, event.mouse.y);
    if (!point) return;

    if (const ClickRegion* hit = hit_region(context, *point, ctrl)) {
        const ClickRegion region = *hit;  // the handler may rebuild the screen's regions
        handle_hit(context, region, event, ctrl, shift, now_ns);
    }
    if (ctrl) portrait_shortcut(context, *point);
}

void handle_scene_click_event(const SceneClickContext& context, const platform::sdl::Event& event) {
    handle_scene_click(context, event, platform::sdl::mod_state(), context.now_ns);
}

}  // namespace voidhaul::screens
