#include "render/gpu_startup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/env_guard.h"
#include "support/log_capture.h"

namespace voidhaul::render::gpu_startup {
namespace {

using M = Mode;

std::vector<Mode> kStagedVector() { return {std::begin(kStaged), std::end(kStaged)}; }

std::string names(const std::vector<Mode>& modes) {
    std::string out;
    for (Mode m : modes) out += std::string(out.empty() ? "" : ",") + mode_name(m);
    return out;
}

TEST(GpuStartupRules, AttemptSequence) {
    const Platform linux_vulkan = this_platform();
    const Platform elevated{true, true, false};
    const Platform no_vulkan{false, false, true};
    struct Case {
        Mode setting, remembered;
        Platform platform;
        const char* want;
    } cases[] = {
        {M::Auto, M::Default, linux_vulkan, "Default,NoAmdLayer,NoImplicitLayers,LowPower,Both"},
        {M::Auto, M::LowPower, linux_vulkan, "LowPower,Default,NoAmdLayer,NoImplicitLayers,Both"},
        {M::Auto, M::NoImplicitLayers, elevated, "Default,NoAmdLayer,LowPower,Both"},
        {M::Auto, M::Both, no_vulkan, "Default"},
        {M::Both, M::Default, linux_vulkan, "Both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(names(attempt_sequence(c.setting, c.remembered, c.platform)), c.want);
    }
}

TEST(GpuStartupRules, OverrideNamesAModeInAnyLetterCase) {
    bool no_mode = true;
    EXPECT_EQ(effective_setting(M::LowPower, "noamdlayer", &no_mode), M::NoAmdLayer);
    EXPECT_FALSE(no_mode);
    EXPECT_EQ(effective_setting(M::LowPower, "AUTO", &no_mode), M::Auto);
    EXPECT_EQ(effective_setting(M::LowPower, nullptr, &no_mode), M::LowPower);
    EXPECT_FALSE(no_mode);
    for (const char* text : {"", "fast", "Default "}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(effective_setting(M::LowPower, text, &no_mode), M::LowPower);
        EXPECT_TRUE(no_mode);
    }
}

TEST(GpuStartupRules, LearningAndAccessors) {
    EXPECT_EQ(learn(M::Auto, M::Default, M::Default), std::nullopt);
    EXPECT_EQ(learn(M::Auto, M::Default, M::NoAmdLayer), M::NoAmdLayer);
    EXPECT_EQ(learn(M::Auto, M::LowPower, M::Default), M::Default);
    EXPECT_EQ(learn(M::Auto, M::Auto, M::Default), std::nullopt);
    EXPECT_EQ(learn(M::Both, M::Default, M::Both), std::nullopt);
    EXPECT_EQ(learn(M::Auto, M::Default, std::nullopt), std::nullopt);

    voidhaul_set_gpu_startup_setting(9);
    EXPECT_EQ(voidhaul_gpu_startup_setting(), 0u);
    voidhaul_set_gpu_startup_setting(5);
    EXPECT_EQ(voidhaul_gpu_startup_setting(), 5u);
    for (unsigned v : {0u, 7u}) {
        voidhaul_set_gpu_startup_remembered(v);
        EXPECT_EQ(voidhaul_gpu_startup_remembered(), 1u);
    }
    EXPECT_STREQ(mode_name(static_cast<Mode>(9)), "Auto");
    EXPECT_TRUE(settings_of(M::Both).prefer_low_power && settings_of(M::Both).no_implicit_layers);
    EXPECT_TRUE(settings_of(M::NoImplicitLayers).no_amd_layer);
}

TEST(GpuStartupTexts, Sanitize) {
    const std::string letters60(60, 'a');
    EXPECT_EQ(sanitize(letters60, 40), std::string(40, 'a') + "...");
    EXPECT_EQ(sanitize(" \t one\r\n two  ", 40), "one two");
    EXPECT_EQ(sanitize(std::string(40, 'b'), 40), std::string(40, 'b'));
    EXPECT_EQ(sanitize(std::string(40, 'b') + " ", 40), std::string(40, 'b') + "...");
    EXPECT_EQ(sanitize("\xC3\xA9\xC3\xA8", 40), "??");
    EXPECT_EQ(sanitize("\x01\x02\x7F", 40), "");
    EXPECT_EQ(sanitize("x", 0), "...");
    EXPECT_EQ(join({}, ", "), "");
    EXPECT_EQ(join({"", "a", "", "b"}, ";"), "a;;b");
}

TEST(GpuStartupTexts, LinesAndAdapters) {
    EXPECT_EQ(attempt_log_line(0, 5, M::Default, true, ""), "GPU: device creation attempt 1 of 5 (Default: the default): worked");
    EXPECT_EQ(attempt_log_line(1, 5, M::LowPower, false, ""),
              "GPU: device creation attempt 2 of 5 (LowPower: the low-power GPU first): failed");
    EXPECT_EQ(attempt_log_line(1, 2, M::LowPower, false, "boom"),
              "GPU: device creation attempt 2 of 2 (LowPower: the low-power GPU first): failed: boom");
    EXPECT_EQ(learn_log_line(M::Default, M::NoAmdLayer),
              "GPU: the default device creation failed, NoAmdLayer (the AMD switchable graphics layer off "
              "(DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1=1)) worked: remembering it (GpuStartupRemembered=NoAmdLayer)");
    EXPECT_EQ(learn_log_line(M::LowPower, M::Default),
              "GPU: the default device creation works again: forgetting LowPower (GpuStartupRemembered=Default)");
    EXPECT_EQ(platform_log_line(M::Auto, M::Default, false, this_platform(), kStagedVector()),
              "GPU: startup Auto, remembered Default, attempts in order: Default, NoAmdLayer, NoImplicitLayers, "
              "LowPower, Both");
    EXPECT_EQ(platform_log_line(M::NoAmdLayer, M::Default, true, this_platform(), {M::NoAmdLayer}),
              "GPU: startup NoAmdLayer (from VOIDHAUL_GPU_STARTUP), remembered Default, attempts in order: NoAmdLayer");
    EXPECT_EQ(adapter_text({"", 0x1234, 0, true}), "(no name) (vendor 0x1234, 0 MB, software)");
    EXPECT_STREQ(vendor_name(0x1022), "AMD");
    EXPECT_EQ(vendor_name(0x1234), nullptr);
    EXPECT_EQ(adapters_log_line({}), "GPU: display adapters: none listed");
    EXPECT_EQ(drivers_log_line({}), "GPU: Vulkan drivers: none registered");
    EXPECT_EQ(layers_log_line({{"Layer", "/x.json", false}}), "GPU: implicit Vulkan layers: Layer (/x.json, off)");
}

TEST(GpuStartupTexts, HintAfterEveryModeFailed) {
    EXPECT_EQ(failure_hint(kStagedVector(), {}, this_platform(), false),
              "Voidhauler needs Vulkan (Windows, Linux) or Metal (macOS). Tried: the default; the AMD switchable "
              "graphics layer off (DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1=1); every implicit Vulkan layer off "
              "(VK_LOADER_LAYERS_DISABLE=~implicit~); the low-power GPU first; the low-power GPU first with every "
              "implicit Vulkan layer off.\n\nUpdate your graphics driver (NVIDIA, AMD, Intel). If the game started "
              "before a driver was installed, a Vulkan layer of another program or of an old AMD driver may be "
              "breaking Vulkan for every program on this PC. The game already tried turning such layers off by "
              "itself. To turn the AMD layer off for good, start the game with\n  "
              "DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1=1\nset, or every implicit layer off with\n  "
              "VK_LOADER_LAYERS_DISABLE=~implicit~\n\nPlease send the log below with your report.");
    EXPECT_EQ(failure_hint({}, {}, Platform{false, false, true}, false),
              "Voidhauler needs Vulkan (Windows, Linux) or Metal (macOS).\n\nUpdating the graphics driver usually helps.");
}

// The device factory the start-up calls, faked: records what each attempt saw.
struct Seen {
    std::optional<std::string> amd, layers;
    bool low_power;
};
std::vector<Seen> g_seen;
int g_works_at = -1;  // attempt index that gives a device; -1: none

gpu::Device* fake_factory(const gpu::DeviceCreateInfo& info) {
    g_seen.push_back({get_env("DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1"), get_env("VK_LOADER_LAYERS_DISABLE"),
                      info.prefer_low_power});
    if (int(g_seen.size()) - 1 == g_works_at) return reinterpret_cast<gpu::Device*>(0x1);
    gpu::set_error(g_seen.size() == 1 ? "first" : "later");
    return nullptr;
}
int g_saves = 0;
void count_save() { ++g_saves; }

class GpuStartupDevice : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        g_works_at = -1;
        g_saves = 0;
        set_device_factory(&fake_factory);
        set_save_settings_hook(&count_save);
        voidhaul_set_gpu_startup_setting(0);
        voidhaul_set_gpu_startup_remembered(1);
        env.unset("VOIDHAUL_GPU_STARTUP");
        env.set("DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1", "0");
        env.unset("VK_LOADER_LAYERS_DISABLE");
    }
    void TearDown() override {
        set_device_factory(nullptr);
        set_save_settings_hook(nullptr);
    }
    test::EnvGuard env;
    test::LogCapture log;
};

TEST_F(GpuStartupDevice, TotalFailureRestoresTheEnvironmentAndGivesTheHint) {
    StartupResult r = create_device(false);
    EXPECT_EQ(r.device, nullptr);
    ASSERT_EQ(g_seen.size(), 5u);
    // Each attempt starts from the user's values, changed only where its mode asks.
    EXPECT_EQ(g_seen[0].amd, "0");
    EXPECT_EQ(g_seen[1].amd, "1");
    EXPECT_EQ(g_seen[2].layers, "~implicit~");
    EXPECT_EQ(g_seen[3].amd, "0");
    EXPECT_EQ(g_seen[3].layers, std::nullopt);
    EXPECT_TRUE(g_seen[3].low_power);
    EXPECT_FALSE(g_seen[0].low_power);
    EXPECT_EQ(get_env("DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1"), "0");
    EXPECT_EQ(get_env("VK_LOADER_LAYERS_DISABLE"), std::nullopt);
    EXPECT_EQ(r.error, "later");
    EXPECT_STREQ(gpu::last_error(), "later");
    EXPECT_EQ(r.hint, failure_hint(kStagedVector(), {}, this_platform(), false));
    EXPECT_TRUE(log.contains("GPU: startup Auto, remembered Default, attempts in order: Default, NoAmdLayer, "
                             "NoImplicitLayers, LowPower, Both"));
    EXPECT_TRUE(log.contains("GPU: device creation attempt 1 of 5 (Default: the default): failed: first"));
    EXPECT_TRUE(log.contains("GPU backends of this SDL for SPIR-V or MSL shaders: vulkan usable"));
    EXPECT_EQ(g_saves, 0);
}

TEST_F(GpuStartupDevice, ModeThatWorksIsRememberedAndSaved) {
    g_works_at = 1;
    StartupResult r = create_device(false);
    EXPECT_NE(r.device, nullptr);
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(voidhaul_gpu_startup_remembered(), 2u);
    EXPECT_EQ(g_saves, 1);
    // The working mode's variables stay for the rest of the process.
    EXPECT_EQ(get_env("DISABLE_LAYER_AMD_SWITCHABLE_GRAPHICS_1"), "1");
    EXPECT_TRUE(log.contains("remembering it (GpuStartupRemembered=NoAmdLayer)"));
}

TEST_F(GpuStartupDevice, DefaultWorkingFirstNeitherLearnsNorSaves) {
    g_works_at = 0;
    EXPECT_NE(create_device(false).device, nullptr);
    EXPECT_EQ(g_saves, 0);
    EXPECT_EQ(voidhaul_gpu_startup_remembered(), 1u);
}

TEST_F(GpuStartupDevice, EnvironmentOverrideAndItsWarning) {
    voidhaul_set_gpu_startup_setting(4);
    env.set("VOIDHAUL_GPU_STARTUP", "noamdlayer");
    g_works_at = 0;
    EXPECT_NE(create_device(false).device, nullptr);
    EXPECT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_saves, 0);
    EXPECT_TRUE(log.contains("GPU: startup NoAmdLayer (from VOIDHAUL_GPU_STARTUP), remembered Default, attempts in "
                             "order: NoAmdLayer"));

