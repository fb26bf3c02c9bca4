#include "screens/cameras/third_person_readout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "input/flight_settings.h"

namespace voidhaul::screens {
namespace {

class ThirdPersonReadout : public ::testing::Test {
protected:
    void SetUp() override {
        saved_camera_ = g_iThirdPersonCamera;
        std::copy(std::begin(g_afThirdPersonTune), std::end(g_afThirdPersonTune), saved_tune_);
        g_iThirdPersonCamera = 1;
        std::fill(std::begin(g_afThirdPersonTune), std::end(g_afThirdPersonTune), -1.0f);
        third_person_forget_noted_bands();
    }
    void TearDown() override {
        g_iThirdPersonCamera = saved_camera_;
        std::copy(std::begin(saved_tune_), std::end(saved_tune_), g_afThirdPersonTune);
        third_person_forget_noted_bands();
    }

    int saved_camera_ = 1;
    float saved_tune_[kThirdPersonTuneCount]{};
};

TEST_F(ThirdPersonReadout, OverridesAreClampedIntoTheFiguresInEffect) {
    const struct {
        const char* name;
        int index;
        float override_value;
        float with_overrides, preset;
    } kCases[] = {
        {"elevation 55 gives 40", 0, 55.0f, 40.0f, 12.0f},
        {"distance 1 gives 2.5", 1, 1.0f, 2.5f, 4.0f},
        {"automatic keeps the preset", 2, -1.0f, 80.0f, 80.0f},
        {"lag above the range", 3, 0.9f, 0.5f, 0.1f},
        {"clamp pitch within range", 6, 20.0f, 20.0f, 5.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::fill(std::begin(g_afThirdPersonTune), std::end(g_afThirdPersonTune), -1.0f);
        g_afThirdPersonTune[c.index] = c.override_value;
        EXPECT_FLOAT_EQ(VOIDHAULThirdPersonTuneValue(c.index, 1), c.with_overrides);
        EXPECT_FLOAT_EQ(VOIDHAULThirdPersonTuneValue(c.index, 0), c.preset);
    }
    EXPECT_EQ(VOIDHAULThirdPersonTuneValue(7, 1), 0.0f);
}

TEST_F(ThirdPersonReadout, FigureLines) {
    g_afThirdPersonTune[0] = 55.0f;
    g_afThirdPersonTune[1] = 1.0f;
    g_iThirdPersonCamera = 7;  // reads as Medium
    EXPECT_EQ(third_person_readout_line(0, 0), "Now: elev 40.0 dist 2.50 aim 80.0");
    EXPECT_EQ(third_person_readout_line(1, 0), "  tau 0.10/0.15 clamp 12.0/5.0");
    EXPECT_EQ(third_person_readout_line(2, 0), "Medium: elev 12.0 dist 4.00 aim 80.0");
    EXPECT_EQ(third_person_readout_line(3, 0), "  tau 0.10/0.15 clamp 12.0/5.0");
    EXPECT_EQ(third_person_readout_line(5, 0), "");
    EXPECT_EQ(third_person_readout_line(-1, 0), "");

    const struct {
        int setting;
        const char* line;
    } kNames[] = {{0, "Near: elev 12.0 dist 3.20 aim 80.0"},
                  {2, "Far: elev 12.0 dist 5.50 aim 80.0"},
                  {3, "Rigid: elev 12.0 dist 4.00 aim 80.0"}};
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.setting);
        g_iThirdPersonCamera = c.setting;
        EXPECT_EQ(third_person_readout_line(2, 0), c.line);
    }
    g_iThirdPersonCamera = 3;
    EXPECT_EQ(third_person_readout_line(3, 0), "  tau 0.00/0.00 clamp 12.0/5.0");
    EXPECT_STREQ(VOIDHAULThirdPersonReadoutLine(3), "  tau 0.00/0.00 clamp 12.0/5.0");
}

ExternalCameraState noting(std::int32_t pitch_band, std::int32_t yaw_band, std::int32_t valid = 1) {
    ExternalCameraState cam;
    cam.mode = 4;
    cam.noted_bands.valid = valid;
    cam.noted_bands.pitch_band = pitch_band;
    cam.noted_bands.yaw_band = yaw_band;
    cam.noted_bands.geometry = {38, 30, 30, 1};  // a view sphere of 30 degree bands: m 3, n 12
    return cam;
}

TEST_F(ThirdPersonReadout, BandLine) {
    constexpr std::uint64_t t = 5'000'000'000;
    EXPECT_EQ(third_person_readout_line(4, t), "Band: - (view not up)");

    const struct {
        const char* name;
        ExternalCameraState cam;
        std::uint64_t read_at;
        const char* line;
    } kCases[] = {
        {"tail-on", noting(3, 6), t, "Band: tail-on (frame 21)"},
        {"tail-on a full turn later", noting(3, 18), t, "Band: tail-on (frame 9)"},
        {"side", noting(3, 2), t + 249'999'999, "Band: side (frame 17)"},
        {"from above", noting(1, 0), t, "Band: from above (frame 1)"},
        {"from below", noting(5, 0), t, "Band: from below (frame 29)"},
        {"invalid record", noting(3, 6, 0), t, "Band: -"},
        {"250 ms old", noting(3, 6), t + 250'000'000, "Band: - (view not up)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        flight_note_third_person_bands(c.cam, t);
        EXPECT_EQ(third_person_readout_line(4, c.read_at), c.line);
    }

    // Outside the third-person view nothing is noted.
    third_person_forget_noted_bands();
    ExternalCameraState chase = noting(3, 6);
    chase.mode = 1;
    flight_note_third_person_bands(chase, t);
    EXPECT_EQ(third_person_readout_line(4, t), "Band: - (view not up)");
}

}  // namespace
}  // namespace voidhaul::screens
