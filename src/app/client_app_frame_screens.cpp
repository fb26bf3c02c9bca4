#include "app/client_app.h"
#include "app/scene_animation.h"

using namespace voidhaul;

// What the screens do over time rather than on input. The base widgets, the movies and the
// conversations bring their own steps with their screens; the scene sprites run here at 10
// steps a second on the game clock, keyed to the hover label of the last pointer phase.
void ClientApp::screen_updates_after_acquire(app::FrameArgs&, app::FrameLocals&) {
    // The one-shot Escape of a waiting script midgame never outlives the frame after its key.
    midgame_escape_request = false;

    const std::uint64_t now = GameTicksNS();
    const bool static_screen = current_screen == 11 || (options_screen >= 0 && current_screen == options_screen) ||
                               (navmap_screen >= 0 && current_screen == navmap_screen);
    bool reset = false;
    const int steps = app::scene_animation_steps(frame_phases.scene_clock, current_screen, static_screen, now, reset);
    if (current_screen < 0 || static_cast<std::size_t>(current_screen) >= gpu_screens.size()) return;
    std::vector<screens::GpuAnimatedSprite>& sprites = gpu_screens[static_cast<std::size_t>(current_screen)].sprites;
    if (reset)
        for (screens::GpuAnimatedSprite& sprite : sprites) app::reset_scene_sprite(sprite);
    for (int i = 0; i < steps; ++i) app::run_scene_pass(sprites, frame_phases.hover_label, &app::scene_sprite_roll, nullptr);
}
