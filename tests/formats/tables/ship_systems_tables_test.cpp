#include "formats/tables/energy.h"
#include "formats/tables/maneuver.h"
#include "formats/tables/shields.h"

#include "fixtures/table_writer.h"

#include <gtest/gtest.h>

namespace voidhaul {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;

TEST(Shields, ReadsTiersThroughTheTable) {
    fixtures::ShieldTierSpec first;
    first.ramp_steps = 5;
    first.damage_factor = 0x180;
    first.regen = 0x1234;
    first.power = 70000;
    first.capacity = {1, 2, 3, 4};
    first.damage = ByteWriter().i16_le(-5).u16_le(7).u16_le(9).u8(1).take();  // 7 bytes: two values
    fixtures::ShieldTierSpec second;
    second.damage = Bytes{3, 0};
    const auto file = fixtures::shields_iff({fixtures::shield_tier_form(first), fixtures::shield_tier_form(second)});

    const auto tiers = shields::parse_shield_tiers(file.bytes);
    ASSERT_EQ(tiers.size(), 2u);
    EXPECT_EQ(tiers[0].ramp_steps, 5);
    EXPECT_EQ(tiers[0].damage_factor, 0x180u);
    EXPECT_EQ(tiers[0].regen, 0x1234);
    EXPECT_EQ(tiers[0].power, 70000u);
    EXPECT_EQ(tiers[0].capacity, (std::array<std::uint16_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(tiers[0].damage, -5);
    EXPECT_EQ(tiers[0].damage_table, (std::vector<std::uint32_t>{7, 9}));
    EXPECT_EQ(tiers[1].damage, 3);
    EXPECT_TRUE(tiers[1].damage_table.empty());

    EXPECT_FALSE(shields::tier_for_byte(tiers, 89));
    EXPECT_EQ(shields::tier_for_byte(tiers, 90)->ramp_steps, 5);
    EXPECT_TRUE(shields::tier_for_byte(tiers, 91));
    EXPECT_FALSE(shields::tier_for_byte(tiers, 92));
}

TEST(Shields, ShortInfoSkipsTheTierAndShiftsTheRest) {
    fixtures::ShieldTierSpec short_info;
    short_info.info_size = 18;
    fixtures::ShieldTierSpec next;
    next.ramp_steps = 9;
    fixtures::TablKnobs knobs;
    knobs.offset_delta = {0, 0, 1'000'000};  // the third offset points past the file
    const auto file = fixtures::shields_iff(
        {fixtures::shield_tier_form(short_info), fixtures::shield_tier_form(next), fixtures::shield_tier_form(next)},
        knobs);
    const auto tiers = shields::parse_shield_tiers(file.bytes);
    ASSERT_EQ(tiers.size(), 1u);
    EXPECT_EQ(shields::tier_for_byte(tiers, 90)->ramp_steps, 9);
}

TEST(Shields, OffsetAtAPlainChunkIsSkipped) {
    fixtures::TablKnobs knobs;
    knobs.offset_delta = {-12};  // names the TABL chunk at byte 12
    const auto file = fixtures::shields_iff({fixtures::shield_tier_form({})}, knobs);
    EXPECT_TRUE(shields::parse_shield_tiers(file.bytes).empty());
    EXPECT_TRUE(shields::parse_shield_tiers(Bytes{}).empty());
}

TEST(Energy, ReadsComponentsAndFindsThemById) {
    fixtures::GeneratorSpec with_id;
    with_id.id = 4;
    with_id.recharge = 40298;
    with_id.capacity = 75;
    with_id.damage = ByteWriter().i16_le(2).u16_le(11).take();
    fixtures::GeneratorSpec no_name;
    no_name.capacity = 9;
    fixtures::GeneratorSpec no_info;
    no_info.id = 5;
    no_info.info = false;
    const Bytes file = fixtures::energy_iff({fixtures::generator_form(with_id), fixtures::generator_form(no_name),
                                             fixtures::generator_form(no_info)});
    const auto components = energy::parse_generator_components(file);
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0].id, 4);
    EXPECT_EQ(components[0].recharge, 40298u);
    EXPECT_EQ(components[0].capacity, 75);
    EXPECT_EQ(components[0].damage, 2);
    EXPECT_EQ(components[0].damage_table, (std::vector<std::uint32_t>{11}));
    EXPECT_EQ(components[1].id, 0);
    EXPECT_EQ(energy::component_for_id(components, 0)->capacity, 9);
    EXPECT_EQ(energy::component_for_id(components, 4)->capacity, 75);
    EXPECT_FALSE(energy::component_for_id(components, 5));
}

TEST(Maneuver, RowMasksFromConditionWords) {
    const Bytes mnvr = fixtures::mnvr_bytes({{{5, 0x80000002u}, {7, 8, 9}}});
    const auto rows = maneuver::parse_mnvr_chunk(mnvr, 0, mnvr.size());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mask0, 5u);
    EXPECT_EQ(rows[0].mask1, 2u);
    EXPECT_EQ(rows[0].opcodes, (std::array<std::uint8_t, 3>{7, 8, 9}));
}

