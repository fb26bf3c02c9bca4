#include "formats/assets/appearance_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace voidhaul {
namespace {

using appearance::VshpBandMemory;
using appearance::VshpGeometry;
using appearance::VshpPick;

VshpGeometry sphere37() {
    VshpGeometry g;
    g.frame_count = 37;
    g.pitch_step = 30;
    g.yaw_step = 30;
    g.layout = 1;
    return g;
}

constexpr float kPi = 3.14159265f;

struct Dir {
    float x, y, z;
};

// Unit direction at an elevation and azimuth in degrees.
Dir dir(float elevation_deg, float azimuth_deg) {
    const float e = elevation_deg * kPi / 180.0f;
    const float a = azimuth_deg * kPi / 180.0f;
    return {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
}

TEST(VshpViewBands, TableOfDirections) {
    const struct {
        const char* name;
        Dir d;
        int pitch, yaw, frame;
        bool mirrored, from_below;
    } kCases[] = {
        {"from above", {0, 0, 1}, 0, 0, 0, false, false},
        {"from below", {0, 0, -1}, 6, 0, 36, false, true},
        {"along +x", {1, 0, 0}, 3, 0, 15, false, false},
        {"along +y", {0, 1, 0}, 3, 3, 18, false, false},
        {"azimuth 270", {0, -1, 0}, 3, 9, 18, true, false},
        {"azimuth 355 wraps to 0", dir(0, 355), 3, 12, 15, false, false},
        {"azimuth 180", {-1, 0, 0}, 3, 6, 21, false, false},
        {"azimuth 200 mirrors 160", dir(0, 200), 3, 7, 20, true, false},
        {"upper ring", dir(50, 60), 1, 2, 3, false, false},
        {"lower ring", dir(-50, 30), 5, 1, 30, false, false},
        {"z beyond 1 is clamped", {0, 0, 2}, 0, 0, 0, false, false},
    };
    const VshpGeometry g = sphere37();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto [p, w] = appearance::vshp_view_bands(g, c.d.x, c.d.y, c.d.z);
        EXPECT_EQ(p, c.pitch);
        EXPECT_EQ(w, c.yaw);
        const VshpPick pick = appearance::vshp_frame_for_view(g, c.d.x, c.d.y, c.d.z, 0, 0, 1);
        EXPECT_EQ(pick.frame, c.frame);
        EXPECT_EQ(pick.mirrored, c.mirrored);
        EXPECT_EQ(pick.from_below, c.from_below);
    }
}

TEST(VshpFrameFromBands, LayoutsAndOutOfRangeFrames) {
    VshpGeometry per_band = sphere37();
    per_band.layout = 8;
    per_band.frame_count = 7;
    VshpGeometry per_yaw = sphere37();
    per_yaw.layout = 9;
    per_yaw.frame_count = 12;
    VshpGeometry other = sphere37();
    other.layout = 4;
    const struct {
        const char* name;
        VshpGeometry g;
        int pitch, yaw, frame;
        bool mirrored, from_below;
    } kCases[] = {
        {"layout 8 takes the pitch band", per_band, 4, 7, 4, false, false},
        {"layout 9 takes the yaw band", per_yaw, 3, 11, 11, false, false},
        {"layout 9 yaw band 12 is out of range", per_yaw, 3, 12, 0, false, false},
        {"other layout from below", other, 6, 0, 0, false, false},
        {"other layout in a ring", other, 3, 4, 0, false, false},
        {"sphere from below", sphere37(), 6, 5, 36, false, true},
        {"sphere band past the last ring", sphere37(), 7, 0, 0, false, false},
        {"mirrored pick out of range keeps mirrored", sphere37(), 8, 9, 0, true, false},
        {"negative band", sphere37(), -1, 0, 0, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const VshpPick pick = appearance::vshp_frame_from_bands(c.g, c.pitch, c.yaw, 0, 0, 1);
        EXPECT_EQ(pick.frame, c.frame);
        EXPECT_EQ(pick.mirrored, c.mirrored);
        EXPECT_EQ(pick.from_below, c.from_below);
    }
}

TEST(VshpFrameForView, UnusableGeometryAlwaysFrameZero) {
    VshpGeometry no_pitch = sphere37();
    no_pitch.pitch_step = 0;
    VshpGeometry one_frame = sphere37();
    one_frame.frame_count = 1;
    VshpGeometry negative_yaw = sphere37();
    negative_yaw.yaw_step = -30;
    for (const VshpGeometry& g : {no_pitch, one_frame, negative_yaw}) {
        const auto bands = appearance::vshp_view_bands(g, 0, 1, 0);
        EXPECT_EQ(bands.first, 0);
        EXPECT_EQ(bands.second, 0);
        const VshpPick pick = appearance::vshp_frame_for_view(g, 0, 0, -1, 1, 0, 0);
        EXPECT_EQ(pick.frame, 0);
        EXPECT_FALSE(pick.mirrored);
        EXPECT_FALSE(pick.from_below);
        EXPECT_EQ(pick.residual_rotation_deg, 0.0f);
        VshpBandMemory memory{true, 3, 4, 37, 30, 30, 1};
        const VshpPick held = appearance::vshp_frame_for_view_held(g, memory, 5.0f, 0, 0, -1, 1, 0, 0);
        EXPECT_EQ(held.frame, 0);
        EXPECT_FALSE(memory.valid);
        EXPECT_EQ(memory.pitch_band, 0);
        EXPECT_EQ(memory.frame_count, 0);
    }
}

TEST(VshpResidualRotation, Values) {
    // atan2(-0, -1) is -180 degrees, which becomes 180, and 180 - 180 = 0.
    EXPECT_EQ(appearance::vshp_residual_rotation_deg(0, 0, 1, 0, 0), 0.0f);
    // Up vector along +a: Y = -1, X = -0: atan2 gives -90, floored -90, +360 = 270, so 90.
    EXPECT_EQ(appearance::vshp_residual_rotation_deg(1, 0, 0, 0, 0), 90.0f);
    EXPECT_EQ(appearance::vshp_residual_rotation_deg(-1, 0, 0, 0, 0), -90.0f);
    // Upside down: X = 1, Y = 0: 0 degrees, so -180.
    EXPECT_EQ(appearance::vshp_residual_rotation_deg(0, 0, -1, 0, 0), -180.0f);
    // A whole number in [-180, 180) for any input.
    const float r = appearance::vshp_residual_rotation_deg(0.3f, 0.5f, 0.8f, -60.0f, 30.0f);
    EXPECT_EQ(r, std::floor(r));
    EXPECT_GE(r, -180.0f);
    EXPECT_LT(r, 180.0f);
}

TEST(VshpFrameFromBands, ResidualUsesTheBandAngles) {
    const VshpGeometry g = sphere37();
    // Pitch band 3 is the equator (d = 0): yaw angle -(w * 30), pitch angle 0.
    const VshpPick pick = appearance::vshp_frame_from_bands(g, 3, 2, 0.3f, 0.5f, 0.8f);
    EXPECT_EQ(pick.residual_rotation_deg, appearance::vshp_residual_rotation_deg(0.3f, 0.5f, 0.8f, -60.0f, -0.0f));
    // Straight above (|d| = q): the yaw angle is 0 whatever the yaw band.
    const VshpPick top = appearance::vshp_frame_from_bands(g, 0, 5, 0.3f, 0.5f, 0.8f);
    EXPECT_EQ(top.residual_rotation_deg, appearance::vshp_residual_rotation_deg(0.3f, 0.5f, 0.8f, 0.0f, 90.0f));
}

TEST(VshpHeldPick, HysteresisAtPitchBandEdge) {
    const VshpGeometry g = sphere37();
    const Dir d = dir(14.5f, 0);  // fresh pitch band 3; band 2 begins at 15 degrees
    const struct {
        const char* name;
        float h;
        int pitch;
    } kCases[] = {
        {"h 5 holds band 2", 5.0f, 2},
        {"h 1 takes band 3", 1.0f, 3},
        {"h 0 takes band 3", 0.0f, 3},
        {"negative h takes band 3", -5.0f, 3},
        {"NaN h takes band 3", std::numeric_limits<float>::quiet_NaN(), 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        VshpBandMemory memory{true, 2, 0, 37, 30, 30, 1};
        const VshpPick pick = appearance::vshp_frame_for_view_held(g, memory, c.h, d.x, d.y, d.z, 0, 0, 1);
        EXPECT_EQ(memory.pitch_band, c.pitch);
        EXPECT_EQ(pick.frame, appearance::vshp_frame_from_bands(g, c.pitch, 0, 0, 0, 1).frame);
        EXPECT_TRUE(memory.valid);
        EXPECT_EQ(memory.frame_count, 37);
    }
}

TEST(VshpHeldPick, HysteresisAtYawBandEdge) {
    const VshpGeometry g = sphere37();
    const Dir d = dir(0, 46.0f);  // fresh yaw band 2 (45 to 75); band 1 ends at 45
    const struct {
        const char* name;
        int remembered;
        float h;
        int yaw;
    } kCases[] = {
        {"h 3 holds band 1", 1, 3.0f, 1},
        {"h 0.5 takes band 2", 1, 0.5f, 2},
        {"far band is not held", 4, 3.0f, 2},
        {"same band modulo a turn keeps the fresh one", 14, 3.0f, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        VshpBandMemory memory{true, 3, c.remembered, 37, 30, 30, 1};
        (void)appearance::vshp_frame_for_view_held(g, memory, c.h, d.x, d.y, d.z, 0, 0, 1);
        EXPECT_EQ(memory.yaw_band, c.yaw);
        EXPECT_EQ(memory.pitch_band, 3);
    }
}

TEST(VshpHeldPick, YawEdgeAcrossZeroDegrees) {
    const VshpGeometry g = sphere37();
    // Azimuth 344: fresh band 11; remembered band 12 (= 0 modulo 12) is within 2 degrees.
    const Dir d = dir(0, 344.0f);
    VshpBandMemory memory{true, 3, 0, 37, 30, 30, 1};
    const VshpPick pick = appearance::vshp_frame_for_view_held(g, memory, 2.0f, d.x, d.y, d.z, 0, 0, 1);
    EXPECT_EQ(memory.yaw_band, 0);
    EXPECT_EQ(pick.frame, 15);
    EXPECT_FALSE(pick.mirrored);
}

TEST(VshpHeldPick, FreshBandsWhenMemoryDoesNotMatch) {
    const VshpGeometry g = sphere37();
    const Dir d = dir(14.5f, 0);
    const struct {
        const char* name;
        VshpBandMemory memory;
    } kCases[] = {
        {"not valid", {false, 2, 0, 37, 30, 30, 1}},
        {"other frame count", {true, 2, 0, 38, 30, 30, 1}},
        {"other pitch step", {true, 2, 0, 37, 45, 30, 1}},
        {"other yaw step", {true, 2, 0, 37, 30, 20, 1}},
        {"other layout", {true, 2, 0, 37, 30, 30, 9}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        VshpBandMemory memory = c.memory;
        const VshpPick pick = appearance::vshp_frame_for_view_held(g, memory, 5.0f, d.x, d.y, d.z, 0, 0, 1);
        EXPECT_EQ(memory.pitch_band, 3);
        EXPECT_EQ(pick.frame, 15);
        EXPECT_TRUE(memory.valid);
        EXPECT_EQ(memory.pitch_step, 30);
        EXPECT_EQ(memory.layout, 1);
    }
}

TEST(VshpHeldPick, ZeroHysteresisMatchesThePlainPick) {
    const VshpGeometry g = sphere37();
    for (float az = 0; az < 360; az += 17) {
        for (float el = -85; el <= 85; el += 13) {
            SCOPED_TRACE(az);
            SCOPED_TRACE(el);
            const Dir d = dir(el, az);
            VshpBandMemory memory{};
            const VshpPick held = appearance::vshp_frame_for_view_held(g, memory, 0.0f, d.x, d.y, d.z, 0.2f, 0.1f, 0.9f);
            const VshpPick plain = appearance::vshp_frame_for_view(g, d.x, d.y, d.z, 0.2f, 0.1f, 0.9f);
            EXPECT_EQ(held.frame, plain.frame);
            EXPECT_EQ(held.mirrored, plain.mirrored);
            EXPECT_EQ(held.residual_rotation_deg, plain.residual_rotation_deg);
            EXPECT_TRUE(memory.valid);
        }
    }
}

TEST(VshpHeldPick, SweepingAcrossAnEdgeSwitchesOnceEachWay) {
    // Across the 45-degree yaw edge with h = 3, the frame changes only 3 degrees past it.
    const VshpGeometry g = sphere37();
    VshpBandMemory memory{};
    std::vector<int> bands;
    for (float az : {40.0f, 44.0f, 46.0f, 47.5f, 48.5f, 50.0f, 46.0f, 43.0f, 41.5f, 40.0f}) {
        const Dir d = dir(0, az);
        (void)appearance::vshp_frame_for_view_held(g, memory, 3.0f, d.x, d.y, d.z, 0, 0, 1);
        bands.push_back(memory.yaw_band);
    }
    EXPECT_EQ(bands, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 1, 1}));
}

TEST(VshpViewBands, NonFiniteInputsStayInRange) {
    const VshpGeometry g = sphere37();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Dir& d : {Dir{nan, nan, nan}, Dir{inf, -inf, inf}, Dir{0, 0, 0}}) {
        const VshpPick pick = appearance::vshp_frame_for_view(g, d.x, d.y, d.z, nan, inf, 0);
        EXPECT_GE(pick.frame, 0);
        EXPECT_LT(pick.frame, 37);
        VshpBandMemory memory{true, 2, 3, 37, 30, 30, 1};
        const VshpPick held = appearance::vshp_frame_for_view_held(g, memory, inf, d.x, d.y, d.z, 0, 0, 1);
        EXPECT_GE(held.frame, 0);
        EXPECT_LT(held.frame, 37);
    }
}

TEST(VshpSpriteScale, Table) {
    VshpGeometry g = sphere37();
    g.size = 60;
    g.radius = 40;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        float distance, factor;
        std::int64_t scale;
    } kCases[] = {
        {"at 1000", 1000.0f, 194.0f, 194},
        {"inside the radius is clamped", 30.0f, 194.0f, 1536},
        {"at the radius is undivided", 40.9f, 194.0f, 1536},
        {"far", 10000.0f, 194.0f, 18},
        {"factor rounds half away from zero", 1000.0f, 193.5f, 194},
        {"negative factor clamps to 0", 1000.0f, -194.0f, 0},
        {"NaN factor", 1000.0f, nan, 0},
        {"huge factor", 1000.0f, 1.0e30f, 1536},
        {"infinite distance", std::numeric_limits<float>::infinity(), 194.0f, 0},
        {"NaN distance is undivided", nan, 194.0f, 1536},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(appearance::vshp_sprite_scale_fixed(g, c.distance, c.factor), c.scale);
    }
}

}  // namespace
}  // namespace voidhaul
