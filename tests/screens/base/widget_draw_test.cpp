#include "screens/base/widget_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state_guard.h"
#include "input/game_settings.h"
#include "screens/base/dealer_screen.h"
#include "screens/mfd/gun_icon.h"
#include "screens/base/software_booth_grid.h"
#include "support/draw_recorder.h"
#include "support/experience_mode.h"
#include "support/flight_scene_cockpit.h"
#include "support/flight_screen_rig.h"

namespace voidhaul::screens {
namespace {

using test::fake_item;
using test::fake_texture;
using test::RecordedDraw;

constexpr std::uint64_t kMs = 1'000'000;
constexpr std::uint64_t kStart = 20'000 * kMs;

// Drawn textures as their tags, in draw order.
std::vector<std::uintptr_t> tags(const std::vector<RecordedDraw>& draws) {
    std::vector<std::uintptr_t> out;
    for (const RecordedDraw& d : draws) out.push_back(reinterpret_cast<std::uintptr_t>(d.texture));
    return out;
}

GpuDrawItem tagged(std::uintptr_t tag, float x = 10, float y = 20) { return fake_item(tag, x, y, 30, 40); }

class BaseWidgetDraw : public ::testing::Test {
protected:
    void SetUp() override { r.now_ns = kStart; }

    template <typename Draw>
    std::vector<RecordedDraw> run(Draw draw_widget) {
        SceneDrawContext context = r.context();
        if (exchange_refs) context.exchange_player_refs = [this] { return *exchange_refs; };
        if (dealer_refs) context.dealer_player_refs = [this] { return *dealer_refs; };
        if (booth_refs) context.booth_player_refs = [this] { return *booth_refs; };
        SceneDraw scene;
        test::DrawRecorder recorder(scene);
        draw_widget(context, scene);
        return recorder.draws();
    }
    std::vector<std::uintptr_t> drawn(void (*draw_widget)(const SceneDrawContext&, const SceneDraw&)) {
        return tags(run(draw_widget));
    }

