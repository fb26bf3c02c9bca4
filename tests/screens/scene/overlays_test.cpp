#include "screens/scene/overlays.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "input/game_settings.h"
#include "platform/logging/log_gates.h"
#include "screens/front/screens.h"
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
constexpr std::uint64_t kFadeStart = 3'000 * kMs;
constexpr std::uintptr_t kFade = 0x1000, kHighlight = 0x2000, kOptions = 0x3000, kCalibration = 0x4000,
                         kBarBack = 0x5000, kBarFill = 0x5100, kBlack = 0x5200, kOutline = 0x6000, kLabel = 0x7000,
                         kPlaque = 0x8000, kCursor = 0x9000, kFree = 0x9100, kNav = 0x9200, kHeld = 0x9300,
                         kCover = 0x9400;

// Sets a process-wide switch for the guard's life.
template <typename T>
class Setting {
public:
    Setting(T& value, T set) : value_(value), saved_(value) { value_ = set; }
    ~Setting() { value_ = saved_; }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    T& value_;
    T saved_;
};

// The nanoseconds after a fade's start that fall in the middle of stock tick `t`.
std::uint64_t mid_tick(std::uint64_t t) { return static_cast<std::uint64_t>((double(t) + 0.5) / 70.086 * 1e9); }

ClickRegion rect_region(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    ClickRegion r;
    r.x = x;
    r.y = y;
    r.width = w;
    r.height = h;
    return r;
}

class SceneOverlaysTest : public ::testing::Test {
protected:
    SceneOverlaysTest() {
        rig.gpu_screens.resize(12);
        rig.current_screen = 7;  // a base screen
        rig.options_screen = 2;
        rig.dealer_screen = 3;
        rig.flight_screen = 5;
        rig.navmap_screen = 6;
        SceneOverlayArt& art = rig.overlay_art;
        for (std::size_t i = 0; i < art.title_fade_textures.size(); ++i) art.title_fade_textures[i] = fake_texture(kFade + i);
        for (std::size_t i = 0; i < art.options_highlights.size(); ++i)
            art.options_highlights[i] = fake_item(kOptions + i, 0, 20.0f * float(i / 2), 100, 10);
        for (std::size_t i = 0; i < art.title_highlights.items.size(); ++i)
            art.title_highlights.items[i] = fake_item(kHighlight + i, 10, 100 + 20.0f * float(i), 80, 12);
        for (std::size_t i = 0; i < art.joystick_calibration_items.size(); ++i)
            art.joystick_calibration_items[i] = fake_item(kCalibration + i, 0, 0, 10, 10);
        art.hold_bar_back = fake_texture(kBarBack);
        art.hold_bar_fill = fake_texture(kBarFill);
        art.hold_bar_y = 150;
        art.cursor.normal.width = 16;
        art.cursor.normal.height = 12;
        art.cursor.hotspot_x = 3;
        art.cursor.hotspot_y = 2;
        art.cursor_texture = fake_texture(kCursor);
        art.free_cursor_texture = fake_texture(kFree);
        art.free_cursor_width = 9;
        art.free_cursor_height = 7;
        rig.art.black_texture = fake_texture(kBlack);
        rig.pointer_in_canvas = true;
    }

    // The draws of one call, with the context's callbacks as the rig sets them unless changed.
    template <typename Draw>
    std::vector<RecordedDraw> draws(Draw draw_call, std::function<void(SceneDrawContext&)> change = {}) {
        SceneDrawContext context = rig.context();
        if (change) change(context);
        test::DrawRecorder recorder(scene);
        draw_call(context, scene);
        return recorder.draws();
    }
    std::vector<std::uintptr_t> textures(const std::vector<RecordedDraw>& d) {
        std::vector<std::uintptr_t> out;
        for (const RecordedDraw& r : d) out.push_back(reinterpret_cast<std::uintptr_t>(r.texture));
        return out;
    }
    std::uintptr_t cursor_at(float u, float v, RecordedDraw* where = nullptr) {
        rig.pointer_u = u;
        rig.pointer_v = v;
        const std::vector<RecordedDraw> d = draws(draw_scene_cursor);
        if (d.size() != 1) return 0;
        if (where) *where = d[0];
        return reinterpret_cast<std::uintptr_t>(d[0].texture);
    }

    test::FlightScreenRig rig;
    SceneDraw scene;
};

