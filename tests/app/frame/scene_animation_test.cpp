#include <gtest/gtest.h>

#include <vector>

#include "app/frame/scene_animation.h"

namespace voidhaul {
namespace {

constexpr std::uint64_t kMs = 1'000'000;

screens::GpuAnimatedSprite sprite(std::uint8_t kind, std::uint16_t frames, std::uint16_t parameter = 0,
                                  std::uint16_t range_start = 0, std::uint16_t range_end = 0) {
    screens::GpuAnimatedSprite s;
    s.kind = kind;
    s.values = {frames, parameter, range_start, range_end};
    return s;
}

std::uint32_t roll_value(void* user) { return *static_cast<std::uint32_t*>(user); }

TEST(SceneClock, TwoSecondStallRunsTenStepsAndDropsTheRest) {
    app::SceneAnimationClock clock;
    bool reset = false;
    EXPECT_EQ(app::scene_animation_steps(clock, 5, false, 1000 * kMs, reset), 0);
    EXPECT_TRUE(reset);
    EXPECT_EQ(app::scene_animation_steps(clock, 5, false, 1100 * kMs, reset), 1);
    EXPECT_FALSE(reset);
    EXPECT_EQ(app::scene_animation_steps(clock, 5, false, 3100 * kMs, reset), 10);
    EXPECT_EQ(clock.next_step_ns, 3200 * kMs);
    EXPECT_EQ(app::scene_animation_steps(clock, 5, false, 3150 * kMs, reset), 0);
    EXPECT_EQ(app::scene_animation_steps(clock, 5, false, 3200 * kMs, reset), 1);
}

TEST(SceneClock, StallAdvancesSpritesTenSteps) {
    std::vector<screens::GpuAnimatedSprite> sprites{sprite(0, 40)};
    app::SceneAnimationClock clock;
    bool reset = false;
    std::uint32_t r = 0;
    for (std::uint64_t now : {std::uint64_t{0}, 2000 * kMs}) {
        const int steps = app::scene_animation_steps(clock, 2, false, now, reset);
        for (int i = 0; i < steps; ++i) app::run_scene_pass(sprites, "", &roll_value, &r);
    }
    EXPECT_EQ(sprites[0].current_frame, 10);
}

TEST(SceneClock, StaticScreensAndScreenChangesRunNothing) {
    app::SceneAnimationClock clock;
    bool reset = false;
    app::scene_animation_steps(clock, 1, false, 0, reset);
    EXPECT_EQ(app::scene_animation_steps(clock, 11, true, 5000 * kMs, reset), 0);
    EXPECT_FALSE(reset);
    EXPECT_EQ(clock.next_step_ns, 5100 * kMs);
    // Back to a screen other than the one animated last: reset, no step this frame.
    EXPECT_EQ(app::scene_animation_steps(clock, 2, false, 9000 * kMs, reset), 0);
    EXPECT_TRUE(reset);
}

TEST(SceneSprites, PlainAndDelayedSpritesWrap) {
    std::vector<screens::GpuAnimatedSprite> s{sprite(0, 3), sprite(1, 2, 2), sprite(0, 0)};
    std::uint32_t r = 0;
    std::vector<int> plain, delayed;
    for (int i = 0; i < 6; ++i) {
        app::run_scene_pass(s, "", &roll_value, &r);
        plain.push_back(s[0].current_frame);
        delayed.push_back(s[1].current_frame);
    }
    EXPECT_EQ(plain, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(delayed, (std::vector<int>{0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(s[2].current_frame, 0);  // no frames: never changes
}

TEST(SceneSprites, BurstChanceThousandAlwaysStartsZeroNever) {
    std::uint32_t r = 999;
    std::vector<screens::GpuAnimatedSprite> always{sprite(2, 4, 1000)};
    app::run_scene_pass(always, "", &roll_value, &r);
    EXPECT_TRUE(always[0].finished);  // playing
    EXPECT_EQ(always[0].current_frame, 1);
    app::run_scene_pass(always, "", &roll_value, &r);
    app::run_scene_pass(always, "", &roll_value, &r);
    EXPECT_EQ(always[0].current_frame, 3);
    EXPECT_FALSE(always[0].finished);  // stops on the last frame
    app::run_scene_pass(always, "", &roll_value, &r);
    EXPECT_TRUE(always[0].finished);  // and starts again on the next idle step
    EXPECT_EQ(always[0].current_frame, 0);

    r = 0;
    std::vector<screens::GpuAnimatedSprite> never{sprite(2, 4, 0), sprite(3, 4, 0)};
    never[0].current_frame = 2;
    never[1].current_frame = 2;
    for (int i = 0; i < 20; ++i) app::run_scene_pass(never, "", &roll_value, &r);
    EXPECT_EQ(never[0].current_frame, 0);  // kind 2 returns to its first frame
    EXPECT_EQ(never[1].current_frame, 2);  // kind 3 keeps its frame
    EXPECT_FALSE(never[0].finished);
}

TEST(SceneSprites, AHiddenBurstIsShownOnlyWhileItPlays) {
    std::uint32_t r = 999;
    std::vector<screens::GpuAnimatedSprite> hidden{sprite(3, 3, 1000)};
    app::run_scene_pass(hidden, "", &roll_value, &r);
    EXPECT_TRUE(hidden[0].condition);
    EXPECT_EQ(hidden[0].current_frame, 1);
    app::run_scene_pass(hidden, "", &roll_value, &r);
    EXPECT_EQ(hidden[0].current_frame, 2);
    EXPECT_FALSE(hidden[0].condition);  // the burst is over
    r = 0;
    hidden[0].current_frame = 0;
    app::run_scene_pass(hidden, "", &roll_value, &r);
    EXPECT_TRUE(hidden[0].condition);
    app::reset_scene_sprite(hidden[0]);
    EXPECT_FALSE(hidden[0].condition);
}

TEST(SceneSprites, StateSpritePlaysItsRangeWhileItsLabelIsHovered) {
    std::vector<screens::GpuAnimatedSprite> s{sprite(4, 8, 0, 4, 6)};
    s[0].name = "Bar";
    app::reset_scene_sprite(s[0]);
    EXPECT_EQ(s[0].current_frame, 1);
    std::uint32_t r = 0;
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        app::run_scene_pass(s, "Bar", &roll_value, &r);
        frames.push_back(s[0].current_frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 5, 6, 6, 6}));
    frames.clear();
    for (int i = 0; i < 3; ++i) {
        app::run_scene_pass(s, "Exit", &roll_value, &r);
        frames.push_back(s[0].current_frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{7, 1, 2}));

    std::vector<screens::GpuAnimatedSprite> idle{sprite(4, 8, 0, 4, 6)};
    idle[0].name = "Bar";
    idle[0].sequence = {1, 2, 1, 3};
    idle[0].current_frame = 1;
    frames.clear();
    for (int i = 0; i < 5; ++i) {
        app::run_scene_pass(idle, "", &roll_value, &r);
        frames.push_back(idle[0].current_frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 1, 3, 1}));
}

TEST(SceneSprites, RollMapsTheTopBitsOntoAThousand) {
    EXPECT_EQ(app::sprite_roll_from(0), 0u);
    EXPECT_EQ(app::sprite_roll_from(~0ull), 999u);
    EXPECT_EQ(app::sprite_roll_from(1ull << 63), 500u);
}

}  // namespace
}  // namespace voidhaul
