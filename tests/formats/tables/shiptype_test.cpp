#include "formats/tables/shiptype.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"

#include <gtest/gtest.h>

namespace voidhaul::shiptype {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;

Bytes file(std::vector<IffNode> children) { return fixtures::write_iff(iff_form("SHIP", std::move(children))); }

Bytes armour(std::initializer_list<std::uint16_t> values) {
    ByteWriter w;
    for (std::uint16_t v : values) w.u16_le(v);
    return w.take();
}

Bytes info_with(std::uint8_t byte8, Bytes more = {}) {
    Bytes b(8, 0);
    b.push_back(byte8);
    b.insert(b.end(), more.begin(), more.end());
    return b;
}

TEST(ShipType, ShieldStatsFromTheFirstFormWithArmour) {
    // The first SHLD has only INFO: the search goes on, and its generator byte stays.
    const Bytes d = file({iff_form("SHLD", {iff_chunk("INFO", info_with(92))}),
                          iff_form("OUTR", {iff_form("SHLD", {iff_chunk("ARMR", armour({1, 2, 3, 4, 5, 6, 7, 8}))})}),
                          iff_form("SHLD", {iff_chunk("INFO", info_with(99)), iff_chunk("ARMR", armour({9, 9, 9, 9, 9, 9, 9, 9}))})});
    const auto stats = parse_shield_stats(d);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->generator_byte, 92);
    EXPECT_EQ(stats->armour_max, (std::array<std::uint16_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(stats->armour_current, (std::array<std::uint16_t, 4>{5, 6, 7, 8}));
}

TEST(ShipType, ArmourOf15BytesCountsAsAbsent) {
    Bytes a = armour({1, 2, 3, 4, 5, 6, 7, 8});
    a.pop_back();
    EXPECT_FALSE(parse_shield_stats(file({iff_form("SHLD", {iff_chunk("ARMR", a)})})));
    EXPECT_FALSE(parse_shield_stats(Bytes{}));
}

TEST(ShipType, FirstFiteEndsTheImproverSearch) {
    const Bytes none_first = file({iff_form("FITE", {}), iff_form("FITE", {iff_chunk("COOL", armour({300}))})});
    EXPECT_EQ(parse_improvers(none_first), Improvers{});
    const Bytes d = file({iff_form("WRAP", {iff_form("FITE", {iff_chunk("COOL", armour({300})), iff_chunk("SPEE", Bytes{1}),
                                                             iff_chunk("THRU", armour({10})), iff_chunk("THRU", armour({20}))})})});
    const Improvers imp = parse_improvers(d);
    EXPECT_EQ(imp.gun_cooler, std::optional<std::uint16_t>(300));
    EXPECT_FALSE(imp.speed_enhancer);  // one byte only
    EXPECT_FALSE(imp.shield_regenerator);
    EXPECT_EQ(imp.thrust_enhancer, std::optional<std::uint16_t>(20));
}

TEST(ShipType, TurretKinds) {
    EXPECT_EQ(parse_turret_kinds(file({iff_form("FITE", {iff_chunk("TRRT", Bytes{0, 1, 4, 3, 200})})})),
              (std::vector<std::uint8_t>{1, 3}));
    // A FITE without TRRT does not end this search.
    EXPECT_EQ(parse_turret_kinds(file({iff_form("FITE", {}), iff_form("FITE", {iff_chunk("TRRT", Bytes{2})})})),
              (std::vector<std::uint8_t>{2}));
}

TEST(ShipType, WeaponRecords) {
    const Bytes d = file({iff_form("WEAP", {iff_chunk("GUNS", Bytes{1, 2, 3, 0, 4, 5, 6, 0, 9, 9}),
                                            iff_chunk("LNCH", Bytes{5, 2, 7, 9}), iff_chunk("MISL", Bytes{1, 2, 0, 3, 4, 0, 9})})});
    EXPECT_EQ(parse_gun_mounts(d), (std::vector<savegame::GunMount>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(parse_launcher_mounts(d), (std::vector<savegame::LauncherMount>{{5, 2, 0}}));
    EXPECT_EQ(parse_missile_ammo(d), (std::vector<savegame::MissileAmmo>{{1, 2}, {3, 4}}));
    // A 3-byte GUNS ends the search with nothing, even with a later WEAP.
    const Bytes short_guns = file({iff_form("WEAP", {iff_chunk("GUNS", Bytes{1, 2, 3})}),
                                   iff_form("WEAP", {iff_chunk("GUNS", Bytes{1, 2, 3, 4})})});
    EXPECT_TRUE(parse_gun_mounts(short_guns).empty());
}

TEST(ShipType, EnergyComponents) {
    const Bytes even = file({iff_form("ENER", {iff_chunk("INFO", Bytes(8, 0)), iff_chunk("INFO", info_with(1, {2, 6, 1}))})});
    const auto refs = parse_energy_components(even);
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].id(), 1);
    EXPECT_EQ(refs[0].count(), 2);
    EXPECT_EQ(refs[1].raw, 6 + 256);
    const Bytes odd = file({iff_form("ENER", {iff_chunk("INFO", info_with(1, {2, 6}))}),
                            iff_form("ENER", {iff_chunk("INFO", info_with(1, {2, 6, 1}))})});
    EXPECT_TRUE(parse_energy_components(odd).empty());
}

TEST(ShipType, CargoManifests) {
    const Bytes plain = file({iff_form("CRGO", {iff_chunk("INFO", info_with(0)), iff_chunk("DATA", Bytes{5, 10, 0, 1, 6, 3, 0, 0})})});
    const auto m = parse_cargo_manifest(plain);
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->randomize);
    EXPECT_EQ(m->rows, (std::vector<CargoTemplateEntry>{{5, 10, 10, true}, {6, 3, 3, false}}));

    // Two INFO chunks: the second counts.
    const Bytes random = file({iff_form("CRGO", {iff_chunk("INFO", info_with(0)), iff_chunk("INFO", info_with(1, {2, 4})),
                                                 iff_chunk("DATA", Bytes{7, 1, 0, 9, 0, 1})})});
    const auto r = parse_cargo_manifest(random);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->randomize);
    EXPECT_EQ(r->pick_min, 2);
    EXPECT_EQ(r->pick_max, 4);
    EXPECT_EQ(r->rows, (std::vector<CargoTemplateEntry>{{7, 1, 9, true}}));

