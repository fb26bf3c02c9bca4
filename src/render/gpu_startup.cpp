#include "render/gpu_startup.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace voidhaul::render::gpu_startup {

namespace {

Mode g_setting = Mode::Auto;
Mode g_remembered = Mode::Default;

constexpr const char* kNames[] = {"Auto", "Default", "NoAmdLayer", "NoImplicitLayers", "LowPower", "Both"};

bool equal_ascii_nocase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return *a == *b;
}

}  // namespace

const char* mode_name(Mode mode) {
    auto v = static_cast<std::uint32_t>(mode);
    return v >= 1 && v <= 5 ? kNames[v] : "Auto";
}

ModeSettings settings_of(Mode mode) {
    switch (mode) {
        case Mode::NoAmdLayer: return {true, false, false};
        case Mode::NoImplicitLayers: return {true, true, false};
        case Mode::LowPower: return {false, false, true};
        case Mode::Both: return {true, true, true};
        default: return {};
    }
}

Platform this_platform() { return Platform{true, false, true}; }

Mode effective_setting(Mode setting, const char* override_text, bool* names_no_mode) {
    if (names_no_mode) *names_no_mode = false;
    if (!override_text) return setting;
    for (std::uint32_t v = 0; v < 6; ++v)
        if (equal_ascii_nocase(override_text, kNames[v])) return static_cast<Mode>(v);
    if (names_no_mode) *names_no_mode = true;
    return setting;
}

std::vector<Mode> attempt_sequence(Mode setting, Mode remembered, Platform platform) {
    if (setting != Mode::Auto) return {setting};
    if (!platform.vulkan) return {Mode::Default};
    std::vector<Mode> list;
    auto r = static_cast<std::uint32_t>(remembered);
    if (r >= 2 && r <= 5 && (remembered != Mode::NoImplicitLayers || platform.layers_can_be_disabled))
        list.push_back(remembered);
    for (Mode m : kStaged) {
        if (m == Mode::NoImplicitLayers && !platform.layers_can_be_disabled) continue;
        if (std::find(list.begin(), list.end(), m) == list.end()) list.push_back(m);
    }
    return list;
}

std::optional<Mode> learn(Mode setting, Mode remembered, std::optional<Mode> worked) {
    if (remembered == Mode::Auto) remembered = Mode::Default;
    if (setting != Mode::Auto || !worked || *worked == remembered) return std::nullopt;
    return worked;
}

bool only_thread() {
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return false;
    int threads = 0;
    while (dirent* e = readdir(dir))
        if (e->d_name[0] != '.') ++threads;
    closedir(dir);
    return threads == 1;
}

std::optional<std::string> get_env(const char* name) {
    const char* v = name ? std::getenv(name) : nullptr;
    if (!v) return std::nullopt;
    return std::string(v);
}

bool set_env(const char* name, const std::optional<std::string>& value) {
    if (!name) return false;
    if (get_env(name) == value) return true;
    // setenv and getenv race in glibc; another thread reading the environment could crash.
    if (!only_thread()) return false;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
    return true;
}

