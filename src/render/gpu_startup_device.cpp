#include <string>

#include "platform/logging/client_log.h"
#include "render/gpu_startup.h"

namespace voidhaul::render::gpu_startup {

namespace {

constexpr const char* kAmdLayerVar = "DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1";
constexpr const char* kLayersVar = "VK_LOADER_LAYERS_DISABLE";

DeviceFactory g_factory = nullptr;
SaveSettingsHook g_save = nullptr;

void log_line(screens::LogSeverity severity, const std::string& text) {
    screens::log_message(severity, "render", "%s", text.c_str());
}

// Puts a variable to the mode's value or back to the user's; false when the environment
// could not be changed because other threads run.
bool put_env(const char* name, bool on, const char* value, const std::optional<std::string>& saved) {
    return set_env(name, on ? std::optional<std::string>(value) : saved);
}

}  // namespace

void set_device_factory(DeviceFactory factory) { g_factory = factory; }
void set_save_settings_hook(SaveSettingsHook hook) { g_save = hook; }

StartupResult create_device(bool debug_mode) {
    StartupResult result;
    const Platform platform = this_platform();
    const bool elevated = platform.windows && !platform.layers_can_be_disabled;
    Mode setting = static_cast<Mode>(voidhaul_gpu_startup_setting());
    const Mode remembered = static_cast<Mode>(voidhaul_gpu_startup_remembered());

    std::optional<std::string> override_text = get_env("VOIDHAUL_GPU_STARTUP");
    bool names_no_mode = false;
    setting = effective_setting(setting, override_text ? override_text->c_str() : nullptr, &names_no_mode);
    if (names_no_mode)
        screens::log_message(screens::Warning, "render",
                             "GPU: VOIDHAUL_GPU_STARTUP=%s names no startup mode (Auto, Default, NoAmdLayer, "
                             "NoImplicitLayers, LowPower, Both); GpuStartup is used",
                             sanitize(*override_text, 40).c_str());
    const bool from_env = override_text && !names_no_mode;

    const std::vector<Mode> attempts = attempt_sequence(setting, remembered, platform);
    const std::vector<Adapter> adapters = list_adapters();
    if (platform.windows) {
        log_line(screens::Info, adapters_log_line(adapters));
        log_line(screens::Info, layers_log_line(list_implicit_layers()));
        log_line(screens::Info, drivers_log_line(list_vulkan_drivers()));
    }
    log_line(screens::Info, platform_log_line(setting, remembered, from_env, platform, attempts));
    if (setting != Mode::Auto && elevated && settings_of(setting).no_implicit_layers)
        screens::log_message(screens::Warning, "render",
                             "GPU: %s asks for every implicit Vulkan layer off, which the Vulkan loader ignores while "
                             "the game runs as administrator",
                             mode_name(setting));

    const std::optional<std::string> saved_amd = get_env(kAmdLayerVar);
    const std::optional<std::string> saved_layers = get_env(kLayersVar);
    DeviceFactory factory = g_factory ? g_factory : &gpu::create_device;
    std::vector<Mode> tried;
    std::optional<Mode> worked;
    bool env_warned = false;
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        const Mode mode = attempts[i];
        tried.push_back(mode);
        const ModeSettings ms = settings_of(mode);
        bool env_ok = put_env(kAmdLayerVar, ms.no_amd_layer, "1", saved_amd);
        env_ok = put_env(kLayersVar, ms.no_implicit_layers, "~implicit~", saved_layers) && env_ok;
        if (!env_ok && !env_warned) {
            log_line(screens::Warning,
                     "GPU: other threads are running, so the Vulkan loader variables stay as they are for this attempt");
            env_warned = true;
        }
        gpu::DeviceCreateInfo info;
        info.shader_formats = gpu::kShaderFormatSpirv | gpu::kShaderFormatMsl;
        info.debug_mode = debug_mode;
        info.prefer_low_power = ms.prefer_low_power;
        gpu::clear_error();
        gpu::Device* device = factory(info);
        std::string error = device ? "" : gpu::last_error();
        log_line(device ? screens::Info : screens::Warning, attempt_log_line(i, attempts.size(), mode, device != nullptr, error));
        if (device) {
            result.device = device;
            worked = mode;
            break;
        }
        result.error = error;
    }

    if (std::optional<Mode> learned = learn(setting, remembered, worked)) {
        log_line(screens::Info, learn_log_line(remembered, *learned));
        voidhaul_set_gpu_startup_remembered(static_cast<unsigned>(*learned));
        if (g_save) g_save();
    }
    if (result.device) {
        result.error.clear();
        return result;
    }

    set_env(kAmdLayerVar, saved_amd);
    set_env(kLayersVar, saved_layers);
    // This build has one backend; it is usable when it takes one of the shader forms shipped.
    std::string entry = "vulkan";
    gpu::clear_error();
    if (gpu::supports_shader_formats(gpu::kShaderFormatSpirv | gpu::kShaderFormatMsl, "vulkan")) {
        entry += " usable";
    } else {
        entry += " not usable";
        if (gpu::last_error()[0]) entry += std::string(" (") + gpu::last_error() + ")";
    }
    screens::log_message(screens::Warning, "render", "GPU backends of this SDL for SPIR-V or MSL shaders: %s",
                         entry.c_str());
    if (!result.error.empty()) gpu::set_error(result.error.c_str());
    result.hint = failure_hint(tried, adapters, platform, elevated);
    return result;
}

}  // namespace voidhaul::render::gpu_startup