    const struct {
        const char* name;
        Bytes d;
    } kNone[] = {
        {"DATA of 10 bytes", file({iff_form("CRGO", {iff_chunk("INFO", info_with(0)), iff_chunk("DATA", Bytes(10, 1))})})},
        {"short random INFO", file({iff_form("CRGO", {iff_chunk("INFO", info_with(1, {2})), iff_chunk("DATA", Bytes(6, 1))})})},
        {"no DATA", file({iff_form("CRGO", {iff_chunk("INFO", info_with(0))})})},
        // The first CRGO ends the search even without rows.
        {"empty first form", file({iff_form("CRGO", {}), iff_form("CRGO", {iff_chunk("INFO", info_with(0)),
                                                                              iff_chunk("DATA", Bytes(4, 1))})})},
    };
    for (const auto& c : kNone) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(parse_cargo_manifest(c.d));
    }
}

TEST(ShipType, DeepNestingIsBounded) {
    IffNode node = iff_form("SHLD", {iff_chunk("ARMR", Bytes(16, 1))});
    for (int i = 0; i < 2000; ++i) node = iff_form("NEST", {std::move(node)});
    const Bytes d = fixtures::write_iff(node);
    EXPECT_FALSE(parse_shield_stats(d));  // too deep to be a ship type file
    IffNode shallow = iff_form("SHLD", {iff_chunk("ARMR", Bytes(16, 1))});
    for (int i = 0; i < 10; ++i) shallow = iff_form("NEST", {std::move(shallow)});
    EXPECT_TRUE(parse_shield_stats(fixtures::write_iff(shallow)));
}

// Pairs of FORM FITE whose inner form claims to run past its parent to the end of the file:
// the inner form holds nothing of its own, so the TRRT after the pairs is no FITE's child.
// A child that read past its parent made each pair walk all that follows once more (the
// search of a 50 MB file of such pairs never ended).
TEST(ShipType, ChildFormsAreReadOnlyWithinTheirParent) {
    ByteWriter w;
    for (int i = 0; i < 64; ++i) w.str("FORM").u32_be(16).str("FITE").str("FORM").u32_be(0xFFFFFFF0).str("FITE");
    w.str("TRRT").u32_be(2).u8(1).u8(2);
    EXPECT_TRUE(parse_turret_kinds(w.data()).empty());
}

}  // namespace
}  // namespace voidhaul::shiptype
