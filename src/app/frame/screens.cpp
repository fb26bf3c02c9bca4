#include "app/client_app.h"
#include "app/frame/scene_animation.h"
#include "input/game_settings.h"
#include "sim/values/rng.h"

using namespace voidhaul;

// What the screens do over time rather than on input. The base widgets, the movies and the
// conversations bring their own steps with their screens; the scene sprites run here at 10
// steps a second on the game clock, keyed to the hover label of the last pointer phase.
void ClientApp::screen_updates_after_acquire(app::FrameArgs&, app::FrameLocals&) {
    // The one-shot Escape of a waiting script midgame never outlives the frame after its key.
    midgame_escape_request = false;

    const std::uint64_t now = GameTicksNS();
    app::FramePhaseState& st = frame_phases;

    // The widgets' entries; their own enter and update calls arrive with the base screens.
    const std::int32_t widget_screens[app::kWidgetCount] = {dealer_screen,           exchange_screen,
                                                             merchants_guild_screen,  mercenaries_guild_screen,
                                                             terminal_screen,         booth_screen};
    bool entered[app::kWidgetCount] = {};
    for (std::size_t i = 0; i < app::kWidgetCount; ++i)
        entered[i] = app::widget_entered(st.widgets[i], current_screen, widget_screens[i]);
    app::title_timer_step(st.title_timer, current_screen, now);
    if (entered[app::kExchangeWidget]) {
        st.exchange_entered_ns = now;
        app::roll_commodity_market(st.market, session.base, g_iGameMode != 0, market_rows, sim::global_rng());
        commodity_widget = {};
    }
    const bool static_screen = current_screen == 11 || (options_screen >= 0 && current_screen == options_screen) ||
                               (navmap_screen >= 0 && current_screen == navmap_screen);
    bool reset = false;
    const int steps = app::scene_animation_steps(st.scene_clock, current_screen, static_screen, now, reset);
    if (current_screen < 0 || static_cast<std::size_t>(current_screen) >= gpu_screens.size()) return;
    std::vector<screens::GpuAnimatedSprite>& sprites = gpu_screens[static_cast<std::size_t>(current_screen)].sprites;
    if (reset)
        for (screens::GpuAnimatedSprite& sprite : sprites) app::reset_scene_sprite(sprite);
    for (int i = 0; i < steps; ++i) app::run_scene_pass(sprites, st.hover_label, &app::scene_sprite_roll, nullptr);
}