    env.set("VOIDHAUL_GPU_STARTUP", "bogus\nline");
    g_seen.clear();
    create_device(false);
    EXPECT_EQ(g_seen.size(), 1u);  // GpuStartup=LowPower applies
    EXPECT_TRUE(log.contains("GPU: VOIDHAUL_GPU_STARTUP=bogus line names no startup mode (Auto, Default, NoAmdLayer, "
                             "NoImplicitLayers, LowPower, Both); GpuStartup is used"));
}

TEST(GpuStartupEnv, RefusesToChangeTheEnvironmentWhileOtherThreadsRun) {
    test::EnvGuard env;
    env.unset("VOIDHAUL_TEST_VAR");
    ASSERT_TRUE(only_thread());
    EXPECT_TRUE(set_env("VOIDHAUL_TEST_VAR", std::string("x")));
    EXPECT_EQ(get_env("VOIDHAUL_TEST_VAR"), "x");
    std::atomic<bool> stop{false};
    std::thread other([&] {
        while (!stop) std::this_thread::yield();
    });
    EXPECT_FALSE(only_thread());
    EXPECT_FALSE(set_env("VOIDHAUL_TEST_VAR", std::nullopt));
    EXPECT_TRUE(set_env("VOIDHAUL_TEST_VAR", std::string("x")));  // unchanged values need no write
    stop = true;
    other.join();
    EXPECT_EQ(get_env("VOIDHAUL_TEST_VAR"), "x");
}

}  // namespace
}  // namespace voidhaul::render::gpu_startup