    std::unique_ptr<test::FlightScreenRig> rig_owner = std::make_unique<test::FlightScreenRig>();
    test::FlightScreenRig& r = *rig_owner;
    std::optional<CommodityPlayerRefs> exchange_refs;
    std::optional<VendorPlayerRefs> dealer_refs;
    std::optional<SoftwareBoothPlayerRefs> booth_refs;
};

// Guild boards.

TEST_F(BaseWidgetDraw, GuildBoardDrawsAtMostTheFirstFourIconsHighestFirst) {
    struct Case {
        std::size_t icons;
        std::vector<std::uintptr_t> expected;
    };
    const Case cases[] = {{6, {0x13, 0x12, 0x11, 0x10, 0x90}}, {3, {0x12, 0x11, 0x10, 0x90}}, {0, {0x90}}};
    r.current_screen = 7;
    r.merchants_screen = 6;  // the Mercenaries' board shows
    r.mercenaries_board.icon_shown = {true, true, true, true};
    r.mercenaries_board.text_items = {tagged(0x90)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icons);
        r.mercenaries_board_art = {};
        r.mercenaries_board_art.loaded = true;
        for (std::size_t i = 0; i < c.icons; ++i) r.mercenaries_board_art.icons.push_back(tagged(0x10 + i));
        EXPECT_EQ(drawn(draw_guild_board_widget), c.expected);
    }
    r.mercenaries_board_art.icons = {tagged(0x10), tagged(0x11), tagged(0x12)};
    r.mercenaries_board.icon_shown[1] = false;  // a hidden disc leaves its icon out
    EXPECT_EQ(drawn(draw_guild_board_widget), (std::vector<std::uintptr_t>{0x12, 0x10, 0x90}));
}

TEST_F(BaseWidgetDraw, MerchantsMonitorHoldsTheTextBackWhileItAnimates) {
    r.current_screen = r.merchants_screen = 6;
    GuildBoardWidgetState& board = r.merchants_board;
    board.text_items = {tagged(0x90), tagged(0x91)};
    r.guild_monitor_frames.loaded = true;
    for (std::size_t i = 0; i < 5; ++i) r.guild_monitor_frames.frames[i] = tagged(0x40 + i);
    board.activated_ns = kStart;
    struct Case {
        std::uint64_t after_ms;
        std::vector<std::uintptr_t> expected;
    };
    const Case cases[] = {{0, {0x40}}, {200, {0x42}}, {414, {0x44}}, {415, {0x44, 0x90, 0x91}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after_ms);
        r.now_ns = kStart + c.after_ms * kMs;
        EXPECT_EQ(drawn(draw_guild_board_widget), c.expected);
    }
    board.exit_ns = kStart + 2'000 * kMs;
    r.now_ns = board.exit_ns + 100 * kMs;
    EXPECT_EQ(drawn(draw_guild_board_widget), (std::vector<std::uintptr_t>{0x43}));
    r.now_ns = board.exit_ns + 5'000 * kMs;
    EXPECT_EQ(drawn(draw_guild_board_widget), (std::vector<std::uintptr_t>{0x40}));  // no text once exiting

    r.guild_monitor_frames.loaded = false;  // without the monitor the text always shows
    EXPECT_EQ(drawn(draw_guild_board_widget), (std::vector<std::uintptr_t>{0x90, 0x91}));
}

TEST(GuildBoardMonitor, FrameCountsUpAfterActivationAndDownAfterExit) {
    GuildBoardWidgetState board;
    EXPECT_EQ(guild_board_monitor_frame(board, kStart), 0);
    board.activated_ns = kStart;
    EXPECT_EQ(guild_board_monitor_frame(board, kStart + 83 * kMs - 1), 0);
    EXPECT_EQ(guild_board_monitor_frame(board, kStart + 83 * kMs), 1);
    EXPECT_EQ(guild_board_monitor_frame(board, kStart + 332 * kMs), 4);
    EXPECT_EQ(guild_board_monitor_frame(board, kStart - 1), 4);  // a stamp in the future is long past
    board.exit_ns = kStart + kMs * 1000;
    EXPECT_EQ(guild_board_monitor_frame(board, board.exit_ns), 4);
    EXPECT_EQ(guild_board_monitor_frame(board, board.exit_ns + 166 * kMs), 2);
    EXPECT_EQ(guild_board_monitor_frame(board, board.exit_ns + 332 * kMs), 0);
}

// Mission terminal.

TEST_F(BaseWidgetDraw, MissionTerminalLightsTheButtonsThatWorkAndAlwaysDrawsItsText) {
    MissionTerminalWidgetGpuAssets& art = r.mission_terminal_art;
    art = {tagged(0x20), tagged(0x21), tagged(0x22), tagged(0x23), tagged(0x24), tagged(0x25), tagged(0x26), false};
    MissionTerminalState& terminal = r.terminal;
    terminal.text_items = {tagged(0x90)};
    EXPECT_EQ(drawn(draw_mission_terminal_widget), (std::vector<std::uintptr_t>{0x90}));

    art.loaded = true;
    EXPECT_EQ(drawn(draw_mission_terminal_widget), (std::vector<std::uintptr_t>{0x26, 0x20, 0x22, 0x24, 0x90}));
    terminal.activated = terminal.has_previous = terminal.acceptable = true;
    terminal.phase = 2;
    EXPECT_EQ(drawn(draw_mission_terminal_widget), (std::vector<std::uintptr_t>{0x26, 0x21, 0x22, 0x25, 0x90}));
    terminal.phase = 1;  // nothing listed: nothing to accept
    terminal.has_next = true;
    EXPECT_EQ(drawn(draw_mission_terminal_widget), (std::vector<std::uintptr_t>{0x26, 0x21, 0x23, 0x24, 0x90}));
}

// Commodity Exchange.

class CommodityExchangeDraw : public BaseWidgetDraw {
protected:
    void SetUp() override {
        BaseWidgetDraw::SetUp();
        CommodityWidgetGpuAssets& art = r.commodity_widget_art;
        art.background = tagged(0x30, 0, 5);
        art.sell_panel = tagged(0x31, 0, 5);
        art.buy_panel = tagged(0x32, 0, 5);
        art.stock_pictures.resize(60);
        art.stock_pictures[3] = tagged(0x33, 0, 5);
        art.stock_pictures[49] = tagged(0x34, 0, 5);
        art.loaded = true;
        r.commodity.slide_ns = kStart - 5'000 * kMs;
        r.commodity.overlay_items = {tagged(0x90, 0, 5)};
        exchange_refs = CommodityPlayerRefs{};
        exchange_refs->cargo = &cargo;
        exchange_refs->piracy = &piracy;
    }
    std::vector<savegame::CargoEntry> cargo;
    CommodityPiracyContext piracy;
};

TEST_F(CommodityExchangeDraw, PanelSlidesDownFromAHundredPixelsAbove) {
    struct Case {
        int mode;
        std::uint64_t after_ms;
        float dy;
    };
    const Case cases[] = {{0, 0, -100},   {0, 82, -100}, {0, 100, -90}, {0, 829, -10}, {0, 830, 0},
                          {0, 5'000, 0},  {2, 0, -100},  {2, 500, -50}, {2, 999, -0.1f}, {2, 1'000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.after_ms << " ms");
        test::ExperienceMode mode(c.mode);
        r.commodity.slide_ns = kStart;
        r.now_ns = kStart + c.after_ms * kMs;
        const std::vector<RecordedDraw> draws = run(draw_commodity_exchange_widget);
        ASSERT_EQ(draws.size(), 3u);  // background, buy panel, overlay
        for (const RecordedDraw& d : draws) EXPECT_NEAR(d.y, 5 + c.dy, 1e-3);
    }
    EXPECT_EQ(commodity_panel_offset(~std::uint64_t{0}, true), 0.0f);
}

TEST_F(CommodityExchangeDraw, NothingAtAllWithoutItsArt) {
    r.commodity_widget_art.loaded = false;
    EXPECT_TRUE(drawn(draw_commodity_exchange_widget).empty());
}

TEST_F(CommodityExchangeDraw, MissionCargoIsSoldOnlyWhereAFenceNamesItsPrice) {
    test::ExperienceMode mode(2);
    r.commodity.mode = 1;
    r.commodity.commodity_flags.assign(10, false);
    r.commodity.commodity_flags[3] = true;
    cargo = {{"", 3, 2}, {"", 49, 6}, {"", 49, 4}};
    r.commodity.selected_row = 1;
    struct Case {
        bool fence;
        std::uint32_t price;
        std::vector<std::uintptr_t> expected;
    };
    const Case cases[] = {{true, 15, {0x30, 0x31, 0x34, 0x90}},
                          {true, 0, {0x30, 0x31, 0x90}},
                          {false, 15, {0x30, 0x31, 0x90}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fence << " " << c.price);
        piracy.mission_cargo_price = c.price;
        exchange_refs->piracy = c.fence ? &piracy : nullptr;
        EXPECT_EQ(drawn(draw_commodity_exchange_widget), c.expected);
    }
    r.commodity.selected_row = 0;
    exchange_refs->piracy = &piracy;
    EXPECT_EQ(drawn(draw_commodity_exchange_widget), (std::vector<std::uintptr_t>{0x30, 0x31, 0x33, 0x90}));
}

TEST_F(CommodityExchangeDraw, BuyRowsComeFromTheBaseStockAndModPicturesOnlyOutsideClassic) {
    r.commodity.commodity_flags.assign(8, false);
    r.commodity.commodity_flags[1] = r.commodity.commodity_flags[3] = r.commodity.commodity_flags[7] = true;
    r.commodity.stock_counts = {0, 0, 0, 12};  // id 1 sold out, id 7 beyond the counts
    r.commodity.selected_row = 0;
    r.commodity_widget_art.mod_pictures.resize(4);
    r.commodity_widget_art.mod_pictures[3] = tagged(0x35, 0, 5);
    {
        test::ExperienceMode mode(1);
        EXPECT_EQ(drawn(draw_commodity_exchange_widget), (std::vector<std::uintptr_t>{0x30, 0x32, 0x35, 0x90}));
    }
    {
        test::ExperienceMode mode(0);
        EXPECT_EQ(drawn(draw_commodity_exchange_widget), (std::vector<std::uintptr_t>{0x30, 0x32, 0x33, 0x90}));
    }
    r.commodity.selected_row = 1;  // beyond the one row: no picture, the overlay still shows
    EXPECT_EQ(drawn(draw_commodity_exchange_widget), (std::vector<std::uintptr_t>{0x30, 0x32, 0x90}));
}

// Equipment dealer.

class ShipDealerDraw : public BaseWidgetDraw {
protected:
    void SetUp() override {
        BaseWidgetDraw::SetUp();
        VendorWidgetGpuAssets art;
        art.background = tagged(0x50, 0, 100);
        art.mode_tabs = {tagged(0x51, 0, 100), tagged(0x52, 0, 100), tagged(0x53, 0, 100)};
        art.row_pictures = {tagged(0x60, 0, 100), std::nullopt, tagged(0x62, 0, 100)};
        art.repair_row_pictures = {std::nullopt, std::nullopt, tagged(0x72, 0, 100)};
        r.vendor_widget_art = art;
        r.vendor.overlay_items = {tagged(0x80, 0, 100)};
        r.vendor.text_items = {tagged(0x90, 0, 100)};
        r.vendor.panel_slide_ns = kStart - 5'000 * kMs;
        r.dealer_rows.resize(3);
        loadout.hull = savegame::HullClass::none;
        dealer_refs = VendorPlayerRefs{};
        dealer_refs->loadout = &loadout;
    }
    game::ShipLoadout loadout;
};

TEST_F(ShipDealerDraw, PanelRisesFromNinetyEightPixelsBelowAndTheTextStaysPut) {
    struct Case {
        int mode;
        std::uint64_t after_ms;
        float dy;
    };
    const Case cases[] = {{0, 0, 98},  {0, 83, 89},  {0, 912, 8},  {0, 913, 0},  {0, 9'000, 0},
                          {1, 0, 98},  {1, 500, 49}, {1, 999, 0.098f}, {1, 1'000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.after_ms << " ms");
        test::ExperienceMode mode(c.mode);
        r.vendor.panel_slide_ns = kStart;
        r.now_ns = kStart + c.after_ms * kMs;
        const std::vector<RecordedDraw> draws = run(draw_ship_dealer_widget);
        ASSERT_EQ(tags(draws), (std::vector<std::uintptr_t>{0x50, 0x51, 0x80, 0x90}));
        EXPECT_NEAR(draws[0].y, 100 + c.dy, 1e-3);
        EXPECT_NEAR(draws[2].y, 100 + c.dy, 1e-3);
        EXPECT_EQ(draws[3].y, 100);
    }
}

TEST_F(ShipDealerDraw, SelectedRowShowsItsPictureRepairPicturesFirstInRepairMode) {
    struct Case {
        std::int32_t mode;
        std::int32_t selected;
        std::vector<std::uintptr_t> expected;
    };
    const Case cases[] = {{0, 0, {0x50, 0x51, 0x60, 0x80, 0x90}}, {0, 1, {0x50, 0x51, 0x80, 0x90}},
                          {1, 2, {0x50, 0x52, 0x62, 0x80, 0x90}}, {2, 2, {0x50, 0x53, 0x72, 0x80, 0x90}},
                          {2, 0, {0x50, 0x53, 0x60, 0x80, 0x90}}, {0, 3, {0x50, 0x51, 0x80, 0x90}},
                          {0, -1, {0x50, 0x51, 0x80, 0x90}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.selected);
        r.vendor.mode = c.mode;
        r.vendor.selected_row = c.selected;
        EXPECT_EQ(drawn(draw_ship_dealer_widget), c.expected);
    }
    r.vendor_widget_art.reset();  // without the panel art only the ship would show
    EXPECT_TRUE(drawn(draw_ship_dealer_widget).empty());
}

TEST_F(ShipDealerDraw, ShipPictureIsLookedUpByTheHullsLayerKey) {
    test::GameStateGuard guard;
    auto& registry = game::detail::hull_profile_registry();
    const std::size_t slot = 1;
    loadout.hull = registry.profiles.at(slot).hull_class;
    const std::string stock_key = registry.profiles.at(slot).key;
    RepairShipGpuAssets art;
    art.hull_pictures[slot] = tagged(0xA1);
    r.repair_ship_art = art;
    r.vendor_widget_art.reset();
    EXPECT_EQ(drawn(draw_ship_dealer_widget), (std::vector<std::uintptr_t>{0xA1}));

    r.repair_ship_art->mod_hull_pictures = {{stock_key, tagged(0xB1)}, {"player_hulls." + stock_key, tagged(0xB2)}};
    registry.overrides[slot] = test::override_of(slot);
    registry.ship_mods_in_effect = true;
    EXPECT_EQ(drawn(draw_ship_dealer_widget), (std::vector<std::uintptr_t>{0xB2}));
    r.repair_ship_art->mod_hull_pictures.pop_back();  // no picture of its own: the class's
    EXPECT_EQ(drawn(draw_ship_dealer_widget), (std::vector<std::uintptr_t>{0xA1}));

    registry.overrides[slot].reset();
    test::register_hull(test::mod_hull_on(slot, "m/barge"));
    loadout.mod_hull_key = "m/barge";
    r.repair_ship_art->mod_hull_pictures = {{"player_hulls.m/barge", tagged(0xB3)}, {"m/barge", tagged(0xB4)}};
    EXPECT_EQ(drawn(draw_ship_dealer_widget), (std::vector<std::uintptr_t>{0xB4}));
}

TEST_F(ShipDealerDraw, FittedEquipmentDrawsOverTheShip) {
    test::GameStateGuard guard;
    const std::size_t slot = 0;
    loadout.hull = game::detail::hull_profile_registry().profiles.at(slot).hull_class;
    RepairShipGpuAssets art;
    art.hull_pictures[slot] = tagged(0xA0);
    // One-frame sets show at hardpoint 0; four-frame sets at hardpoints 1-4 (frame 4 - n).
    art.icon_sets[slot] = {{81, {tagged(0xC0)}},
                           {5, {tagged(0xC1), tagged(0xC2), tagged(0xC3), tagged(0xC4)}}};
    art.scanner_frames[slot] = {{}, {}, {tagged(0xD0), tagged(0xD1), tagged(0xD2)}};
    r.repair_ship_art = art;
    r.vendor_widget_art.reset();
    loadout.engine_level = 2;
    loadout.guns = {{5, 1, 0}, {5, 3, 0}, {6, 1, 0}};  // gun 6 has no icons
    loadout.scanner = savegame::Scanner{savegame::ScannerType::b_and_s, 1};
    EXPECT_EQ(drawn(draw_ship_dealer_widget), (std::vector<std::uintptr_t>{0xA0, 0xC0, 0xC4, 0xC2, 0xD2}));
    loadout.scanner->level = 0;  // a level no frame list reaches
    EXPECT_EQ(drawn(draw_ship_dealer_widget), (std::vector<std::uintptr_t>{0xA0, 0xC0, 0xC4, 0xC2}));
}

TEST(GunIcon, ExpansionSwapsIdEightAndBaseGameFallsBackFromNine) {
    const int saved = g_iGameMode;
    using Sets = std::vector<std::pair<std::uint8_t, std::vector<int>>>;
    const Sets with_eight = {{8, {80}}, {11, {110}}};
    const Sets only_eight = {{8, {80}}};
    g_iGameMode = 1;
    ASSERT_NE(find_gun_icon(with_eight, 8, 0, false), nullptr);
    EXPECT_EQ(*find_gun_icon(with_eight, 8, 0, false), 110);
    EXPECT_EQ(find_gun_icon(only_eight, 8, 0, false), nullptr);
    EXPECT_EQ(*find_gun_icon(only_eight, 9, 0, false), 80);
    g_iGameMode = 0;
    EXPECT_EQ(*find_gun_icon(with_eight, 8, 0, false), 80);
    EXPECT_EQ(*find_gun_icon(only_eight, 9, 0, false), 80);
    EXPECT_EQ(find_gun_icon(Sets{{11, {110}}}, 9, 0, false), nullptr);
    EXPECT_EQ(find_gun_icon(only_eight, 8, 2, false), nullptr);  // no frame for the hardpoint
    EXPECT_EQ(*find_gun_icon(only_eight, 8, 2, true), 80);
    g_iGameMode = saved;
}

TEST(ScannerFrameIndex, BAndSLevelsAreShuffledOthersFollowTheLevel) {
    using T = savegame::ScannerType;
    const struct {
        T type;
        std::uint8_t level;
        std::int32_t frame;
    } cases[] = {{T::b_and_s, 1, 2}, {T::b_and_s, 2, 0}, {T::b_and_s, 3, 1}, {T::b_and_s, 0, -1},
                 {T::divu, 1, 0},    {T::hunter, 3, 2},  {T::divu, 0, -1},   {T::hunter, 4, -1}};
    for (const auto& c : cases) EXPECT_EQ(scanner_frame_index(c.type, c.level), c.frame) << int(c.type) << int(c.level);
}

// Software Booth.

class SoftwareBoothDraw : public BaseWidgetDraw {
protected:
    void SetUp() override {
        BaseWidgetDraw::SetUp();
        SoftwareBoothWidgetGpuAssets& art = r.software_booth_art;
        for (std::size_t i = 0; i < art.labels.size(); ++i) art.labels[i] = tagged(0x100 + i);
        for (std::size_t i = 0; i < kSoftwareBoothRows; ++i) art.descriptions[i] = tagged(0x200 + i);
        for (std::size_t i = 0; i < kSoftwareBoothRows; ++i) art.damaged_descriptions[i] = tagged(0x300 + i);
        for (std::size_t i = 0; i < 9; ++i) art.cells[i] = tagged(0x400 + i, 0, 0);
        art.page_backdrop = tagged(0x500);
        art.page_buttons = {tagged(0x501), tagged(0x502)};
        art.loaded = true;
        r.booth.text_items = {tagged(0x90)};
        r.booth.new_scanners = {{"m/eye", 6}, {"m/none", 9}};
        booth_refs = SoftwareBoothPlayerRefs{};
        booth_refs->scanner = &scanner;
        booth_refs->scanner_damage = &damage;
    }
    std::optional<savegame::Scanner> scanner;
    float damage = 0;
};

TEST_F(SoftwareBoothDraw, StockScannerLabelIsLeftOutOnAModPage) {
    r.booth.selected = 6;  // R ado D E.Y.E., cell 1 of page 0
    r.booth.page = 1;  // the new scanners priced like rows 6 and 9 show those rows' cells
    const std::vector<std::uintptr_t> drawn_on_mod_page = drawn(draw_software_booth_widget);
    EXPECT_EQ(drawn_on_mod_page, (std::vector<std::uintptr_t>{0x500, 0x401, 0x404, 0x501, 0x502, 0x206, 0x90}));
    r.booth.page = 0;
    EXPECT_EQ(drawn(draw_software_booth_widget), (std::vector<std::uintptr_t>{0x501, 0x502, 0x100 + 18, 0x206, 0x90}));
    r.booth.selected = 2;  // a map keeps its own label on every page
    r.booth.page = 1;
    EXPECT_EQ(drawn(draw_software_booth_widget),
              (std::vector<std::uintptr_t>{0x500, 0x401, 0x404, 0x501, 0x502, 0x100 + 7, 0x202, 0x90}));
}

TEST_F(SoftwareBoothDraw, ModScannerArtAndDamagedPictures) {
    SoftwareBoothNewScannerGpuArt eye;
    eye.name = "m/eye";
    eye.icon = tagged(0x600, 0, 0);
    eye.picture = tagged(0x601);
    eye.damaged_picture = tagged(0x602);
    r.software_booth_art.mod_scanners = {eye};
    r.booth.page = 1;
    r.booth.selected = 14;  // m/eye: cell 0 of page 1, shown with its own icon
    const std::vector<RecordedDraw> draws = run(draw_software_booth_widget);
    EXPECT_EQ(tags(draws), (std::vector<std::uintptr_t>{0x500, 0x600, 0x404, 0x501, 0x502, 0x100 + 17, 0x601, 0x90}));
    const BoothPoint centre = software_booth_cell_centre(0);
    EXPECT_EQ(draws[1].x, centre.x);
    EXPECT_EQ(draws[1].y, centre.y);
    EXPECT_EQ(centre.x, 162);  // (137 + 187) / 2
    EXPECT_EQ(centre.y, 81);   // (61 + 102) / 2 rounded down

    // Selling the fitted, damaged scanner shows its damaged picture.
    scanner = savegame::Scanner{savegame::ScannerType::b_and_s, 2};
    std::vector<game::ShipLoadout::ModItemSlot> slots = {{game::ItemBay::scanner, "m/eye"}};
    booth_refs->mod_item_slots = &slots;
    damage = 0.6f;
    r.booth.mode = 1;
    EXPECT_EQ(tags(run(draw_software_booth_widget)).at(6), 0x602u);
    damage = 0.4f;  // rounds to no damage
    EXPECT_EQ(tags(run(draw_software_booth_widget)).at(6), 0x601u);
}

TEST_F(SoftwareBoothDraw, StockGridWithItemMods) {
    r.booth.new_scanners.clear();
    r.booth.item_mods = true;
    for (std::size_t i = 0; i < 9; ++i) r.software_booth_art.scanner_cell_backdrops[i] = tagged(0x700 + i);
    r.software_booth_art.stock_scanner_rows[6].icon = tagged(0x800, 1, 2);  // row of cell 0
    r.software_booth_art.stock_scanner_rows[6].picture = tagged(0x801);
    r.booth.selected = 5;
    const std::vector<RecordedDraw> draws = run(draw_software_booth_widget);
    EXPECT_EQ(tags(draws), (std::vector<std::uintptr_t>{0x700, 0x800, 0x100 + 17, 0x801, 0x90}));
    EXPECT_EQ(draws[1].x, 163);
    EXPECT_EQ(draws[1].y, 83);
}

TEST_F(SoftwareBoothDraw, WithoutArtOnlyTheText) {
    r.software_booth_art.loaded = false;
    r.booth.selected = 3;
    EXPECT_EQ(drawn(draw_software_booth_widget), (std::vector<std::uintptr_t>{0x90}));
}

TEST(SoftwareBoothGrid, ItemsCellsAndPages) {
    SoftwareBoothState booth;
    for (int i = 0; i < 11; ++i) booth.new_scanners.push_back({"m/" + std::to_string(i), 5 + i % 9});
    EXPECT_EQ(software_booth_cell_item(booth, 0, 0), 5);
    EXPECT_EQ(software_booth_cell_item(booth, 1, 8), 22);
    EXPECT_EQ(software_booth_cell_item(booth, 2, 1), 24);
    EXPECT_EQ(software_booth_cell_item(booth, 2, 2), -1);  // 14 + 11 items
    EXPECT_EQ(software_booth_cell_item(booth, 0, 9), -1);
    EXPECT_EQ(software_booth_item_cell(4), -1);
    EXPECT_EQ(software_booth_item_cell(13), 8);
    EXPECT_EQ(software_booth_item_cell(23), 0);
    EXPECT_EQ(software_booth_item_page(13), 0);
    EXPECT_EQ(software_booth_item_page(23), 2);
    EXPECT_EQ(software_booth_catalog_item(booth, 24), 6);
    EXPECT_EQ(software_booth_catalog_item(booth, 25), -1);
    EXPECT_EQ(software_booth_scanner_row(4), -1);
    EXPECT_EQ(software_booth_scanner_row(5), 6);
    EXPECT_EQ(software_booth_scanner_row(13), 2);
}

}  // namespace
}  // namespace voidhaul::screens
