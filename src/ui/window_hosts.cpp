#include "ui/window_hosts.h"

#include <array>

namespace voidhaul::ui {

namespace {

std::array<WindowHost, 7>& hosts() {
    static std::array<WindowHost, 7> h;
    return h;
}

ControlsSettingsHooks& hooks_slot() {
    static ControlsSettingsHooks h;
    return h;
}

void keep(int index, gpu::Device* device, platform::sdl::Window* window) {
    hosts()[static_cast<std::size_t>(index)] = {device, window, true};
}

}  // namespace

void controls_settings_init(gpu::Device* device, platform::sdl::Window* window, ControlsSettingsHooks hooks) {
    keep(0, device, window);
    hooks_slot() = std::move(hooks);
}
const ControlsSettingsHooks& controls_settings_hooks() { return hooks_slot(); }
void fleet_selector_init(gpu::Device* device, platform::sdl::Window* window) { keep(1, device, window); }
void portrait_picker_init(gpu::Device* device, platform::sdl::Window* window) { keep(2, device, window); }
void mod_ship_dealer_init(gpu::Device* device, platform::sdl::Window* window) { keep(3, device, window); }
void notification_center_init(gpu::Device* device, platform::sdl::Window* window) { keep(4, device, window); }
void save_delete_confirm_init(gpu::Device* device, platform::sdl::Window* window) { keep(5, device, window); }
void control_wheel_init(gpu::Device* device, platform::sdl::Window* window) { keep(6, device, window); }

const WindowHost& window_host(int index) { return hosts()[static_cast<std::size_t>(index) % 7]; }

}  // namespace voidhaul::ui
