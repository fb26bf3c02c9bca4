#include "app/frame/scene_animation.h"

#include <random>

#include "sim/values/rng.h"

namespace voidhaul::app {

int scene_animation_steps(SceneAnimationClock& clock, std::int32_t screen, bool static_screen, std::uint64_t now_ns,
                          bool& reset) {
    reset = false;
    if (static_screen) {
        clock.next_step_ns = now_ns + kSceneStepNs;
        return 0;
    }
    if (screen != clock.screen) {
        reset = true;
        clock.screen = screen;
        clock.next_step_ns = now_ns + kSceneStepNs;
    }
    int steps = 0;
    while (now_ns >= clock.next_step_ns && steps < kSceneStepsPerFrame) {
        ++steps;
        clock.next_step_ns += kSceneStepNs;
    }
    if (steps == kSceneStepsPerFrame && now_ns >= clock.next_step_ns) clock.next_step_ns = now_ns + kSceneStepNs;
    return steps;
}

void reset_scene_sprite(screens::GpuAnimatedSprite& s) {
    s.current_frame = (s.kind == 4 || s.kind == 5) && s.values[0] > 1 ? 1 : 0;
    s.finished = false;
    if (s.kind == 3) s.condition = false;
    s.ticks = 0;
    s.repeats = 0;
}

std::uint32_t sprite_roll_from(std::uint64_t value) { return static_cast<std::uint32_t>(((value >> 49) * 1000) >> 15); }

std::uint32_t scene_sprite_roll(void*) {
    if (g_bUseDosRand.load(std::memory_order_relaxed)) {
        std::uint64_t value = 0;
        for (int i = 0; i < 5; ++i) {
            const std::uint64_t o = (sim::detail::dos_rand_step() >> 16) & 0x7FFFu;
            value = (value << 15) | o;
        }
        return sprite_roll_from(value);
    }
    static std::mt19937_64 engine{std::random_device{}()};
    return sprite_roll_from(engine());
}

namespace {

// One frame on, back to 0 after the last; a sprite without frames stays put.
void advance(screens::GpuAnimatedSprite& s) {
    const std::uint16_t count = s.values[0];
    if (count == 0) return;
    s.current_frame = s.current_frame + 1u >= count ? 0 : static_cast<std::uint16_t>(s.current_frame + 1);
}

void step_burst(screens::GpuAnimatedSprite& s, SpriteRoll roll, void* user) {
    const std::uint16_t count = s.values[0];
    bool& playing = s.finished;
    if (playing) {
        const std::uint16_t before = s.current_frame;
        advance(s);
        const bool last = count > 0 && s.current_frame == count - 1;
        const bool wrapped_single = count == 1 && s.current_frame == 0 && before == 0;
        if (last || wrapped_single) playing = false;
        return;
    }
    const std::uint32_t r = roll(user);
    if (r >= s.values[1]) {
        if (s.kind == 2) s.current_frame = 0;
        return;
    }
    playing = true;
    advance(s);
}

void step_state_sprite(screens::GpuAnimatedSprite& s, const std::string& hover_label) {
    const std::uint16_t count = s.values[0];
    if (count <= 1) return;
    const std::uint16_t start = s.values[2];
    const std::uint16_t end = s.values[3];
    const bool matched = !s.name.empty() && s.name == hover_label;
    std::uint16_t& frame = s.current_frame;
    if (matched) {
        if (frame < start || frame > end) frame = start;
        else if (frame < end) ++frame;
        s.repeats = 0;
        return;
    }
    if (s.sequence.empty()) {
        frame = frame == start || frame + 1u >= count ? 1 : static_cast<std::uint16_t>(frame + 1);
        return;
    }
    if (frame > start) {
        frame = frame + 1u >= count ? 1 : static_cast<std::uint16_t>(frame + 1);
        return;
    }
    if (s.repeats >= s.sequence.size()) s.repeats = 0;
    frame = s.sequence[s.repeats];
    s.repeats = static_cast<std::uint16_t>(s.repeats + 1u >= s.sequence.size() ? 0 : s.repeats + 1);
}

}  // namespace

void run_scene_pass(std::vector<screens::GpuAnimatedSprite>& sprites, const std::string& hover_label, SpriteRoll roll,
                    void* user) {
    for (screens::GpuAnimatedSprite& s : sprites) {
        switch (s.kind) {
            case 0: advance(s); break;
            case 1:
                if (s.ticks >= s.values[1]) {
                    s.ticks = 0;
                    advance(s);
                } else {
                    ++s.ticks;
                }
                break;
            case 2: step_burst(s, roll, user); break;
            case 3:
                // Hidden between bursts: the draw shows it while its condition holds.
                step_burst(s, roll, user);
                s.condition = s.finished;
                break;
            case 4: step_state_sprite(s, hover_label); break;
            default: break;
        }
    }
}

}  // namespace voidhaul::app
