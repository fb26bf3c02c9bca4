#include <algorithm>

#include "app/client_app.h"
#include "audio/music_state.h"
#include "game/fitting/fitted_equipment.h"
#include "game/mod_records/gun_catalog_in_effect.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/mod_records/mod_guns.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/fitting/dealer_items.h"
#include "game/fitting/scanner_radar_slots.h"
#include "game/fitting/ship_launchers.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "launcher/client_update.h"
#include "mods/session_mod_gate.h"
#include "mods/weapons_live.h"
#include "platform/logging/client_log.h"
#include "platform/sdl/clock.h"
#include "render/upload_batch.h"
#include "screens/canvas_frame.h"
#include "screens/base/dealer_screen.h"
#include "screens/combat/gun_presentation.h"
#include "screens/mod_layers_in_effect.h"

using namespace voidhaul;

namespace {

// Stores the list only when it differs, so steady frames do not allocate.
template <typename List>
void store_when_changed(List& stored, List&& fresh) {
    if (stored != fresh) stored = std::move(fresh);
}

template <typename T>
std::vector<std::pair<std::string, T>> clamped(std::vector<std::pair<std::string, T>> list, T low, T high) {
    for (auto& entry : list) entry.second = std::clamp(entry.second, low, high);
    return list;
}

}  // namespace

bool ClientApp::frame_prelude(app::FrameArgs& args, app::FrameLocals& locals) {
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "present.frame_limit");
        app::frame_limit_wait(window, debug_overlay_visible(debug_overlay));
    }
    app::audio_output_mute_update(window);
    if (app::fullscreen_setting_track(window, fullscreen_active)) persist_settings();

    static std::int32_t update_slot = -1;
    app::begin_late_scope(locals.update_timer, update_slot, "update");
    UpdateGameClock();
    update::client_update_poll();
    VOIDHAULSoundFontPoll();

    locals.frame_start_ns = platform::ticks_ns();
    screens::reset_frame_draw_call_count();
    screens::reset_frame_gpu_upload_submission_count();
    screens::reset_frame_mfd_counts();
    locals.phase_mark_ns = locals.frame_start_ns;
    locals.render_start_ns = locals.frame_start_ns;

    if (g_bRequestRestart) {
        app::relaunch_process(true, false);
        running = false;
        return false;
    }
    if (debug::take_mod_manager_request()) {
        app::relaunch_process(false, true);
        running = false;
        return false;
    }

    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "update.mod_reloads");
        run_mod_reloads(args.screen_busy);
    }
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "update.render_targets_apply");
        app::apply_render_target_settings_live(gpu_device, window, render_targets, scene_texture);
        screens::current_canvas_frame() = {render_targets.canvas_width, render_targets.scene_width,
                                           render_targets.scene_height, render_targets.output_width,
                                           render_targets.output_height};
    }
    app::apply_present_mode_live(gpu_device, claimed_window);
    apply_texture_filter_live();

    g_bNetSessionActive = game_client != nullptr;
    if (game_client) {
        net_session_seen = true;
        g_bSessionKillBounties = game_client->kill_bounties;
    } else {
        g_bSessionKillBounties = false;
        if (net_session_seen) {
            net_session_seen = false;
            if (game::session_mod_gate::process_source() == 1 && held_notice_lines.empty())
                held_notice_lines = game::mod_handshake::server_set_held_notice_lines();
        }
    }

    const bool weapons_on = screens::weapon_mods_in_effect_now();
    if (weapons_mods::sync_live_gun_catalog(guns, stock_guns, weapon_mods, weapons_on, gun_source)) {
        const std::size_t variant = gun_source == 0 ? 1 : 2;
        gun_appearance[0] = gun_appearance[variant];
        gun_pictures[0] = gun_pictures[variant];
        screens::log_message(screens::Info, "mods", "gun catalog in effect: %s",
                             gun_source == 0 ? "stock GUNS.IFF" : "weapon mods");
    }
    if (weapons_mods::sync_live_ordnance(missiles, launchers, stock_weapons, weapon_mods, weapons_on, ordnance_source))
        screens::log_message(screens::Info, "mods", "ordnance in effect: %s",
                             ordnance_source == 0 ? "stock WEAPONS.IFF" : "weapon mods");
    screens::set_gun_presentation_live(weapons_on);
    game::set_gun_catalog_in_effect(&guns, g_iGameMode == 1);

    const bool network = game_client != nullptr;
    game::detail::HullProfileRegistry& registry = game::detail::hull_profile_registry();
    registry.ship_mods_in_effect = screens::ship_mods_in_effect(network);
    registry.multiplayer = network;

    apply_commodity_catalog_in_effect();
    const bool items_on = screens::item_mods_in_effect_now();
    apply_dealer_catalog(items_on, weapons_on);
    dealer_base = screens::dealer_base_at(session.base, session.mod_base, dealer_bases, mod_dealer_bases);
    apply_items_and_scanners(items_on, weapons_on);

    game::sync_session_mod_guns(session, weapons_on);
    game::set_mod_guns_in_effect(weapons_on);
    game::sync_session_mod_launchers(session, weapons_on);
    game::set_mod_ordnance_in_effect(weapons_on);

    apply_keypad_style();
    audio::g_bCurrentScreenHasMusic = screen_has_music(current_screen);

    locals.frame_texts.bind();
    locals.mission_lookup.bind([this](const std::string& name) { return load_plot_mission_file_from_archive(name); });
    no_network = game_client == nullptr;
    ++frame_counter;
    if (held_over.scancode >= 0 && !platform.key_down(held_over.scancode)) held_over.scancode = -1;
    held_over.buttons &= platform.mouse_buttons();
    bind_frame_contexts(locals);
    return true;
}

