#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/gpu_screen.h"

// The scene sprites' clock and their one-step animation rules, over plain data.
namespace voidhaul::app {

inline constexpr std::uint64_t kSceneStepNs = 100'000'000;  // 10 steps a second
inline constexpr int kSceneStepsPerFrame = 10;

struct SceneAnimationClock {
    std::int32_t screen = -1;  // the screen animated last
    std::uint64_t next_step_ns = 0;
};

// How many 100 ms steps to run this frame on `screen` at `now_ns` (game clock). A change of
// screen restarts the clock (reset is set: the sprites go back to their first frames) and runs
// nothing; after 10 steps in one frame the rest of a backlog is dropped. Screens without
// animation (static) only push the next step out.
int scene_animation_steps(SceneAnimationClock& clock, std::int32_t screen, bool static_screen, std::uint64_t now_ns,
                          bool& reset);

// A sprite back at the start of its screen: frame 1 for the looping kinds 4 and 5 with more
// than one frame, else 0; no burst playing, counters cleared.
void reset_scene_sprite(screens::GpuAnimatedSprite& sprite);

// A number 0..999 for the random bursts of kinds 2 and 3.
using SpriteRoll = std::uint32_t (*)(void* user);

// One 100 ms step of every sprite. The record's fields: kind is the mode, values[0] the frame
// count, values[1] the delay (kind 1) or the start chance per thousand (kinds 2, 3), values[2]
// and values[3] the state range (kind 4), sequence the idle sequence, name the state key,
// ticks the delay counter, repeats the sequence index, finished the "playing" flag of a burst.
// A kind-4 sprite plays its range while hover_label equals its key; a kind-3 sprite's condition
// (whether it is drawn) is set while a burst plays.
void run_scene_pass(std::vector<screens::GpuAnimatedSprite>& sprites, const std::string& hover_label, SpriteRoll roll,
                    void* user);

// r = ((value >> 49) * 1000) >> 15 of a 64-bit draw: 0..999.
std::uint32_t sprite_roll_from(std::uint64_t value);
// The scene's own roll: with "UseDosRand" five outputs of the shared DOS generator packed
// o1 << 60 | o2 << 45 | o3 << 30 | o4 << 15 | o5, else a Mersenne Twister of its own seeded once
// from the random device. Main thread.
std::uint32_t scene_sprite_roll(void* unused);

}  // namespace voidhaul::app
