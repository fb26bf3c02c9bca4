#include "screens/cockpit_readouts.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

TEST(SpeedReadout, WordsNumberAtPointOrWhereTheLabelEnds) {
    const Font font;  // no glyphs: every character advances by the default space width, 6
    const struct {
        const char* name;
        int speed;
        bool words, at_point;
        const char* text;
        float x;
    } kCases[] = {
        {"words", 0, true, false, "SET 0", 10.0f},
        {"negative", -5, true, false, "SET -5", 10.0f},
        {"at the point", 250, false, true, "250", 10.0f},
        {"after the hidden label", 250, false, false, "250", 10.0f + 4 * 6.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const SpeedReadoutLine line = speed_readout_line("SET ", c.speed, c.words, 10.0f, font, c.at_point);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.x, c.x);
    }
}

TEST(ShieldNumbers, RawAndPercentNeverRoundToTheEnds) {
    sim::ShieldArmourState state;
    state.shield = {0.4f, 99.6f, 120.0f, 0.0f};
    state.shield_capacity = {100.0f, 100.0f, 100.0f, 100.0f};
    const struct {
        std::size_t facing;
        int raw, percent;
    } kCases[] = {{0, 0, 1}, {1, 99, 99}, {2, 120, 100}, {3, 0, 0}, {4, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.facing);
        EXPECT_EQ(shield_number_value(state, c.facing), c.raw);
        EXPECT_EQ(shield_number_percent(state, c.facing, true), c.percent);
    }
    EXPECT_EQ(shield_number_percent(state, 1, false), 0);
}

}  // namespace
}  // namespace voidhaul::screens