void ClientApp::bind_frame_contexts(app::FrameLocals& locals) {
    locals.mc_event_context.bind(mc_event_context_now());
    locals.flight_key_context.bind(flight_key_context_now(*locals.mission_lookup));
    locals.escape_key_context.bind(escape_key_context_now(*locals.mission_lookup));
    locals.menu_release_context.bind(release_context_now(*locals.mission_lookup));
    locals.scene_click_context.bind(scene_click_context_now(*locals.mission_lookup));
}

void ClientApp::apply_texture_filter_live() {
    if (g_iTextureFilter == texture_filter_applied) return;
    // Recorded before trying, so a failure is reported once and not retried every frame.
    texture_filter_applied = g_iTextureFilter;
    gpu::Sampler* sampler = app::create_quad_sampler(gpu_device, g_iTextureFilter);
    if (!sampler) {
        screens::log_message(screens::Warning, "render", "texture filter change failed (sampler: %s); keeping %s",
                             gpu::last_error(), sampler_mode == 1 ? "Linear" : "Nearest");
        return;
    }
    gpu::release_sampler(gpu_device, quad_sampler);
    quad_sampler = sampler;
    sampler_mode = g_iTextureFilter != 0 ? 1 : 0;
    render::crt_filter_set_texture_filter(crt_filter, sampler_mode == 1 ? gpu::Filter::Linear : gpu::Filter::Nearest);
    screens::log_message(screens::Info, "render", "texture filter applied live: %s",
                         sampler_mode == 1 ? "Linear" : "Nearest");
}

void ClientApp::apply_dealer_catalog(bool items_on, bool weapons_on) {
    static constexpr const char* kCatalogNames[] = {"original SHIPSTUF.IFF", "item mods", "weapon mods' dealer fields",
                                                    "item mods and weapon mods' dealer fields"};
    bool item = items_on && !item_mods.items.empty();
    const bool weapon = weapons_on && !weapon_mods_dealer_fields.empty();
    const std::int32_t wanted = (item ? 1 : 0) + (weapon ? 2 : 0);
    if (stock_dealer_rows.empty()) return;
    const std::vector<screens::VendorItem>* source = &stock_dealer_rows;
    std::int32_t chosen = 0;
    if (wanted == 0) {
        if (dealer_catalog_index == 0) return;
    } else if (mod_dealer_rows[static_cast<std::size_t>(wanted - 1)].size() == stock_dealer_rows.size()) {
        if (wanted == dealer_catalog_index) return;
        source = &mod_dealer_rows[static_cast<std::size_t>(wanted - 1)];
        chosen = wanted;
    } else {
        if (dealer_catalog_index == 0) return;
        item = false;
    }
    dealer_rows = *source;
    if (item && mod_dealer_widget_gpu) dealer_widget_gpu = mod_dealer_widget_gpu;
    else if (stock_dealer_widget_gpu) dealer_widget_gpu = stock_dealer_widget_gpu;
    trade_in_rows = game::trade_in_catalog_at_dealer_prices(trade_in_catalog, screens::dealer_row_prices(dealer_rows));
    game::set_mod_gun_registry(screens::build_mod_gun_registry(weapon_mods, dealer_rows));
    game::set_mod_ordnance_registry(screens::build_mod_ordnance_registry(weapon_mods, dealer_rows, g_szLanguage));
    game::detail::new_item_registry_storage() =
        screens::build_new_item_registry(item_mods, dealer_rows, item_stat_tables, g_szLanguage);
    dealer_catalog_changed_live = dealer_catalog_index != -1;
    dealer_catalog_index = chosen;
    screens::log_message(screens::Info, "mods", "dealer catalog in effect: %s", kCatalogNames[chosen]);
}

