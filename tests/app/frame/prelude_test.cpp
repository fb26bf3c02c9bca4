#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_app.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/fitting/scanner_radar_slots.h"
#include "game/fitting/ship_launchers.h"
#include "input/debug_overlay.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "mods/session_mod_gate.h"
#include "platform/os/stand_in_journal.h"
#include "screens/canvas_frame.h"
#include "screens/mod_layers_in_effect.h"
#include "support/log_capture.h"

namespace voidhaul {
namespace {

using test::HeadlessApp;

std::size_t lines_containing(const test::LogCapture& log, const std::string& text) {
    std::size_t n = 0;
    for (const std::string& line : log.lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

TEST(FramePrelude, RestartBeatsTheModManagerRequest) {
    HeadlessApp h;
    g_bRequestRestart = true;
    debug::request_mod_manager();
    h.frame();
    ASSERT_EQ(app::relaunch_requests().size(), 1u);
    EXPECT_TRUE(app::relaunch_requests()[0].skip_front_screens);
    EXPECT_FALSE(app::relaunch_requests()[0].open_mod_manager);
    EXPECT_FALSE(h.app.running);
    EXPECT_TRUE(debug::take_mod_manager_request());  // not taken by the frame
}

TEST(FramePrelude, ModManagerRequestRelaunchesOnTheModsPage) {
    HeadlessApp h;
    debug::request_mod_manager();
    h.frame();
    ASSERT_EQ(app::relaunch_requests().size(), 1u);
    EXPECT_FALSE(app::relaunch_requests()[0].skip_front_screens);
    EXPECT_TRUE(app::relaunch_requests()[0].open_mod_manager);
    EXPECT_FALSE(h.app.running);
}

TEST(FramePrelude, CargoAndTankValuesOfTheItemModsAreClampedWhenPublished) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    screens::mod_layer_switches().item_mods = true;
    const struct {
        const char* name;
        bool items_on;
        std::optional<std::uint16_t> percent;
        std::optional<std::int32_t> tanks;
        std::uint16_t published_percent;
        std::int32_t published_tanks;
    } kCases[] = {
        {"below both ranges", true, 50, 0, 100, 1},
        {"above both ranges", true, 5000, 99, 1000, 60},
        {"no defaults", true, std::nullopt, std::nullopt, 150, 6},
        {"item mods off", false, 300, 20, 150, 6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        screens::mod_layer_switches().item_mods = c.items_on;
        h.app.item_stat_tables.player.cargo_expansion_percent = c.percent;
        h.app.item_stat_tables.player.jump_drive_jumps = c.tanks;
        h.frame();
        EXPECT_EQ(game::detail::cargo_expansion_percent_storage(), c.published_percent);
        EXPECT_EQ(game::detail::jump_drive_tank_storage(), c.published_tanks);
        if (c.items_on) {
            EXPECT_NE(game::launcher_rules_in_effect(), nullptr);
            EXPECT_EQ(game::scanner_radar_detail::in_effect_slot(), &h.app.item_mods.scanner_overrides);
        } else {
            EXPECT_TRUE(game::detail::hull_cargo_expansion_percents_storage().empty());
            EXPECT_EQ(game::launcher_rules_in_effect(), nullptr);
            EXPECT_EQ(game::scanner_radar_detail::in_effect_slot(), nullptr);
        }
        EXPECT_EQ(game::detail::new_items_in_effect_storage(), c.items_on);
    }
}

TEST(FramePrelude, PerHullValuesAreClampedWhenPublished) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    screens::mod_layer_switches().item_mods = true;
    std::vector<game::HullItemTables>& hulls = h.app.item_stat_tables.hulls;
    hulls.resize(3);
    hulls[0].hull = "dozeva";
    hulls[0].player.cargo_expansion_percent = 20;
    hulls[1].hull = "zaziz";
    hulls[1].player.cargo_expansion_percent = 2000;
    hulls[2].hull = "zadave";
    hulls[2].player.jump_drive_jumps = 0;
    h.frame();
    EXPECT_EQ(game::detail::hull_cargo_expansion_percents_storage(),
              (std::vector<std::pair<std::string, std::uint16_t>>{{"dozeva", 100}, {"zaziz", 1000}}));
    EXPECT_EQ(game::detail::hull_jump_drive_tanks_storage(),
              (std::vector<std::pair<std::string, std::int32_t>>{{"zadave", 1}}));
}

TEST(FramePrelude, ItemModsWithoutItemsKeepTheStockDealerRowsButApplyTheirValues) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    screens::mod_layer_switches().item_mods = true;
    h.app.stock_dealer_rows = {{1, 1, "Laser", 1000, 500}};
    h.app.mod_dealer_rows[0] = {{1, 1, "Laser (mod)", 900, 400}};
    h.app.item_stat_tables.player.cargo_expansion_percent = 200;
    test::LogCapture log;
    h.frame();
    EXPECT_EQ(h.app.dealer_catalog_index, 0);
    EXPECT_EQ(h.app.dealer_rows[0].label, "Laser");
    EXPECT_EQ(game::detail::cargo_expansion_percent_storage(), 200);
    EXPECT_TRUE(log.contains("dealer catalog in effect: original SHIPSTUF.IFF"));
}

TEST(FramePrelude, CatalogueLinesAreWrittenOnceForEachChange) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    h.app.stock_dealer_rows = {{1, 1, "Laser", 1000, 500}};
    h.app.mod_dealer_rows[0] = {{1, 1, "Laser (mod)", 900, 400}};
    h.app.item_mods.items.push_back({});
    h.app.weapon_mods.guns.push_back({"laser"});
    test::LogCapture log;
    for (int i = 0; i < 3; ++i) h.frame();
    screens::mod_layer_switches().item_mods = true;
    screens::mod_layer_switches().weapon_mods = true;
    for (int i = 0; i < 3; ++i) h.frame();
    screens::mod_layer_switches().weapon_mods = false;
    for (int i = 0; i < 3; ++i) h.frame();
    EXPECT_EQ(lines_containing(log, "dealer catalog in effect: original SHIPSTUF.IFF"), 1u);
    EXPECT_EQ(lines_containing(log, "dealer catalog in effect: item mods"), 1u);
    EXPECT_EQ(lines_containing(log, "gun catalog in effect: weapon mods"), 1u);
    EXPECT_EQ(lines_containing(log, "gun catalog in effect: stock GUNS.IFF"), 1u);
    EXPECT_EQ(lines_containing(log, "ordnance in effect: weapon mods"), 1u);
    EXPECT_EQ(h.app.dealer_rows[0].label, "Laser (mod)");
    EXPECT_TRUE(h.app.dealer_catalog_changed_live);
}

TEST(FramePrelude, AFailedSamplerChangeIsReportedOnceAndNotRetried) {
    HeadlessApp h;
    test::LogCapture log;
    g_iTextureFilter = 1;
    for (int i = 0; i < 3; ++i) h.frame();
    EXPECT_EQ(lines_containing(log, "texture filter change failed (sampler: no GPU device); keeping Nearest"), 1u);
    EXPECT_EQ(h.app.sampler_mode, 0);
    g_iTextureFilter = 0;
    h.frame();
    EXPECT_EQ(lines_containing(log, "texture filter change failed"), 2u);
}

TEST(FramePrelude, LeavingASessionWithAHeldModSetFillsTheNoticeOnce) {
    HeadlessApp h;
    game::session_mod_gate::process_source() = 1;
    h.app.game_client = std::make_unique<client::GameClient>();
    h.app.game_client->kill_bounties = true;
    h.frame();
    EXPECT_TRUE(g_bNetSessionActive);
    EXPECT_TRUE(g_bSessionKillBounties);
    h.app.game_client.reset();
    h.frame();
    EXPECT_FALSE(g_bNetSessionActive);
    EXPECT_FALSE(g_bSessionKillBounties);
    ASSERT_FALSE(h.app.held_notice_lines.empty());
    h.app.held_notice_lines.clear();  // dismissed on the title screen
    h.frame();
    EXPECT_TRUE(h.app.held_notice_lines.empty());

    h.app.game_client = std::make_unique<client::GameClient>();
    h.frame();
    h.app.game_client.reset();
    h.app.held_notice_lines = {"kept"};
    h.frame();
    EXPECT_EQ(h.app.held_notice_lines, std::vector<std::string>{"kept"});
}

TEST(FramePrelude, AHeldOverKeyIsForgottenOnceReleased) {
    HeadlessApp h;
    h.app.held_over = {platform::sdl::scancode::kSpace, 0b101};
    h.keys_down = {platform::sdl::scancode::kSpace};
    h.buttons_down = 0b001;
    h.frame();
    EXPECT_EQ(h.app.held_over.scancode, platform::sdl::scancode::kSpace);
    EXPECT_EQ(h.app.held_over.buttons, 0b001u);
    h.keys_down.clear();
    h.frame();
    EXPECT_EQ(h.app.held_over.scancode, -1);
}

TEST(FramePrelude, PublishesTheFrameSlotsAndBindsTheFrameRecords) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    screens::mod_layer_switches().ship_mods = true;
    h.app.render_targets.canvas_width = 426;
    h.app.session.flown_ship.scanner = savegame::Scanner{savegame::ScannerType::hunter, 2};
    h.app.session.flown_ship.mod_items = {{game::ItemBay::scanner, "mod/eye"}};
    screens::mod_layer_switches().item_mods = true;
    game::NewItemDef scanner;
    scanner.key = "mod/eye";
    scanner.bay = game::ItemBay::scanner;
    scanner.base_id = 59 + 3 * 1 + 2;
    h.app.item_mods.items = {scanner};
    h.app.stock_dealer_rows = {{1, 1, "Laser", 1000, 500}};
    h.app.mod_dealer_rows[0] = {{1, 1, "Laser", 1000, 500}};

