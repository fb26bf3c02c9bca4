#include "formats/tables/targetng.h"

#include "fixtures/iff_writer.h"
#include "fixtures/targetng_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace voidhaul::targetng {
namespace {

using fixtures::Bytes;
using fixtures::RadarTypeSpec;

int colour_of(const shp::Image& image) { return image.pixels.size() == 1 ? image.pixels[0].index : -1; }

RadarTypeSpec usable(std::uint8_t code) {
    RadarTypeSpec s;
    s.name = Bytes{code, 'x'};
    s.icon_colours = Bytes{10};
    return s;
}

TEST(Targeting, ReadsEveryFieldOfARadarType) {
    RadarTypeSpec s = usable('>');
    s.info = fixtures::radar_info_bytes(true, true, 3, 7000);
    s.damg = {fixtures::u16_list_bytes({400, 100, 200, 300})};
    s.icon_colours = Bytes{20, 21, 22};
    s.radr_info = fixtures::u16_list_bytes({1, 2, 3, 4, 100, 101, 102, 103, 104, 105, 300});
    const std::vector<RadarTypeIcon> got = decode_radar_types(fixtures::write_targeting({s}));
    ASSERT_EQ(got.size(), 1u);
    const RadarTypeIcon& r = got[0];
    EXPECT_EQ(r.id, 3);  // '>' is 62
    EXPECT_EQ(colour_of(r.icon), 20);
    ASSERT_TRUE(r.icon_broken);
    EXPECT_EQ(colour_of(*r.icon_broken), 21);
    EXPECT_EQ(r.scope_values, (std::array<std::uint16_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(r.contact_colors, (std::array<std::uint16_t, 7>{100, 101, 102, 103, 104, 105, 300}));
    EXPECT_TRUE(r.can_lock);
    EXPECT_TRUE(r.itts);
    EXPECT_EQ(r.identify_rate, 3);
    EXPECT_EQ(r.lock_range, 7000u);
    EXPECT_EQ(r.damage_capacity, 400);
    EXPECT_EQ(r.damage_steps, (std::vector<std::uint16_t>{100, 200, 300}));
}

TEST(Targeting, RadarTypesKeptOrDropped) {
    RadarTypeSpec no_icon = usable('<');
    no_icon.icon_colours.reset();
    no_icon.info = fixtures::radar_info_bytes(true, false, 1, 5);
    RadarTypeSpec empty_icon = usable('<');
    empty_icon.icon_colours = Bytes{};
    RadarTypeSpec no_name = usable('<');
    no_name.name.reset();
    RadarTypeSpec empty_name = usable('<');
    empty_name.name = Bytes{};
    const struct {
        const char* name;
        RadarTypeSpec spec;
        int id;  // 0 when dropped
    } cases[] = {
        {"code 59", usable(59), 0},       {"code 60", usable(60), 1},         {"code 68", usable(68), 9},
        {"code 69", usable(69), 0},       {"no RADR picture", no_icon, 0},    {"RADR SHAP without pictures", empty_icon, 0},
        {"no NAME", no_name, 0},          {"empty NAME", empty_name, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = decode_radar_types(fixtures::write_targeting({c.spec, usable('A')}));
        if (c.id == 0) {
            ASSERT_EQ(got.size(), 1u);
        } else {
            ASSERT_EQ(got.size(), 2u);
            EXPECT_EQ(got[0].id, c.id);
        }
        EXPECT_EQ(got.back().id, 'A' - 59);
    }
}

TEST(Targeting, ShortChunksKeepTheirDefaults) {
    const Bytes radr = fixtures::u16_list_bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    const struct {
        const char* name;
        std::size_t radr_size;
        std::array<std::uint16_t, 4> scope;
        std::array<std::uint16_t, 7> colours;
    } cases[] = {
        {"RADR INFO of 7", 7, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {"RADR INFO of 9", 9, {1, 2, 3, 4}, {0, 0, 0, 0, 0, 0, 0}},
        {"RADR INFO of 10", 10, {1, 2, 3, 4}, {5, 0, 0, 0, 0, 0, 0}},
        {"RADR INFO of 21", 21, {1, 2, 3, 4}, {5, 6, 7, 8, 9, 10, 0}},
        {"RADR INFO of 22", 22, {1, 2, 3, 4}, {5, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RadarTypeSpec s = usable('<');
        s.radr_info = fixtures::truncated(radr, c.radr_size);
        const auto got = decode_radar_types(fixtures::write_targeting({s}));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].scope_values, c.scope);
        EXPECT_EQ(got[0].contact_colors, c.colours);
    }

    RadarTypeSpec s = usable('<');
    s.info = Bytes{1, 1, 9, 1, 2, 3};  // 6 bytes: ignored
    s.damg = {Bytes{0x10, 0x00, 0x20, 0x00, 0x30}, Bytes{1}};
    s.icon_colours = Bytes{4};
    const auto got = decode_radar_types(fixtures::write_targeting({s}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].can_lock);
    EXPECT_FALSE(got[0].itts);
    EXPECT_EQ(got[0].identify_rate, 0);
    EXPECT_EQ(got[0].lock_range, 0u);
    EXPECT_FALSE(got[0].icon_broken);  // one picture only
    EXPECT_EQ(got[0].damage_capacity, 0x10);  // the 1-byte DAMG is not read
    EXPECT_EQ(got[0].damage_steps, (std::vector<std::uint16_t>{0x20}));

    s.damg = {Bytes{1, 0, 2, 0, 3, 0}, Bytes{9, 0}};
    const auto last = decode_radar_types(fixtures::write_targeting({s}));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].damage_capacity, 9);  // the last DAMG wins, steps and all
    EXPECT_TRUE(last[0].damage_steps.empty());
}

TEST(Targeting, OnlyALeadingSystFormIsRead) {
    const Bytes good = fixtures::write_targeting({usable('<')});
    EXPECT_EQ(decode_radar_types(good).size(), 1u);
    EXPECT_TRUE(decode_radar_types(fixtures::write_targeting({usable('<')}, "SYSX")).empty());
    EXPECT_TRUE(decode_radar_types(fixtures::concat({fixtures::write_iff(fixtures::iff_chunk("SYST", "")), good})).empty());
    for (std::size_t n = 0; n < good.size(); ++n) (void)decode_radar_types(fixtures::truncated(good, n));
}

}  // namespace
}  // namespace voidhaul::targetng