void ClientApp::apply_items_and_scanners(bool items_on, bool weapons_on) {
    namespace detail = game::detail;
    namespace slots = game::scanner_radar_detail;
    std::uint16_t cargo_percent = game::kStockCargoExpansionPercent;
    std::vector<std::pair<std::string, std::uint16_t>> hull_percents;
    std::int32_t tanks = game::kStockJumpDriveTank;
    std::vector<std::pair<std::string, std::int32_t>> hull_tanks;
    repair_only = false;
    if (items_on) {
        repair_only = shipstuff_mods::repair_only_rule(item_mods, dealer_base) != nullptr;
        const game::PlayerItemStats& general = item_stat_tables.player;
        if (general.cargo_expansion_percent)
            cargo_percent = std::clamp<std::uint16_t>(*general.cargo_expansion_percent, 100, 1000);
        hull_percents = clamped<std::uint16_t>(game::hull_cargo_expansion_percents(item_stat_tables), 100, 1000);
        const game::LauncherRules rules{general.launcher_hardpoints, general.launcher_rounds,
                                        general.hull_launcher_rounds};
        game::set_launcher_rules_in_effect(&rules);
        if (general.jump_drive_jumps) tanks = std::clamp<std::int32_t>(*general.jump_drive_jumps, 1, 60);
        hull_tanks = clamped<std::int32_t>(game::hull_jump_drive_tanks(item_stat_tables), 1, 60);
    } else {
        game::set_launcher_rules_in_effect(nullptr);
    }
    detail::cargo_expansion_percent_storage() = cargo_percent;
    store_when_changed(detail::hull_cargo_expansion_percents_storage(), std::move(hull_percents));
    detail::jump_drive_tank_storage() = tanks;
    store_when_changed(detail::hull_jump_drive_tanks_storage(), std::move(hull_tanks));

    detail::new_items_in_effect_storage() = items_on;
    slots::in_effect_slot() = items_on ? &item_mods.scanner_overrides : nullptr;
    slots::player_file().extensions = g_iExperienceMode != 0;
    if (!stock_booth_pricing_captured) {
        stock_booth_pricing = booth_pricing;
        stock_booth_pricing_captured = true;
    }
    booth_pricing =
        screens::apply_scanner_booth_rows(stock_booth_pricing, items_on ? &item_mods.scanner_overrides : nullptr, g_szLanguage);
    slots::new_in_effect_slot() = items_on ? &item_mods.new_scanner_overrides : nullptr;

    const game::NewItemRegistry& registry = detail::new_item_registry_storage();
    std::string scanner_key;
    const std::optional<savegame::Scanner>& scanner = session.flown_ship.scanner;
    if (scanner && detail::new_items_in_effect_storage()) {
        const std::string& key = game::mod_item_key(session.flown_ship, game::ItemBay::scanner);
        const auto item = std::find_if(registry.items.begin(), registry.items.end(),
                                       [&key](const game::NewItemDef& i) { return i.key == key; });
        const std::int32_t stock_id = (59 + 3 * static_cast<std::int32_t>(scanner->type) + scanner->level) % 256;
        if (!key.empty() && item != registry.items.end() && item->bay == game::ItemBay::scanner &&
            item->base_id == stock_id)
            scanner_key = key;
    }
    if (slots::player_key_slot() != scanner_key) slots::player_key_slot() = scanner_key;

    std::vector<const game::NewItemDef*> new_scanners;
    if (items_on)
        for (const game::NewItemDef& item : registry.items)
            if (item.bay == game::ItemBay::scanner) new_scanners.push_back(&item);
    screens::software_booth_set_new_scanners(booth, screens::software_booth_new_scanner_rows(new_scanners, stock_booth_pricing));
    booth.item_mods = items_on;
    vendor_widget.weapon_mods = weapons_on;
    vendor_widget.all_equipment = screens::all_equipment_in_effect_now();
}

void ClientApp::apply_keypad_style() {
    static constexpr const char* kStyleNames[] = {"Real", "Alternate"};
    const std::int32_t wanted = g_iExperienceMode != 0 && g_iMissionComputerStyle == 1 ? 1 : 0;
    bool applied = false;
    if (keypad_style != wanted) {
        const app::KeypadArt& art = keypad_art[static_cast<std::size_t>(wanted)];
        const auto mc_screen = static_cast<std::size_t>(screens::kMissionComputerScreen);
        if (art.item && mc_screen < gpu_screens.size()) {
            std::vector<screens::GpuDrawItem>& items = gpu_screens[mc_screen].items;
            if (items.empty()) items.push_back(*art.item);
            else items.front() = *art.item;
            keypad_buttons = art.buttons;
            screens::log_message(screens::Info, "scene", "mission computer keypad style applied live: %s",
                                 kStyleNames[wanted]);
            applied = true;
        } else {
            screens::log_message(screens::Warning, "scene",
                                 "mission computer keypad style %s has no art in this archive; keeping the current art",
                                 kStyleNames[wanted]);
        }
        keypad_style = wanted;
    }
    if (!applied && keypad_experience_mode == g_iExperienceMode) return;
    keypad_experience_mode = g_iExperienceMode;
    if (current_screen == screens::kMissionComputerScreen &&
        static_cast<std::size_t>(screens::kMissionComputerScreen) < gpu_screens.size())
        screens::mc_rebuild(mc, gpu_screens[screens::kMissionComputerScreen], save_list, session, mc_render_refs());
}
