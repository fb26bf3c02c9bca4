#include "screens/cockpit/radar_projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voidhaul::screens {
namespace {

constexpr float kR1 = 10.0f, kR2 = 20.0f, kR3 = 30.0f, kAlpha = 30.0f;

std::pair<float, float> at(sim::Vector3 contact) {
    return project_radar_contact(sim::Vector3{}, sim::Matrix3x3{}, contact, kR1, kR2, kR3, kAlpha);
}

TEST(RadarProjection, AheadAbeamAboveBehind) {
    const float m = (kR1 + kR2) / 2;
    const struct {
        const char* name;
        sim::Vector3 contact;
        float x, y;
    } kCases[] = {
        {"on the viewer", {0, 0, 0.0005f}, 0, 0},
        {"dead ahead", {0, 0, 100}, 0, 0},
        {"right abeam", {100, 0, 0}, m, 0},
        {"left abeam", {-100, 0, 0}, -m, 0},
        {"straight above", {0, 100, 0}, 0, -m},
        {"straight behind", {0, 0, -100}, kR3, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto [x, y] = at(c.contact);
        EXPECT_NEAR(std::fabs(x), std::fabs(c.x), 1e-3f);
        if (c.x != 0) {
            EXPECT_EQ(x > 0, c.x > 0);
        }
        EXPECT_NEAR(y, c.y, 1e-3f);
    }
}

TEST(RadarProjection, ConeRimAndRearPush) {
    const float a = 29.9f * 0.017453292f;
    const auto [x, y] = at(sim::Vector3{100 * std::sin(a), 0, 100 * std::cos(a)});
    EXPECT_NEAR(x, kR1 * 29.9f / 30.0f, 1e-3f);
    EXPECT_NEAR(y, 0.0f, 1e-4f);
    // With a rear radius inside the ring, a contact behind goes out to the ring.
    const auto [rx, ry] =
        project_radar_contact(sim::Vector3{}, sim::Matrix3x3{}, sim::Vector3{0, 0, -100}, kR1, kR2, 15.0f, kAlpha);
    EXPECT_NEAR(rx, kR2, 1e-3f);
    EXPECT_NEAR(ry, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace voidhaul::screens