TEST(TitleFadeLevel, FallsFromTheTopLevelToOneThenShowsNothing) {
    struct Case {
        std::uint64_t elapsed_ns;
        std::int32_t ticks;
        std::int32_t level;
    };
    const Case cases[] = {{0, 70, 63},           {mid_tick(0), 70, 63}, {mid_tick(1), 70, 62}, {mid_tick(35), 70, 32},
                          {mid_tick(69), 70, 1}, {mid_tick(70), 70, -1}, {mid_tick(500), 70, -1}, {0, 0, -1},
                          {0, -3, -1},           {mid_tick(1), 200, 63}, {mid_tick(199), 200, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed_ns);
        EXPECT_EQ(title_fade_level(c.elapsed_ns, c.ticks), c.level);
    }
}

TEST_F(SceneOverlaysTest, TheTitleFadeDrawsItsLevelOverThePictureOnly) {
    rig.current_screen = 0;
    rig.overlays.title_fade = {true, kFadeStart, 70};
    struct Case {
        std::uint64_t t;
        std::optional<std::uintptr_t> texture;
    };
    const Case cases[] = {{0, kFade + 63}, {35, kFade + 32}, {69, kFade + 1}, {70, std::nullopt}, {90, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        rig.now_ns = kFadeStart + mid_tick(c.t);
        const std::vector<RecordedDraw> d = draws(draw_title_overlays);
        if (!c.texture) {
            EXPECT_TRUE(d.empty());
            continue;
        }
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(d[0].texture), *c.texture);
        EXPECT_EQ(d[0].x, 0);
        EXPECT_EQ(d[0].y, 0);
        EXPECT_EQ(d[0].width, 320);
        EXPECT_EQ(d[0].height, 200);
    }
    // A fade of no length, a fade that is not running and a missing level draw nothing.
    rig.now_ns = kFadeStart;
    rig.overlays.title_fade.ticks = 0;
    EXPECT_TRUE(draws(draw_title_overlays).empty());
    rig.overlays.title_fade = {false, kFadeStart, 70};
    EXPECT_TRUE(draws(draw_title_overlays).empty());
    rig.overlays.title_fade = {true, kFadeStart, 70};
    rig.overlay_art.title_fade_textures[63] = nullptr;
    EXPECT_TRUE(draws(draw_title_overlays).empty());
}

TEST_F(SceneOverlaysTest, TheTitleShowsTheHoveredEntryTheCoverAndTheServersEntry) {
    test::ExperienceMode classic(0);
    rig.current_screen = 0;
    rig.hover_index = 2;
    EXPECT_TRUE(draws(draw_title_overlays).empty());  // highlights not loaded
    rig.overlay_art.title_highlights.loaded = true;
    EXPECT_EQ(textures(draws(draw_title_overlays)), std::vector<std::uintptr_t>{kHighlight + 2});

    rig.hover_index = -1;
    rig.overlay_art.new_game_cover = fake_texture(kCover);
    const auto no_new_game = [](SceneDrawContext& c) { c.new_game_available = [] { return false; }; };
    const std::vector<RecordedDraw> d = draws(draw_title_overlays, no_new_game);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].x, 10);
    EXPECT_EQ(d[0].y, 182);
    EXPECT_EQ(d[0].width, 76);
    EXPECT_EQ(d[0].height, 13);
    EXPECT_TRUE(draws(draw_title_overlays).empty());  // a new game can start

    TitleNotice& servers = title_servers_entry();
    servers.pictures = {fake_item(kLabel, 250, 180, 40, 10)};
    EXPECT_TRUE(draws(draw_title_overlays).empty());
    {
        test::ExperienceMode enhanced(1);
        EXPECT_EQ(textures(draws(draw_title_overlays)), std::vector<std::uintptr_t>{kLabel});
    }
    servers.pictures.clear();
}

TEST_F(SceneOverlaysTest, OptionsRowsLightForTheHoverAndTheirSwitches) {
    test::ExperienceMode classic(0);
    Setting ammo(g_bCheatUnlimitedAmmo, true);
    Setting invulnerable(g_bCheatInvulnerable, false);
    Setting music(g_bOptionsMusicOn, false);
    Setting sound(g_bOptionsSoundFxOn, false);
    Setting device(g_iOptionsInputDevice, 2);
    rig.current_screen = 2;
    rig.hover_slot = 1;
    EXPECT_EQ(textures(draws(draw_options_overlays)),
              (std::vector<std::uintptr_t>{kOptions + 1, kOptions + 3, kOptions + 15}));
    // A hovered row that its switch lights too is drawn once.
    rig.hover_slot = 0;
    g_bOptionsMusicOn = true;
    g_bOptionsSoundFxOn = true;
    EXPECT_EQ(textures(draws(draw_options_overlays)),
              (std::vector<std::uintptr_t>{kOptions + 1, kOptions + 7, kOptions + 9, kOptions + 15}));
}

