#include "input/crt_filter_params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "input/graphics_settings.h"

namespace voidhaul {
namespace {

class CrtParamsTest : public ::testing::Test {
protected:
    void SetUp() override { crt_filter_params_reset_all(); }
    void TearDown() override { crt_filter_params_reset_all(); }
};

TEST_F(CrtParamsTest, TablesOfBothLooks) {
    EXPECT_EQ(crt_filter_param_count(1), 8);
    EXPECT_EQ(crt_filter_param_count(2), 9);
    EXPECT_EQ(crt_filter_param_count(0), 0);
    EXPECT_EQ(crt_filter_param_count(3), 0);
    EXPECT_STREQ(crt_filter_param_label(1, 4), "Color boost even");
    EXPECT_STREQ(crt_filter_param_ini_key(2, 1), "CRTHyllianMaskIntensity");
    EXPECT_STREQ(crt_filter_param_tooltip(2, 8),
                 "Removes the light halos the sharpening leaves beside hard edges. 0 keeps them.");
    EXPECT_EQ(crt_filter_param_is_layout(1, 0), 1);
    EXPECT_EQ(crt_filter_param_is_layout(1, 1), 0);
    EXPECT_FLOAT_EQ(crt_filter_param_default(1, 3), 2.62f);
    EXPECT_FLOAT_EQ(crt_filter_param_min(2, 6), 0.05f);
    EXPECT_FLOAT_EQ(crt_filter_param_step(1, 4), 0.05f);
    EXPECT_EQ(crt_filter_param_label(3, 0), nullptr);
    EXPECT_EQ(crt_filter_param_label(1, -1), nullptr);
    EXPECT_EQ(crt_filter_param_ini_key(1, 8), nullptr);
    EXPECT_EQ(crt_filter_param_max(1, 8), 0.0f);
}

TEST_F(CrtParamsTest, ValuesAreSanitised) {
    const struct {
        const char* name;
        int mode, index;
        float value, stored;
    } kCases[] = {
        {"layout rounds", 1, 0, 1.6f, 2},
        {"layout clamps then rounds", 1, 0, 2.9f, 2},
        {"layout half rounds up", 2, 0, 0.5f, 1},
        {"below the minimum", 2, 6, 0, 0.05f},
        {"above the maximum", 1, 4, 9, 6},
        {"NaN gives the default", 2, 3, std::numeric_limits<float>::quiet_NaN(), 2.2f},
        {"infinity gives the default", 1, 1, std::numeric_limits<float>::infinity(), 0.1f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(crt_filter_param_clamp(c.mode, c.index, c.value), c.stored);
        EXPECT_FLOAT_EQ(crt_filter_param_set(c.mode, c.index, c.value), c.stored);
        EXPECT_FLOAT_EQ(crt_filter_param_get(c.mode, c.index), c.stored);
    }
    EXPECT_FLOAT_EQ(crt_filter_param_set(1, 8, 3.0f), 3.0f);
    EXPECT_EQ(crt_filter_param_get(1, 8), 0.0f);
    crt_filter_params_reset(2);
    EXPECT_FLOAT_EQ(crt_filter_param_get(2, 3), 2.2f);
    EXPECT_FLOAT_EQ(crt_filter_param_get(1, 4), 6);  // the other look keeps its values
}

TEST_F(CrtParamsTest, SettingsFileTexts) {
    EXPECT_EQ(crt_filter_params_ini_read("crtdosboxmaskstrength", "0.5"), 1);
    EXPECT_FLOAT_EQ(crt_filter_param_get(1, 1), 0.5f);
    EXPECT_EQ(crt_filter_params_ini_read("CRTDosboxMaskStrength", "abc"), 1);
    EXPECT_FLOAT_EQ(crt_filter_param_get(1, 1), 0.5f);
    EXPECT_EQ(crt_filter_params_ini_read("CRTDosboxMaskStrength", nullptr), 1);
    EXPECT_EQ(crt_filter_params_ini_read("CRTDosboxMaskStrengthX", "0.2"), 0);
    EXPECT_EQ(crt_filter_params_ini_read(nullptr, "0.2"), 0);
    EXPECT_EQ(crt_filter_params_ini_read("CRTHyllianBeamMax", "nan"), 1);
    EXPECT_FLOAT_EQ(crt_filter_param_get(2, 7), 1.0f);
    EXPECT_EQ(crt_filter_params_ini_read("CRTHyllianBeamMax", "0.7 and more"), 1);
    EXPECT_FLOAT_EQ(crt_filter_param_get(2, 7), 0.7f);

    crt_filter_params_reset_all();
    char buffer[32];
    EXPECT_EQ(crt_filter_params_ini_format(1, 1, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "0.10");
    crt_filter_params_ini_format(1, 0, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "2");
    crt_filter_params_ini_format(5, 0, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "0.00");
    EXPECT_EQ(crt_filter_params_ini_format(1, 1, nullptr, 32), 32);
    EXPECT_EQ(crt_filter_params_ini_format(1, 1, buffer, 0), 0);
}

TEST_F(CrtParamsTest, ToggleRemembersTheLastLook) {
    EXPECT_EQ(crt_filter_mode_toggle(0), 1);
    EXPECT_EQ(crt_filter_mode_toggle(1), 0);
    crt_filter_mode_note(2);
    EXPECT_EQ(crt_filter_mode_toggle(0), 2);
    EXPECT_EQ(crt_filter_mode_toggle(2), 0);
    EXPECT_EQ(crt_filter_mode_toggle(0), 2);
    crt_filter_mode_note(7);
    EXPECT_EQ(crt_filter_mode_toggle(0), 2);
    crt_filter_params_reset_all();
    EXPECT_EQ(crt_filter_mode_toggle(0), 1);
}

TEST(GraphicsSettingsText, ValuesOfTheKeys) {
    const struct {
        const char* text;
        int crt;
    } kCrt[] = {{"DOSBoxStaging", 1}, {"dosbox staging", 1}, {"DOSBOX", 1}, {"on", 1}, {"1", 1}, {"TRUE", 1},
                {"vga", 1}, {"Hyllian", 2}, {"2", 2}, {"Off", 0}, {"", 0}, {"yes", 0}};
    for (const auto& c : kCrt) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CrtFilterModeFromText(c.text), c.crt);
    }
    EXPECT_STREQ(CrtFilterModeText(1), "DOSBoxStaging");
    EXPECT_STREQ(CrtFilterModeText(0), "Off");
    EXPECT_EQ(ExperienceModeFromText("modern"), 2);
    EXPECT_EQ(ExperienceModeFromText("fancy"), 0);
    EXPECT_EQ(PixelScalerFromText("xbrz4x"), 3);
    EXPECT_EQ(PixelScalerFromText("xBRZ6x"), 0);
    EXPECT_EQ(PixelScalerFactor(3), 4);
    EXPECT_EQ(PixelScalerFactor(0), 0);
}

}  // namespace
}  // namespace voidhaul
