#include "screens/front/screens.h"

#include "input/game_settings.h"
#include "platform/logging/client_log.h"
#include "platform/os/stand_in_journal.h"

namespace voidhaul::screens {

namespace {
bool g_splash_answer = false;
bool g_link_pressed = false;
}  // namespace

bool run_mode_select_splash(gpu::Device*, platform::sdl::Window*, render::QuadRenderer*, gpu::Sampler*, DebugOverlay*,
                            const std::string&) {
    stand_ins::note("screens::run_mode_select_splash");
    log_message(Info, "engine", "mode-select splash is not built yet; playing %s (GameMode=%d)",
                g_iGameMode ? "the expansion" : "the base game", g_iGameMode);
    return g_splash_answer;
}

void set_mode_select_splash_stand_in_answer(bool closed) { g_splash_answer = closed; }

TitleNotice& options_settings_link() {
    static TitleNotice link;
    return link;
}

TitleNotice& title_servers_entry() {
    static TitleNotice entry;
    return entry;
}

std::int32_t options_settings_link_button(bool down, bool inside) {
    if (down) {
        g_link_pressed = inside;
        return inside ? 1 : 0;
    }
    const bool was_pressed = g_link_pressed;
    g_link_pressed = false;
    if (!was_pressed) return 0;
    return inside ? 2 : 1;
}

void vignette_release(gpu::Device* device, Vignette& vignette) {
    gpu::release_texture(device, vignette.texture);
    gpu::release_sampler(device, vignette.sampler);
    vignette = Vignette{};
}

}  // namespace voidhaul::screens
