#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/gpu/gpu.h"

// GPU device start-up: a short sequence of start-up modes, each changing the variables the
// Vulkan loader and AMD's switchable-graphics layer read, tried until one gives a device;
// in the Auto setting the mode that worked is remembered for the next start. Also the texts
// of its log lines and of the hint the user sees when nothing works.
namespace voidhaul::render::gpu_startup {

enum class Mode : std::uint32_t {
    Auto = 0,
    Default = 1,
    NoAmdLayer = 2,
    NoImplicitLayers = 3,
    LowPower = 4,
    Both = 5,
};

struct ModeSettings {
    bool no_amd_layer = false;
    bool no_implicit_layers = false;
    bool prefer_low_power = false;
};

struct Platform {
    bool vulkan = true;
    bool windows = false;
    bool layers_can_be_disabled = true;
};

inline constexpr Mode kStaged[] = {Mode::Default, Mode::NoAmdLayer, Mode::NoImplicitLayers, Mode::LowPower, Mode::Both};

struct StartupResult {
    gpu::Device* device = nullptr;  // the caller owns it
    std::string error;              // the last attempt's error text when no device was made
    std::string hint;               // the user text when no device was made
};

struct Adapter {
    std::string name;
    std::uint32_t vendor_id = 0;
    std::uint64_t memory_mb = 0;
    bool software = false;
};

struct LayerManifest {
    std::string name;
    std::string path;
    bool enabled = true;
};

// ---- Mode rules (gpu_startup) ----
const char* mode_name(Mode mode);  // "Auto" for anything outside 1 to 5
ModeSettings settings_of(Mode mode);
Platform this_platform();
Mode effective_setting(Mode setting, const char* override_text, bool* names_no_mode);
std::vector<Mode> attempt_sequence(Mode setting, Mode remembered, Platform platform);
std::optional<Mode> learn(Mode setting, Mode remembered, std::optional<Mode> worked);

// Environment access. set_env with none removes the variable. Both refuse to change the
// environment while other threads run (they may read it at the same time): false then.
std::optional<std::string> get_env(const char* name);
bool set_env(const char* name, const std::optional<std::string>& value);
// True when this process runs one thread only.
bool only_thread();

// ---- Texts (diagnostics) ----
std::string sanitize(const std::string& text, unsigned long limit);
std::string join(const std::vector<std::string>& texts, const std::string& separator);
const char* vendor_name(std::uint32_t vendor_id);
std::string adapter_text(const Adapter& adapter);
std::string describe_mode(Mode mode);
std::string attempt_log_line(unsigned long index, unsigned long count, Mode mode, bool worked, const std::string& error);
std::string learn_log_line(Mode old_mode, Mode new_mode);
std::string platform_log_line(Mode setting, Mode remembered, bool from_env, Platform platform,
                              const std::vector<Mode>& attempts);
std::string adapters_log_line(const std::vector<Adapter>& adapters);
std::string drivers_log_line(const std::vector<std::string>& drivers);
std::string layers_log_line(const std::vector<LayerManifest>& layers);
std::string failure_hint(const std::vector<Mode>& tried, const std::vector<Adapter>& adapters, Platform platform,
                         bool elevated);

// ---- Probes (gpu_startup_probe): empty on this platform ----
std::vector<Adapter> list_adapters();
std::vector<LayerManifest> list_implicit_layers();
std::vector<std::string> list_vulkan_drivers();
bool process_elevated();

// ---- Device creation (gpu_startup_device) ----
StartupResult create_device(bool debug_mode);

// What create_device calls to make one device; tests replace it. Null puts back gpu::create_device.
using DeviceFactory = gpu::Device* (*)(const gpu::DeviceCreateInfo& info);
void set_device_factory(DeviceFactory factory);
// The settings file's writer, installed by the settings module (it saves "GpuStartupRemembered").
using SaveSettingsHook = void (*)();
void set_save_settings_hook(SaveSettingsHook hook);

}  // namespace voidhaul::render::gpu_startup

// Plain accessors for the settings-file code.
extern "C" {
unsigned voidhaul_gpu_startup_setting(void);
void voidhaul_set_gpu_startup_setting(unsigned value);
unsigned voidhaul_gpu_startup_remembered(void);
void voidhaul_set_gpu_startup_remembered(unsigned value);
}