    app::FrameLocals locals;
    ASSERT_TRUE(h.app.frame_prelude(*h.args, locals));
    EXPECT_EQ(screens::current_canvas_frame().canvas_width, 426);
    EXPECT_TRUE(game::detail::hull_profile_registry().ship_mods_in_effect);
    EXPECT_FALSE(game::detail::hull_profile_registry().multiplayer);
    EXPECT_TRUE(game::scanner_radar_detail::player_file().extensions);
    EXPECT_EQ(game::scanner_radar_detail::player_key_slot(), "mod/eye");
    ASSERT_EQ(h.app.booth.new_scanners.size(), 1u);
    EXPECT_TRUE(h.app.booth.item_mods);
    EXPECT_EQ(h.app.frame_counter, 1u);
    EXPECT_TRUE(locals.frame_texts.bound());
    EXPECT_TRUE(locals.mission_lookup.bound());
    EXPECT_TRUE(locals.mc_event_context.bound());
    EXPECT_TRUE(locals.flight_key_context.bound());
    EXPECT_TRUE(locals.escape_key_context.bound());
    EXPECT_TRUE(locals.menu_release_context.bound());
    EXPECT_TRUE(locals.scene_click_context.bound());
    EXPECT_TRUE(locals.update_timer.bound());
    EXPECT_EQ(locals.phase_mark_ns, locals.frame_start_ns);
    // The contexts hold the frame's own mission lookup.
    stand_ins::clear();
    locals.flight_key_context->trigger_landing_cutscene(std::nullopt);
    locals.escape_key_context->navigate(screens::ClickRegion{});
    const std::vector<std::string> expected = {
        stand_ins::with_subject("ClientApp::trigger_landing_cutscene", locals.mission_lookup.get()),
        stand_ins::with_subject("ClientApp::begin_navigation", locals.mission_lookup.get())};
    EXPECT_EQ(stand_ins::calls(), expected);

    // A scanner item of another stock id does not count as the fitted scanner.
    h.app.session.flown_ship.scanner = savegame::Scanner{savegame::ScannerType::divu, 1};
    app::FrameLocals next;
    ASSERT_TRUE(h.app.frame_prelude(*h.args, next));
    EXPECT_EQ(game::scanner_radar_detail::player_key_slot(), "");
}

TEST(FramePrelude, KeypadStyleWithoutArtIsReportedOncePerChange) {
    HeadlessApp h;
    test::LogCapture log;
    g_iExperienceMode = 1;
    g_iMissionComputerStyle = 1;
    for (int i = 0; i < 3; ++i) h.frame();
    EXPECT_EQ(lines_containing(log, "mission computer keypad style Alternate has no art in this archive"), 1u);
    EXPECT_EQ(h.app.keypad_style, 1);
}

}  // namespace
}  // namespace voidhaul