TEST_F(SceneOverlaysTest, TheCalibrationScreenShowsItsPromptAndTheHoldBar) {
    JoystickCalibration& cal = rig.joystick_calibration;
    struct Prompt {
        bool second_stage;
        std::int32_t phase;
        std::uintptr_t item;
    };
    const Prompt prompts[] = {{false, 0, 1}, {false, 1, 2}, {false, 2, 3}, {false, 3, 7},
                              {true, 0, 4},  {true, 1, 5},  {true, 2, 6},  {true, 3, 7}};
    for (const Prompt& p : prompts) {
        SCOPED_TRACE(p.item);
        cal.second_axis_pair = p.second_stage;
        cal.step = p.phase;
        EXPECT_EQ(textures(draws(draw_joystick_calibration_screen)),
                  (std::vector<std::uintptr_t>{kBlack, kCalibration, kCalibration + 8, kCalibration + p.item}));
    }

    cal.step = 0;
    cal.second_axis_pair = false;
    cal.pressed = true;
    cal.hold_limit = 1.5f;
    struct Hold {
        float held;
        std::optional<float> fill;
    };
    const Hold holds[] = {{0.1f, std::nullopt}, {0.75f, 60.0f}, {2.0f, 120.0f}};
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.held);
        cal.hold_timer = h.held;
        const std::vector<RecordedDraw> d = draws(draw_joystick_calibration_screen);
        if (!h.fill) {
            EXPECT_EQ(d.size(), 4u);
            continue;
        }
        ASSERT_EQ(d.size(), 6u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(d[4].texture), kBarBack);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(d[5].texture), kBarFill);
        EXPECT_EQ(d[4].x, 100);
        EXPECT_EQ(d[4].y, 141);
        EXPECT_EQ(d[4].width, 120);
        EXPECT_EQ(d[5].width, *h.fill);
        EXPECT_EQ(d[5].height, 3);
    }
    EXPECT_EQ(hold_bar_fill_width(-1.0f, 1.5f), 0.0f);
    cal.pressed = false;
    EXPECT_EQ(draws(draw_joystick_calibration_screen).size(), 4u);
}

TEST_F(SceneOverlaysTest, RegionOutlinesAreTwoCanvasPixelsThickAtAnyCanvasWidth) {
    rig.gpu_screens[7].regions = {rect_region(40, 30, 100, 50)};
    rig.overlay_art.region_outline_texture = fake_texture(kOutline);
    EXPECT_TRUE(draws(draw_scene_overlays).empty());  // outlines switched off
    rig.overlays.show_click_regions = true;
    for (const auto& [canvas, margin] : {std::pair{320, 0}, std::pair{426, 53}}) {
        SCOPED_TRACE(canvas);
        scene.canvas_width = canvas;
        scene.side_margin = margin;
        const std::vector<RecordedDraw> d = draws(draw_scene_overlays);
        ASSERT_EQ(d.size(), 4u);
        // Top, bottom, left, right.
        EXPECT_NEAR(d[0].x, 40, 0.01);
        EXPECT_NEAR(d[0].y, 30, 0.01);
        EXPECT_NEAR(d[0].width, 100, 0.01);
        EXPECT_NEAR(d[0].height, 2, 0.01);
        EXPECT_NEAR(d[1].y, 78, 0.01);
        EXPECT_NEAR(d[1].height, 2, 0.01);
        EXPECT_NEAR(d[2].x, 40, 0.01);
        EXPECT_NEAR(d[2].width, 2, 0.01);
        EXPECT_NEAR(d[2].height, 50, 0.01);
        EXPECT_NEAR(d[3].x, 138, 0.01);
        EXPECT_NEAR(d[3].width, 2, 0.01);
    }
}

