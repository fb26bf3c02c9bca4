#include "screens/flight/joystick_axes.h"

#include <gtest/gtest.h>

#include "input/game_settings.h"

namespace voidhaul::screens {
namespace {

const input::AxisCalibration kFull{-32768, 0, 32767};

class AxisTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_iControllerDeadZone = 15;
        g_iControllerCurve = 0;
    }
    void TearDown() override { SetUp(); }
};

TEST_F(AxisTest, ClassicHasAThirtyPercentDeadZoneAndThirtyTwoSteps) {
    const struct {
        const char* name;
        std::int32_t raw;
        input::AxisCalibration calibration;
        float deflection;
    } kCases[] = {{"centre", 0, kFull, 0.0f},
                  {"low dead-zone edge", -9830, kFull, 0.0f},
                  {"one past the low edge", -9831, kFull, -1.0f / 32},
                  {"low end", -32768, kFull, -1.0f},
                  {"high dead-zone edge", 9830, kFull, 0.0f},
                  {"a partial step past the high edge", 9831, kFull, 1.0f / 32},
                  {"one step past the high edge", 9830 + 716, kFull, 1.0f / 32},
                  {"high end", 32767, kFull, 1.0f},
                  {"beyond the calibration", 40000, kFull, 1.0f},
                  {"below the calibration", -40000, kFull, -1.0f},
                  {"no span below", -5, {0, 0, 100}, -1.0f},
                  {"no span above", 5, {-100, 0, 0}, 1.0f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(map_single_axis(c.raw, c.calibration, true), c.deflection);
    }
}

TEST_F(AxisTest, ModernUsesTheDeadZoneSettingAndCurve) {
    const struct {
        const char* name;
        int dead_zone;
        int curve;
        std::int32_t raw;
        float deflection;
    } kCases[] = {{"half, linear", 15, 0, 16384, 0.41177f},
                  {"half, smooth", 15, 1, 16384, 0.16955f},
                  {"half down, smooth", 15, 1, -16384, -0.16955f},
                  {"inside the dead zone", 15, 0, 4000, 0.0f},
                  {"full", 15, 0, 32767, 1.0f},
                  {"no dead zone", 0, 0, 16384, 0.5f},
                  {"beyond the calibration", 15, 0, 40000, 1.0f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        g_iControllerDeadZone = c.dead_zone;
        g_iControllerCurve = c.curve;
        EXPECT_NEAR(map_single_axis(c.raw, kFull, false), c.deflection, 2e-4f);
    }
}

TEST_F(AxisTest, OneStickHasARoundDeadZone) {
    const struct {
        const char* name;
        float x;
        float y;
        float expected;
    } kCases[] = {{"diagonal inside", 0.1f, 0.1f, 0.0f}, {"diagonal just outside", 0.12f, 0.12f, 0.0164f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto raw_x = static_cast<std::int32_t>(c.x * 32767.0f);
        const auto raw_y = static_cast<std::int32_t>(c.y * 32767.0f);
        const StickDeflection d = map_stick_axes(raw_x, kFull, raw_y, kFull, false);
        EXPECT_NEAR(d.x, c.expected, 2e-4f);
        EXPECT_NEAR(d.y, c.expected, 2e-4f);
        // Each value alone lies inside the dead zone.
        EXPECT_EQ(map_single_axis(raw_x, kFull, false), 0.0f);
    }
}

TEST_F(AxisTest, OneStickInClassicMapsEachAxisAlone) {
    const StickDeflection d = map_stick_axes(-9831, kFull, 32767, kFull, true);
    EXPECT_EQ(d, (StickDeflection{-1.0f / 32, 1.0f}));
}

TEST_F(AxisTest, OneStickSaturatesAndCurves) {
    g_iControllerCurve = 1;
    const StickDeflection full = map_stick_axes(32767, kFull, 0, kFull, false);
    EXPECT_FLOAT_EQ(full.x, 1.0f);
    EXPECT_FLOAT_EQ(full.y, 0.0f);
    const StickDeflection centre = map_stick_axes(0, kFull, 0, kFull, false);
    EXPECT_EQ(centre, StickDeflection{});
}

}  // namespace
}  // namespace voidhaul::screens
