#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/frame/services.h"
#include "app/scene_pass_fixture.h"
#include "platform/sdl/clock.h"
#include "platform/os/stand_in_journal.h"
#include "screens/scene/background.h"

namespace voidhaul {
namespace {

constexpr std::uint64_t kMs = 1'000'000;
constexpr std::uint64_t kClickAt = 5'000 * kMs;

// The background and interior foreground of the app's current screen, drawn headless: every
// picture is a tagged texture and the recorder lists the textures in draw order.
class SceneBackground : public test::ScenePassFixture {
protected:
    void SetUp() override {
        h.app.gpu_screens.resize(2);
        h.app.current_screen = 1;
        stand_ins::clear();
    }

    screens::GpuAnimatedSprite sprite(std::string name, std::uint8_t kind, std::size_t first, std::size_t frames) {
        screens::GpuAnimatedSprite s;
        s.name = std::move(name);
        s.kind = kind;
        for (std::size_t i = 0; i < frames; ++i) s.frames.push_back(item(first + i));
        s.values[0] = static_cast<std::uint16_t>(frames);
        return s;
    }
    screens::GpuScreen& screen() { return h.app.gpu_screens[1]; }

    // The textures one pass draws at `now_ns`; null entries for quads without a tag.
    std::vector<gpu::Texture*> drawn(bool foreground, std::uint64_t now_ns = kClickAt) {
        screens::SceneDrawContext context = context_now();
        context.now_ns = now_ns;
        return recorded([&](screens::SceneDraw& scene) {
            if (foreground) screens::draw_launch_pad_scene(context, scene);
            else screens::draw_scene_background(context, scene);
        });
    }
};

TEST_F(SceneBackground, AClickedKindFiveSpritePlaysItsFramesAndVanishesAfterTheLast) {
    screen().sprites.push_back(sprite("", 5, 10, 4));
    h.app.pending_sprite_click = {true, 1, 0, kClickAt, {}};
    struct Case {
        std::uint64_t after_ms;
        std::optional<std::size_t> frame;
    };
    const Case cases[] = {{0, 1}, {150, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {399, 3},
                          {400, std::nullopt}, {2'000, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after_ms);
        const std::vector<gpu::Texture*> d = drawn(false, kClickAt + c.after_ms * kMs);
        if (c.frame) {
            EXPECT_EQ(d, std::vector<gpu::Texture*>{tex(10 + *c.frame)});
        }
        else EXPECT_TRUE(d.empty());
    }
}

// The click on a kind-5 sprite is timed on the game clock, which lags the real clock once
// the game has run a while: the animation the drawing plays from it starts at frame 1.
TEST_F(SceneBackground, AClickOnAKindFiveSpriteStartsItsAnimationOnTheGameClock) {
    screen().sprites.push_back(sprite("hatch", 5, 10, 4));
    screen().sprites[0].clickable = true;
    screens::ClickRegion region;
    region.width = 100;
    region.height = 100;
    region.label = "hatch";
    screen().regions.push_back(region);
    h.app.window_letterbox = {0, 0, 320, 200};

    ResetGameClock();
    platform::set_fixed_frame_clock(900'000 * kMs);
    UpdateGameClock();
    platform::set_fixed_frame_clock(907'000 * kMs);
    UpdateGameClock();  // 7 s of game time
    platform::set_fixed_frame_clock(std::nullopt);
    ClientApp::MissionLookup lookup = [](const std::string&) { return std::optional<mission::Mission>{}; };
    const screens::SceneClickContext click = h.app.scene_click_context_now(lookup);
    screens::handle_scene_click_event(click, test::mouse_button(true, 1, 50, 50));
    const std::uint64_t now = GameTicksNS();
    ResetGameClock();

    ASSERT_TRUE(h.app.pending_sprite_click.pending);
    EXPECT_EQ(h.app.pending_sprite_click.started_ns, now);
    EXPECT_EQ(now, 7'000 * kMs);
    struct Case {
        std::uint64_t after_ms;
        std::optional<std::size_t> frame;
    };
    const Case cases[] = {{0, 1}, {200, 2}, {300, 3}, {400, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after_ms);
        const std::vector<gpu::Texture*> d = drawn(true, now + c.after_ms * kMs);
        if (c.frame) {
            EXPECT_EQ(d, std::vector<gpu::Texture*>{tex(10 + *c.frame)});
        }
        else EXPECT_TRUE(d.empty());
    }
}

TEST_F(SceneBackground, KindFiveSpritesWithoutTheirClickShowTheirFirstMovingFrame) {
    screen().sprites.push_back(sprite("", 5, 10, 4));
    screen().sprites.push_back(sprite("", 5, 20, 1));
    screen().sprites[0].current_frame = 3;  // the frame counter plays no part
    // A click on another screen or on another sprite leaves both as they are.
    h.app.pending_sprite_click = {true, 0, 0, kClickAt, {}};
    EXPECT_EQ(drawn(false, kClickAt + 250 * kMs), (std::vector<gpu::Texture*>{tex(11), tex(20)}));
    h.app.pending_sprite_click = {true, 1, 7, kClickAt, {}};
    EXPECT_EQ(drawn(false, kClickAt + 250 * kMs), (std::vector<gpu::Texture*>{tex(11), tex(20)}));
    // A clicked one-frame sprite shows frame 0 for its first step only.
    h.app.pending_sprite_click = {true, 1, 1, kClickAt, {}};
    EXPECT_EQ(drawn(false, kClickAt + 50 * kMs), (std::vector<gpu::Texture*>{tex(11), tex(20)}));
    EXPECT_EQ(drawn(false, kClickAt + 100 * kMs), (std::vector<gpu::Texture*>{tex(11)}));
}

TEST_F(SceneBackground, StaticPicturesComeFirstInOrderThenTheUnnamedSprites) {
    screen().sprites.push_back(sprite("", 0, 10, 3));
    screen().sprites.push_back(sprite("bartender", 0, 20, 2));
    screen().sprites.push_back(sprite("", 1, 30, 2));
    screen().sprites[0].current_frame = 2;
    screen().sprites[2].current_frame = 1;
    screen().items = {item(1), item(3), item(2)};
    EXPECT_EQ(drawn(false), (std::vector<gpu::Texture*>{tex(1), tex(3), tex(2), tex(12), tex(31)}));
}

TEST_F(SceneBackground, MissingArtSkipsOnlyItsOwnElement) {
    screens::GpuDrawItem no_texture = item(0);
    no_texture.texture = nullptr;
    screen().items = {item(1), no_texture, item(2)};
    screen().sprites.push_back(sprite("", 0, 10, 0));  // no frames
    screen().sprites.push_back(sprite("", 0, 20, 2));
    screen().sprites.back().current_frame = 5;          // beyond its frames
    screen().sprites.push_back(sprite("", 0, 30, 2));
    screen().sprites.push_back(sprite("", 3, 40, 2));   // its condition is clear
    screen().sprites.push_back(sprite("", 0, 50, 2));
    screen().sprites.back().visible = false;
    screen().sprites.push_back(sprite("", 3, 60, 2));
    screen().sprites.back().condition = true;
    screen().sprites.back().current_frame = 1;
    EXPECT_EQ(drawn(false), (std::vector<gpu::Texture*>{tex(1), tex(2), tex(30), tex(61)}));
    // A screen index outside the list draws nothing and does not fail.
    h.app.current_screen = 9;
    EXPECT_TRUE(drawn(false).empty());
    EXPECT_TRUE(drawn(true).empty());
}

TEST_F(SceneBackground, AMidgameHoldsBackTheSpritesButNotTheStaticPictures) {
    screen().items = {item(1)};
    screen().sprites.push_back(sprite("", 0, 10, 1));
    h.app.modal_midgame.running = true;
    EXPECT_EQ(drawn(false), std::vector<gpu::Texture*>{tex(1)});
    EXPECT_EQ(stand_ins::count("screens::midgame_render"), 1u);
}

TEST_F(SceneBackground, TheForegroundDrawsThePadShipThenTheNamedSpritesThenPatronsAndFixer) {
    screen().items = {item(1)};
    screen().sprites.push_back(sprite("", 0, 10, 1));
    screen().sprites.push_back(sprite("door", 0, 20, 1));
    h.app.pad_ships.resize(2);
    h.app.pad_ships[1].emplace();
    for (std::size_t i = 0; i < 4; ++i) h.app.pad_ships[1]->pictures[i] = item(30 + i);
    h.app.session.flown_ship.hull = savegame::HullClass::dazivazaz;  // stock slot 1
    h.app.bar_fixer_figure = screens::BarFixerFigureGpu{1, true, item(40)};
    h.app.bar_patron_figures = {{1, true, item(41)}, {0, true, item(42)}, {1, false, item(43)}, {1, true, item(44)}};
    h.app.bar_patron_figures.push_back({1, true, {}});  // no texture
    EXPECT_EQ(drawn(true), (std::vector<gpu::Texture*>{tex(31), tex(20), tex(41), tex(44), tex(40)}));

    // The player's own pad picture stands in for the stock one.
    h.app.pad_hull_picture = {true, item(50)};
    EXPECT_EQ(drawn(true).front(), tex(50));

    // A hull of no stock profile shows only an uploaded own picture.
    h.app.session.flown_ship.hull = savegame::HullClass::none;
    EXPECT_EQ(drawn(true).front(), tex(50));
    h.app.pad_hull_picture = {};
    EXPECT_EQ(drawn(true).front(), tex(20));

    // A screen without pad pictures shows no ship at all.
    h.app.session.flown_ship.hull = savegame::HullClass::dazivazaz;
    h.app.pad_ships[1].reset();
    EXPECT_EQ(drawn(true).front(), tex(20));
}

TEST_F(SceneBackground, AJumpTransitionDrawsTheFlybyWithItsLetterbox) {
    h.app.flight_screen_art.black_texture = tex(63);
    h.app.jump_chargeup = true;
    const std::vector<gpu::Texture*> d = drawn(false);
    EXPECT_EQ(stand_ins::count("screens::flyby_render"), 1u);
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d[d.size() - 2], tex(63));
    EXPECT_EQ(d.back(), tex(63));
}

TEST_F(SceneBackground, TheDeathSequenceDrawsItsSceneAndLetterbox) {
    h.app.flight_screen_art.black_texture = tex(63);
    h.app.death = true;
    const std::vector<gpu::Texture*> d = drawn(false);
    EXPECT_EQ(stand_ins::count("screens::death_render"), 1u);
    EXPECT_EQ(stand_ins::count("screens::flyby_render"), 0u);
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d.back(), tex(63));
}

}  // namespace
}  // namespace voidhaul