std::string sanitize(const std::string& text, unsigned long limit) {
    std::string out;
    auto append = [&](char c) {
        if (out.size() >= limit) {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            out += "...";
            return false;
        }
        out += c;
        return true;
    };
    for (unsigned char b : text) {
        if (b == 0x09 || b == 0x0A || b == 0x0D || b == 0x20) {
            if (out.empty() || out.back() == ' ') continue;
            if (!append(' ')) return out;
        } else if (b < 0x20 || b == 0x7F) {
            continue;
        } else if (b < 0x80) {
            if (!append(char(b))) return out;
        } else if (b >= 0xC0) {
            if (!append('?')) return out;
        } else {
            if (!out.empty() && out.back() == '?') continue;
            if (!append('?')) return out;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string join(const std::vector<std::string>& texts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out += texts[i];
        if (i + 1 < texts.size() && !out.empty()) out += separator;
    }
    return out;
}

const char* vendor_name(std::uint32_t vendor_id) {
    switch (vendor_id) {
        case 0x1002:
        case 0x1022: return "AMD";
        case 0x10DE: return "NVIDIA";
        case 0x1414: return "Microsoft";
        case 0x5143: return "Qualcomm";
        case 0x8086: return "Intel";
        default: return nullptr;
    }
}

std::string adapter_text(const Adapter& adapter) {
    char vendor[32];
    const char* known = vendor_name(adapter.vendor_id);
    if (known) std::snprintf(vendor, sizeof vendor, "%s", known);
    else std::snprintf(vendor, sizeof vendor, "vendor 0x%04X", adapter.vendor_id);
    std::string name = sanitize(adapter.name, 96);
    if (name.empty()) name = "(no name)";
    char memory[32];
    std::snprintf(memory, sizeof memory, "%llu", static_cast<unsigned long long>(adapter.memory_mb));
    return name + " (" + vendor + ", " + memory + " MB" + (adapter.software ? ", software" : "") + ")";
}

std::string describe_mode(Mode mode) {
    switch (mode) {
        case Mode::NoAmdLayer: return "the AMD switchable graphics layer off (DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1=1)";
        case Mode::NoImplicitLayers: return "every implicit Vulkan layer off (VK_LOADER_LAYERS_DISABLE=~implicit~)";
        case Mode::LowPower: return "the low-power GPU first";
        case Mode::Both: return "the low-power GPU first with every implicit Vulkan layer off";
        default: return "the default";
    }
}

std::string attempt_log_line(unsigned long index, unsigned long count, Mode mode, bool worked, const std::string& error) {
    char head[96];
    std::snprintf(head, sizeof head, "GPU: device creation attempt %lu of %lu (", index + 1, count);
    std::string line = std::string(head) + mode_name(mode) + ": " + describe_mode(mode) + "): ";
    if (worked) return line + "worked";
    return error.empty() ? line + "failed" : line + "failed: " + error;
}

std::string learn_log_line(Mode old_mode, Mode new_mode) {
    if (new_mode == Mode::Default)
        return std::string("GPU: the default device creation works again: forgetting ") + mode_name(old_mode) +
               " (GpuStartupRemembered=Default)";
    std::string old_text = old_mode == Mode::Default ? "default" : mode_name(old_mode);
    return "GPU: the " + old_text + " device creation failed, " + mode_name(new_mode) + " (" + describe_mode(new_mode) +
           ") worked: remembering it (GpuStartupRemembered=" + mode_name(new_mode) + ")";
}

std::string platform_log_line(Mode setting, Mode remembered, bool from_env, Platform platform,
                              const std::vector<Mode>& attempts) {
    std::string line = std::string("GPU: startup ") + mode_name(setting);
    if (from_env) line += " (from VOIDHAUL_GPU_STARTUP)";
    line += std::string(", remembered ") + mode_name(remembered) + ", attempts in order: ";
    std::vector<std::string> names;
    for (Mode m : attempts) names.push_back(mode_name(m));
    line += join(names, ", ");
    if (platform.vulkan && !platform.layers_can_be_disabled)
        line += "; running as administrator, where the Vulkan loader ignores VK_LOADER_LAYERS_DISABLE";
    return line;
}

std::string adapters_log_line(const std::vector<Adapter>& adapters) {
    if (adapters.empty()) return "GPU: display adapters: none listed";
    std::vector<std::string> parts;
    for (const auto& a : adapters) parts.push_back(adapter_text(a));
    return "GPU: display adapters: " + join(parts, "; ");
}

std::string drivers_log_line(const std::vector<std::string>& drivers) {
    if (drivers.empty()) return "GPU: Vulkan drivers: none registered";
    std::vector<std::string> parts;
    for (const auto& d : drivers) parts.push_back(sanitize(d, 80));
    return "GPU: Vulkan drivers: " + join(parts, "; ");
}

std::string layers_log_line(const std::vector<LayerManifest>& layers) {
    if (layers.empty()) return "GPU: implicit Vulkan layers: none registered";
    std::vector<std::string> parts;
    for (const auto& l : layers) parts.push_back(sanitize(l.name, 80) + " (" + l.path + (l.enabled ? "" : ", off") + ")");
    return "GPU: implicit Vulkan layers: " + join(parts, "; ");
}

std::string failure_hint(const std::vector<Mode>& tried, const std::vector<Adapter>& adapters, Platform platform,
                         bool elevated) {
    std::string hint = "Voidhauler needs Vulkan (Windows, Linux) or Metal (macOS).";
    if (!tried.empty()) {
        std::vector<std::string> parts;
        for (Mode m : tried) parts.push_back(describe_mode(m));
        hint += " Tried: " + join(parts, "; ") + ".";
    }
    if (!adapters.empty()) {
        std::vector<std::string> parts;
        for (const auto& a : adapters) parts.push_back(adapter_text(a));
        hint += "\nDisplay adapters: " + join(parts, "; ") + ".";
    }
    if (platform.vulkan) {
        hint += "\n\nUpdate your graphics driver (NVIDIA, AMD, Intel). If the game started before a driver was "
                "installed, a Vulkan layer of another program or of an old AMD driver may be breaking Vulkan for "
                "every program on this PC. The game already tried turning such layers off by itself. To turn the "
                "AMD layer off for good, ";
        if (platform.windows)
            hint += "add the system variable DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1 with the value 1 (Advanced "
                    "System Settings, Environment Variables), or start the game from a command prompt after\n  set "
                    "DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1=1\nTo turn every implicit layer off, use\n  set "
                    "VK_LOADER_LAYERS_DISABLE=~implicit~";
        else
            hint += "start the game with\n  DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1=1\nset, or every implicit layer "
                    "off with\n  VK_LOADER_LAYERS_DISABLE=~implicit~";
        if (elevated)
            hint += "\nThe game runs as administrator, where Vulkan ignores VK_LOADER_LAYERS_DISABLE: start it without "
                    "administrator rights.";
        hint += "\n\nPlease send the log below with your report.";
    } else {
        hint += "\n\nUpdating the graphics driver usually helps.";
    }
    return hint;
}

}  // namespace voidhaul::render::gpu_startup

extern "C" {

unsigned voidhaul_gpu_startup_setting(void) { return static_cast<unsigned>(voidhaul::render::gpu_startup::g_setting); }

void voidhaul_set_gpu_startup_setting(unsigned value) {
    using voidhaul::render::gpu_startup::Mode;
    voidhaul::render::gpu_startup::g_setting = value >= 6 ? Mode::Auto : static_cast<Mode>(value);
}

unsigned voidhaul_gpu_startup_remembered(void) {
    return static_cast<unsigned>(voidhaul::render::gpu_startup::g_remembered);
}

void voidhaul_set_gpu_startup_remembered(unsigned value) {
    using voidhaul::render::gpu_startup::Mode;
    voidhaul::render::gpu_startup::g_remembered = value == 0 || value >= 6 ? Mode::Default : static_cast<Mode>(value);
}

}