TEST_F(SceneOverlaysTest, LabelsComeInOrderAndTheDealersSecondOnlyWithoutAHoverLabel) {
    rig.vendor.hover_label_items = {fake_item(kLabel + 2, 0, 189, 40, 8)};
    rig.vendor.second_hover_label_items = {fake_item(kLabel + 3, 0, 189, 40, 8)};
    rig.overlays.pointer_label_items = {fake_item(kLabel + 1, 0, 180, 40, 8)};
    rig.hover_label_items = {fake_item(kLabel, 0, 189, 40, 8)};
    EXPECT_EQ(textures(draws(draw_scene_overlays)), (std::vector<std::uintptr_t>{kLabel, kLabel + 1, kLabel + 2}));
    rig.current_screen = rig.dealer_screen;
    EXPECT_EQ(textures(draws(draw_scene_overlays)), (std::vector<std::uintptr_t>{kLabel, kLabel + 1, kLabel + 2}));
    rig.hover_label_items.clear();
    EXPECT_EQ(textures(draws(draw_scene_overlays)), (std::vector<std::uintptr_t>{kLabel + 1, kLabel + 2, kLabel + 3}));
}

TEST_F(SceneOverlaysTest, ThePausePlaqueShowsOnlyOnTheFlightScreen) {
    Setting paused(g_bPaused, true);
    rig.pause_plaque_art.plaque_textures = {fake_texture(kPlaque), fake_texture(kPlaque + 1), fake_texture(kPlaque + 2)};
    PlaqueText& plaque = rig.pause_plaque.plaque;
    plaque.plaque_index = 1;
    plaque.x = 100;
    plaque.y = 80;
    plaque.width = 120;
    plaque.height = 30;
    plaque.glyph_items = {fake_item(kLabel, 110, 90, 6, 8)};
    plaque.built = true;
    EXPECT_TRUE(draws(draw_scene_overlays).empty());  // a base screen
    rig.current_screen = rig.flight_screen;
    const std::vector<RecordedDraw> d = draws(draw_scene_overlays);
    EXPECT_EQ(textures(d), (std::vector<std::uintptr_t>{kPlaque + 1, kLabel}));
    EXPECT_EQ(d[0].x, 100);
    EXPECT_EQ(d[0].width, 120);
    g_bPaused = false;
    EXPECT_TRUE(draws(draw_scene_overlays).empty());
}

TEST_F(SceneOverlaysTest, ThePointerIsFreeAwayFromLiveRegionsOfBaseScreensOnly) {
    ClickRegion dead = rect_region(0, 0, 60, 60);
    dead.label = "dead";
    ClickRegion inactive = rect_region(0, 60, 60, 60);
    inactive.active = false;
    // A region up to the picture's right edge takes the pointer at u = 1.
    rig.gpu_screens[7].regions = {dead, inactive, rect_region(100, 100, 50, 50), rect_region(300, 0, 20, 20)};
    for (std::size_t s = 0; s < rig.gpu_screens.size(); ++s) rig.gpu_screens[s].regions = rig.gpu_screens[7].regions;
    const auto live = [](SceneDrawContext& c) { c.region_live = [](const ClickRegion& r) { return r.label != "dead"; }; };
    struct Case {
        std::int32_t screen;
        float u, v;
        std::uintptr_t texture;
    };
    const Case cases[] = {{7, 125 / 320.0f, 125 / 200.0f, kCursor}, {7, 250 / 320.0f, 150 / 200.0f, kFree},
                          {7, 30 / 320.0f, 30 / 200.0f, kFree},     {7, 30 / 320.0f, 90 / 200.0f, kFree},
                          {7, 1.0f, 0.0f, kCursor},                 {0, 250 / 320.0f, 150 / 200.0f, kCursor},
                          {2, 250 / 320.0f, 150 / 200.0f, kCursor}, {3, 250 / 320.0f, 150 / 200.0f, kCursor},
                          {5, 250 / 320.0f, 150 / 200.0f, kCursor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " " << c.u << " " << c.v);
        rig.current_screen = c.screen;
        rig.pointer_u = c.u;
        rig.pointer_v = c.v;
        const std::vector<RecordedDraw> d = draws(draw_scene_cursor, live);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(d[0].texture), c.texture);
    }
    // A running midgame frees the pointer even over a region.
    rig.current_screen = 7;
    rig.midgame.running = true;
    EXPECT_EQ(cursor_at(125 / 320.0f, 125 / 200.0f), kFree);
    rig.midgame.running = false;
    // While a conversation plays the default pointer stays.
    rig.conversation_active = true;
    EXPECT_EQ(cursor_at(250 / 320.0f, 150 / 200.0f), kCursor);
    rig.conversation_active = false;
    // Without a free pointer picture the default one stays; with no pointer, nothing.
    rig.overlay_art.free_cursor_texture = nullptr;
    EXPECT_EQ(cursor_at(250 / 320.0f, 150 / 200.0f), kCursor);
    rig.pointer_in_canvas = false;
    EXPECT_EQ(cursor_at(250 / 320.0f, 150 / 200.0f), 0u);
}