TEST(Maneuver, FaultyChunksGiveNoRows) {
    const fixtures::ManeuverRowSpec row{{1}, {1, 2, 3}};
    Bytes cut_codes = fixtures::mnvr_bytes({row});
    cut_codes.pop_back();
    const struct {
        const char* name;
        Bytes mnvr;
    } kCases[] = {
        {"count says three, two rows", fixtures::mnvr_bytes({row, row}, 3)},
        {"code bytes cut", cut_codes},
        {"count zero", fixtures::mnvr_bytes({row}, 0)},
        {"empty", Bytes{}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(maneuver::parse_mnvr_chunk(c.mnvr, 0, c.mnvr.size()).empty());
    }
    // A range reaching past the buffer is read as far as the buffer goes.
    const Bytes one = fixtures::mnvr_bytes({row});
    EXPECT_EQ(maneuver::parse_mnvr_chunk(one, 0, 1000).size(), 1u);
    EXPECT_TRUE(maneuver::parse_mnvr_chunk(one, 5000, 10).empty());
}

TEST(Maneuver, MoraleFormsFillTheirTables) {
    const fixtures::ManeuverRowSpec a{{1}, {1, 1, 1}};
    const fixtures::ManeuverRowSpec b{{2}, {2, 2, 2}};
    const Bytes file = fixtures::maneuver_iff({
        fixtures::morale_form(0, fixtures::mnvr_bytes({a})),
        fixtures::morale_form(2, fixtures::mnvr_bytes({a, a})),
        fixtures::morale_form(2, fixtures::mnvr_bytes({b})),  // replaces the earlier index 2
        fixtures::morale_form(3, fixtures::mnvr_bytes({a})),  // dropped
        fixtures::morale_form(std::nullopt, fixtures::mnvr_bytes({a})),
        fixtures::morale_form(1, fixtures::mnvr_bytes({}, 0)),
    });
    const auto tables = maneuver::parse_maneuver_iff(file);
    EXPECT_TRUE(tables.loaded);
    EXPECT_EQ(tables.by_morale[0].size(), 1u);
    EXPECT_TRUE(tables.by_morale[1].empty());
    ASSERT_EQ(tables.by_morale[2].size(), 1u);
    EXPECT_EQ(tables.by_morale[2][0].mask0, 2u);
}

TEST(Maneuver, OnlyAnUnknownIndexLeavesNothingLoaded) {
    const Bytes file = fixtures::maneuver_iff({fixtures::morale_form(3, fixtures::mnvr_bytes({{{1}, {1, 1, 1}}}))});
    EXPECT_FALSE(maneuver::parse_maneuver_iff(file).loaded);
    EXPECT_FALSE(maneuver::parse_maneuver_iff(Bytes{1, 2, 3}).loaded);
}

}  // namespace
}  // namespace voidhaul
