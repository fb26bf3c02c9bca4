#pragma once

#include <cstdint>
#include <functional>

#include "platform/sdl/window.h"
#include "render/gpu/gpu.h"

// The device and window each toolkit window draws with, handed over once at start-up. The
// windows' toolkit hosts and styles arrive with their drawing; until then the hand-over is kept.
namespace voidhaul::ui {

struct ControlsSettingsHooks {
    std::function<void()> save_settings;
    std::function<void(std::int32_t controller)> start_calibration;
};

struct WindowHost {
    gpu::Device* device = nullptr;
    platform::sdl::Window* window = nullptr;
    bool initialised = false;
};

void controls_settings_init(gpu::Device* device, platform::sdl::Window* window, ControlsSettingsHooks hooks);
const ControlsSettingsHooks& controls_settings_hooks();
void fleet_selector_init(gpu::Device* device, platform::sdl::Window* window);
void portrait_picker_init(gpu::Device* device, platform::sdl::Window* window);
void mod_ship_dealer_init(gpu::Device* device, platform::sdl::Window* window);
void notification_center_init(gpu::Device* device, platform::sdl::Window* window);
void save_delete_confirm_init(gpu::Device* device, platform::sdl::Window* window);
void control_wheel_init(gpu::Device* device, platform::sdl::Window* window);

// The host of a window by its init order: controls settings 0, fleet selector 1, portrait
// picker 2, mod ship dealer 3, notification centre 4, save-delete confirmation 5, wheel 6.
const WindowHost& window_host(int index);

}  // namespace voidhaul::ui
