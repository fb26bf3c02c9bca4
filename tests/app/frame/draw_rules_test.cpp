#include <gtest/gtest.h>

#include <string>

#include "app/frame/draw_rules.h"

namespace voidhaul {
namespace {

TEST(CrtChoice, NeedsALetterboxOfAtLeast800Pixels) {
    EXPECT_FALSE(app::use_crt_filter(1, 799));
    EXPECT_TRUE(app::use_crt_filter(1, 800));
    EXPECT_TRUE(app::use_crt_filter(2, 1080));
    EXPECT_FALSE(app::use_crt_filter(0, 1080));
}

TEST(FpsWindow, FirstFrameOnlyStartsTheWindowAndTheFirstTextComesAfterHalfASecond) {
    app::FpsWindow w;
    constexpr std::uint64_t kMs = 1'000'000;
    EXPECT_FALSE(app::fps_window_step(w, 1000 * kMs));
    EXPECT_TRUE(w.started);
    EXPECT_EQ(w.frames, 0u);
    EXPECT_STREQ(w.fps_text, "");
    std::uint64_t t = 1000 * kMs;
    for (int i = 0; i < 30; ++i) {
        t += 16'666'666;
        EXPECT_FALSE(app::fps_window_step(w, t)) << i;  // 30 frames: 499,999,980 ns
    }
    EXPECT_FALSE(w.valid);
    EXPECT_TRUE(app::fps_window_step(w, t + 16'666'666));
    EXPECT_TRUE(w.valid);
    EXPECT_STREQ(w.fps_text, "60 FPS");
    EXPECT_STREQ(w.ms_text, "16.7 MS");
    EXPECT_EQ(w.frames, 0u);
    EXPECT_EQ(w.start_ns, t + 16'666'666);
}

TEST(FpsWindow, TextsAreClamped) {
    app::FpsWindow fast;
    app::fps_window_step(fast, 0);
    for (int i = 0; i < 200000; ++i) app::fps_window_step(fast, 1);
    EXPECT_TRUE(app::fps_window_step(fast, 500'000'001));
    EXPECT_STREQ(fast.fps_text, "99999 FPS");
    app::FpsWindow slow;
    app::fps_window_step(slow, 0);
    EXPECT_TRUE(app::fps_window_step(slow, 20'000'000'000ull));
    EXPECT_STREQ(slow.fps_text, "0 FPS");
    EXPECT_STREQ(slow.ms_text, "9999.9 MS");
}

TEST(ScreenEntry, EachNewlyEnteredScreenOnceWithItsTime) {
    std::int32_t logged = app::kNoScreen;
    double ms = -1;
    EXPECT_FALSE(app::screen_entry_due({}, logged, 5'000'000, ms));
    EXPECT_TRUE(app::screen_entry_due({7, 1'000'000}, logged, 3'500'000, ms));
    EXPECT_DOUBLE_EQ(ms, 2.5);
    EXPECT_FALSE(app::screen_entry_due({7, 1'000'000}, logged, 9'000'000, ms));
    EXPECT_TRUE(app::screen_entry_due({3, 9'000'000}, logged, 8'000'000, ms));
    EXPECT_DOUBLE_EQ(ms, 0.0);  // the clock went back
}

TEST(FirstTime, OnlyOnce) {
    bool done = false;
    EXPECT_TRUE(app::first_time(done));
    EXPECT_FALSE(app::first_time(done));
}

TEST(FrameCost, ThePhasesFollowOneAnotherAndAClockThatWentBackGivesZero) {
    constexpr std::uint64_t kMs = 1'000'000;
    const client::FlightTraceFrameCost cost = app::frame_cost_times(1000 * kMs, 1004 * kMs, 1010 * kMs, 1013 * kMs);
    EXPECT_DOUBLE_EQ(cost.present_s, 1.013);
    EXPECT_DOUBLE_EQ(cost.update_ms, 4.0);
    EXPECT_DOUBLE_EQ(cost.wait_ms, 6.0);
    EXPECT_DOUBLE_EQ(cost.render_ms, 3.0);
    const client::FlightTraceFrameCost back = app::frame_cost_times(1000 * kMs, 999 * kMs, 1005 * kMs, 1001 * kMs);
    EXPECT_EQ(back.update_ms, 0.0);
    EXPECT_DOUBLE_EQ(back.wait_ms, 6.0);
    EXPECT_EQ(back.render_ms, 0.0);
}

TEST(SceneContent, FirstRuleThatApplies) {
    app::ScreenIndices ix{0, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const auto content = [&](std::int32_t screen, void (*change)(app::SceneContentInputs&)) {
        app::SceneContentInputs in;
        in.indices = ix;
        in.screen = screen;
        if (change) change(in);
        return app::scene_content(in);
    };
    using C = app::SceneContent;
    EXPECT_EQ(content(13, [](app::SceneContentInputs& i) { i.intro_playing = true; }), C::IntroMovie);
    EXPECT_EQ(content(0, nullptr), C::TitleOverlays);
    EXPECT_EQ(content(11, [](app::SceneContentInputs& i) { i.mission_computer_item = true; }), C::MissionComputerItem);
    // No highlighted item: the remaining rules, down to the launch-pad scene.
    EXPECT_EQ(content(11, nullptr), C::LaunchPad);
    EXPECT_EQ(content(12, nullptr), C::LaunchPad);
    EXPECT_EQ(content(12, [](app::SceneContentInputs& i) { i.options_assets = true; }), C::OptionsOverlays);
    EXPECT_EQ(content(16, nullptr), C::GuildBoard);
    EXPECT_EQ(content(17, nullptr), C::GuildBoard);
    EXPECT_EQ(content(13, nullptr), C::FlightView);
    EXPECT_EQ(content(13, [](app::SceneContentInputs& i) { i.flight_sequence = true; }), C::LaunchPad);
    EXPECT_EQ(content(13, [](app::SceneContentInputs& i) { i.modal_midgame = true; }), C::Nothing);
    EXPECT_EQ(content(30, [](app::SceneContentInputs& i) { i.modal_midgame = true; }), C::Nothing);
    EXPECT_EQ(content(14, [](app::SceneContentInputs& i) { i.modal_midgame = true; }), C::ShipDealer);
}

TEST(ClipInset, CockpitSidesAndScreens) {
    app::ClipInsetInputs flight;
    flight.flight_screen = true;
    flight.x_offset = 80;
    flight.cockpit_art_width = 400;
    EXPECT_EQ(app::scene_clip_inset(flight), 40);  // "Black" sides, art 400 on a 480 canvas
    app::ClipInsetInputs open = flight;
    open.cockpit_sides_open = true;
    EXPECT_EQ(app::scene_clip_inset(open), 80);
    app::ClipInsetInputs camera = flight;
    camera.external_camera = true;
    EXPECT_EQ(app::scene_clip_inset(camera), 80);
    app::ClipInsetInputs narrow = camera;
    narrow.narrow = true;
    EXPECT_EQ(app::scene_clip_inset(narrow), 0);
    app::ClipInsetInputs stock_art = flight;
    stock_art.cockpit_art_width = 320;
    EXPECT_EQ(app::scene_clip_inset(stock_art), 0);
    app::ClipInsetInputs hud = stock_art;
    hud.generic_hud_chosen = true;
    EXPECT_EQ(app::scene_clip_inset(hud), 80);
    hud.classic = true;
    EXPECT_EQ(app::scene_clip_inset(hud), 0);

    app::ClipInsetInputs screen;
    screen.x_offset = 53;
    screen.screen_inset = 100;
    EXPECT_EQ(app::scene_clip_inset(screen), 53);
    screen.screen_inset = -1;
    EXPECT_EQ(app::scene_clip_inset(screen), 0);
    screen.screen_inset = 20;
    EXPECT_EQ(app::scene_clip_inset(screen), 20);
    screen.screen_known = false;
    EXPECT_EQ(app::scene_clip_inset(screen), 0);
}

}  // namespace
}  // namespace voidhaul
