#include "screens/cockpit/readouts.h"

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

TEST(ShieldNumbers, LinesAtTheCockpitsPoints) {
    sim::ShieldArmourState state;
    state.shield = {99.6f, 50.0f, 10.0f, 0.4f};
    state.shield_capacity = {100.0f, 100.0f, 100.0f, 100.0f};
    CockpitHullAssets cockpit;
    EXPECT_TRUE(shield_number_lines(cockpit, state, true).empty());
    cockpit.shield_number_points[3] = CanvasPoint16{200, 40};
    cockpit.shield_number_points[0] = CanvasPoint16{10, 20};
    EXPECT_EQ(shield_number_lines(cockpit, state, true),
              (std::vector<ShieldNumberLine>{{0, "99", 10.0f, 23.0f}, {3, "1", 200.0f, 43.0f}}));
    EXPECT_EQ(shield_number_lines(cockpit, state, false)[0].text, "0");
    cockpit.shield_number_unit_raw = true;
    EXPECT_EQ(shield_number_lines(cockpit, state, false),
              (std::vector<ShieldNumberLine>{{0, "99", 10.0f, 23.0f}, {3, "0", 200.0f, 43.0f}}));
}

TEST(ShieldNumbers, GlyphsAppendedAndTinted) {
    Font font(128);
    shp::Image nine;
    nine.right = 1;
    nine.pixels = {{0, 0, 5}, {1, 0, 5}};
    font['9'] = nine;
    pal::Palette palette{};
    palette[5] = {50, 60, 70};
    palette[9] = {1, 2, 3};
    const std::vector<ShieldNumberLine> lines = {{0, "99", 10.0f, 23.0f}, {1, "9", 40.0f, 7.0f}};
    const struct {
        const char* name;
        std::optional<std::uint8_t> colour;
        std::uint8_t red;
    } kCases[] = {{"own colours", std::nullopt, 50}, {"tinted", std::uint8_t{9}, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CpuScreen screen;
        screen.items.resize(1);  // what the screen already holds stays first
        append_shield_numbers(screen, lines, c.colour, font, palette);
        ASSERT_EQ(screen.items.size(), 4u);
        const float want[][2] = {{10.0f, 23.0f}, {12.0f, 23.0f}, {40.0f, 7.0f}};
        for (std::size_t i = 0; i < 3; ++i) {
            const render::CpuDrawItem& item = screen.items[i + 1];
            EXPECT_EQ(item.x, want[i][0]);
            EXPECT_EQ(item.y, want[i][1]);
            ASSERT_EQ(item.image.pixels.size(), 8u);
            EXPECT_EQ(item.image.pixels[0], c.red);
            EXPECT_EQ(item.image.pixels[3], 255);
        }
    }
}

}  // namespace
}  // namespace voidhaul::screens
