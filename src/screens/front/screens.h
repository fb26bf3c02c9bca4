#pragma once

#include <cstdint>
#include <string>

#include "input/debug_overlay.h"
#include "platform/sdl/window.h"
#include "render/gpu/gpu.h"
#include "render/quad_renderer.h"
#include "screens/scene/records.h"

// Front-end screens run before the game: the mode-select splash, the options screen's
// settings link and the vignette over the title screen.
namespace voidhaul::screens {

// The splash in which the player picks the base game or the expansion with a click; it saves
// the choice as the game mode and answers false, or answers true when the window is closed.
// The splash is not built yet: it logs that, keeps the game mode and answers its stand-in
// answer (false unless changed).
bool run_mode_select_splash(gpu::Device* device, platform::sdl::Window* window, render::QuadRenderer* quads,
                            gpu::Sampler* sampler, DebugOverlay* overlay, const std::string& home);
void set_mode_select_splash_stand_in_answer(bool closed);

// The options screen's link to the settings window.
TitleNotice& options_settings_link();
// The title screen's Servers entry, drawn outside Classic.
TitleNotice& title_servers_entry();
// 0 not taken, 1 taken, 2 clicked (pressed and released inside).
std::int32_t options_settings_link_button(bool down, bool inside);

struct Vignette {
    gpu::Texture* texture = nullptr;
    gpu::Sampler* sampler = nullptr;
};
// Releases the texture and the sampler once; both are null afterwards.
void vignette_release(gpu::Device* device, Vignette& vignette);

}  // namespace voidhaul::screens