TEST_F(SceneOverlaysTest, ThePointerSitsOnWholePixelsByItsHotSpot) {
    RecordedDraw d;
    rig.current_screen = 0;
    ASSERT_EQ(cursor_at(100.7f / 320.0f, 50.9f / 200.0f, &d), kCursor);
    EXPECT_NEAR(d.x, 100 - 3, 0.01);
    EXPECT_NEAR(d.y, 50 - 2, 0.01);
    EXPECT_NEAR(d.width, 16, 0.01);
    EXPECT_NEAR(d.height, 12, 0.01);

    // The nav map's own pointer, centred.
    rig.current_screen = rig.navmap_screen;
    rig.overlay_art.nav_cursor_texture = fake_texture(kNav);
    rig.overlay_art.nav_cursor_width = 11;
    rig.overlay_art.nav_cursor_height = 9;
    ASSERT_EQ(cursor_at(100.7f / 320.0f, 50.9f / 200.0f, &d), kNav);
    EXPECT_NEAR(d.x, 100 - 5, 0.01);
    EXPECT_NEAR(d.y, 50 - 4, 0.01);

    // The item the dealer's picker holds, at half its size.
    rig.current_screen = rig.dealer_screen;
    rig.vendor.hardpoint_picker_open = true;
    rig.vendor.hardpoint_picker_target = 1;
    EXPECT_EQ(cursor_at(0.5f, 0.5f), kCursor);  // no dealer art
    rig.vendor_widget_art.emplace();
    rig.vendor_widget_art->row_pictures = {std::nullopt, fake_item(kHeld, 0, 0, 40, 20)};
    ASSERT_EQ(cursor_at(100.7f / 320.0f, 50.9f / 200.0f, &d), kHeld);
    EXPECT_NEAR(d.x, 100 - 10, 0.01);
    EXPECT_NEAR(d.y, 50 - 5, 0.01);
    EXPECT_NEAR(d.width, 20, 0.01);
    EXPECT_NEAR(d.height, 10, 0.01);
    rig.vendor.hardpoint_picker_target = 0;  // a row without a picture
    EXPECT_EQ(cursor_at(0.5f, 0.5f), kCursor);
}

TEST(HoveredRegion, TakesTheFirstActiveLiveRegionUnderThePoint) {
    ClickRegion quad;
    quad.quad = true;
    quad.corners = {{{10, 10}, {50, 20}, {10, 60}, {50, 60}}};
    quad.label = "quad";
    ClickRegion wide = rect_region(0, 0, 320, 200);
    wide.label = "wide";
    const std::vector<ClickRegion> regions = {quad, wide};
    const auto all = [](const ClickRegion&) { return true; };
    // The floored point (30, 15) lies on the top edge at x 30: inside.
    ASSERT_NE(hovered_region(regions, 30.7f, 15.9f, all), nullptr);
    EXPECT_EQ(hovered_region(regions, 30.7f, 15.9f, all)->label, "quad");
    EXPECT_EQ(hovered_region(regions, 30.7f, 14.9f, all)->label, "wide");
    EXPECT_EQ(hovered_region(regions, 320.0f, 200.0f, all)->label, "wide");
    EXPECT_EQ(hovered_region(regions, 320.1f, 10.0f, all), nullptr);
    const auto no_quad = [](const ClickRegion& r) { return r.label != "quad"; };
    EXPECT_EQ(hovered_region(regions, 30.7f, 15.9f, no_quad)->label, "wide");
    std::vector<ClickRegion> inactive = regions;
    inactive[1].active = false;
    EXPECT_EQ(hovered_region(inactive, 30.7f, 14.9f, all), nullptr);
    EXPECT_THROW(hovered_region(regions, 1.0f, 1.0f, {}), std::bad_function_call);
}

}  // namespace
}  // namespace voidhaul::screens
