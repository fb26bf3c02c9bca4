#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_layout.h"
#include "formats/saves/savegame_ship.h"

#include "fixtures/byte_writer.h"
#include "fixtures/save_builder.h"

#include <gtest/gtest.h>

namespace voidhaul::savegame {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::IffNode;
using fixtures::iff_chunk;
using fixtures::iff_form;

// A bare record behind the scan padding, built from a FITE tree.
Bytes padded(const IffNode& fite) { return pad_for_ship_state_scan(fixtures::stored_form(fixtures::ship_real(fite))); }
Bytes padded(const fixtures::ShipSpec& spec) { return padded(fixtures::ship_fite(spec)); }

Bytes info9(std::uint8_t byte8) { return ByteWriter().fill(8).u8(byte8).take(); }
Bytes words(std::initializer_list<std::uint16_t> values) {
    ByteWriter w;
    for (std::uint16_t v : values) w.u16_le(v);
    return w.take();
}

IffNode fite_with(std::vector<IffNode> children) {
    children.insert(children.begin(), iff_chunk("CTRL", "PLAYPLAN"));
    return iff_form("FITE", std::move(children));
}

TEST(SaveShip, ReadsAFullyFittedRecord) {
    fixtures::ShipSpec s;
    s.guns = {{3, 1, 10}, {5, 2, 0}};
    s.launchers = {{200, 3, 7}};
    s.missiles = {{1, 4}, {3, 300}};
    s.energy = {{1, 2}, {2, 3}, {3, 1}, {4, 1}, {5, 1}, {6, 2}};
    s.energy_damage = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    s.mobility_damage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    s.shield_generator = 93;
    s.shield_damage = 12;
    s.armour = {500, 500, 500, 500, 400, 300, 200, 100};
    s.scanner = 68;
    s.scanner_damage = 5;
    s.credits = 70000;
    s.cargo_capacity = 225;
    s.secret_compartment = 1;
    s.cargo = {{0, 10, 0}, {36, 5, 1}, {49, 1, 0}};
    s.jump_drive = fixtures::SaveJumpDrive{4, 6, 33};
    s.turrets = {1, 3};
    s.repair_period = 200;
    s.gun_cooler = 300;
    s.thrust_enhancer = 256;
    s.afterburner = true;
    s.ecm = 50;
    s.quadrant_maps = 0x0B;
    const Bytes d = padded(s);

    EXPECT_EQ(read_gun_mounts(d), (std::vector<GunMount>{{3, 1, 10}, {5, 2, 0}}));
    EXPECT_EQ(read_launcher_mounts(d), (std::vector<LauncherMount>{{200, 3, 7}}));
    EXPECT_EQ(read_missile_ammo(d), (std::vector<MissileAmmo>{{1, 4}, {3, 300}}));
    EXPECT_EQ(read_engine_level(d), std::optional<std::uint8_t>(6));
    EXPECT_EQ(read_energy_components(d).size(), 6u);
    EXPECT_EQ(read_energy_item_damage(d), (std::vector<std::uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(read_mobility_damage(d), (MobilityDamage{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(read_shield_tier(d), std::optional<std::uint8_t>(4));
    EXPECT_EQ(read_shield_generator_damage_pct(d), std::optional<std::uint16_t>(12));
    EXPECT_EQ(read_armor_type(d), ArmorType::tungsten);
    EXPECT_EQ(read_armor_facings(d), (ArmorFacings{500, 500, 500, 500, 400, 300, 200, 100}));
    EXPECT_EQ(read_scanner(d), (Scanner{ScannerType::b_and_s, 3}));
    EXPECT_EQ(read_scanner_damage_pct(d), std::optional<std::uint16_t>(5));
    EXPECT_EQ(read_credits(d), std::optional<Credits>(70000));
    EXPECT_EQ(read_cargo_capacity(d), std::optional<std::uint16_t>(225));
    EXPECT_TRUE(read_has_secret_compartment(d));
    const auto cargo = read_cargo_items(d);
    ASSERT_EQ(cargo.size(), 3u);
    EXPECT_EQ(cargo[0], (CargoEntry{"Grain", 0, 10, false, 1}));
    EXPECT_EQ(cargo[1], (CargoEntry{"Brilliance", 36, 5, true, 7}));
    EXPECT_EQ(cargo[2], (CargoEntry{"Mission Cargo", 49, 1, false, -1}));
    EXPECT_TRUE(read_has_jump_drive(d));
    EXPECT_EQ(read_jump_drive_fuel(d), std::optional<std::int16_t>(4));
    EXPECT_EQ(read_jump_drive_damage_pct(d), std::optional<std::uint16_t>(33));
    EXPECT_EQ(read_turret_mask(d), std::optional<std::uint8_t>(5));
    EXPECT_EQ(read_repair_droid_tier(d), RepairDroidTier::advanced);
    EXPECT_TRUE(read_has_gun_cooler(d));
    EXPECT_FALSE(read_has_shield_regenerator(d));
    EXPECT_FALSE(read_has_speed_enhancer(d));
    EXPECT_TRUE(read_has_thrust_enhancer(d));
    EXPECT_TRUE(read_has_afterburner(d));
    EXPECT_EQ(read_ecm_level(d), std::optional<std::uint8_t>(2));
    EXPECT_EQ(read_owned_quadrant_maps(d), std::optional<std::uint8_t>(0x0B));
    EXPECT_TRUE(find_weap_form(d));
    EXPECT_TRUE(find_crgo_form(d));
    EXPECT_TRUE(has_fite_chunk(d, "CTRL"));
    EXPECT_FALSE(has_fite_chunk(d, "JDRV"));  // a form, not a plain chunk
}

TEST(SaveShip, ScannerIds) {
    const struct {
        std::uint8_t id;
        std::optional<Scanner> scanner;
    } kCases[] = {
        {60, Scanner{ScannerType::divu, 1}}, {64, Scanner{ScannerType::hunter, 2}},
        {66, Scanner{ScannerType::b_and_s, 1}}, {59, std::nullopt}, {69, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(int{c.id});
        // A later INFO in the same form is never consulted.
        const Bytes d = padded(fite_with({iff_form("TRGT", {iff_chunk("INFO", info9(c.id)), iff_chunk("INFO", info9(61))})}));
        EXPECT_EQ(read_scanner(d), c.scanner);
    }
}

TEST(SaveShip, ShieldTiers) {
    const struct {
        std::uint8_t code;
        std::optional<std::uint8_t> tier;
    } kCases[] = {{90, 1}, {94, 5}, {95, std::nullopt}, {100, std::nullopt}, {101, 6}, {102, 7}, {89, std::nullopt}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(int{c.code});
        const Bytes d = padded(fite_with({iff_form("SHLD", {iff_chunk("INFO", info9(c.code))})}));
        EXPECT_EQ(read_shield_tier(d), c.tier);
    }
}

TEST(SaveShip, ArmourOf15BytesGivesTypeButNoFacings) {
    Bytes armr = words({3000, 1, 2, 3, 4, 5, 6, 7});
    armr.pop_back();
    const Bytes d = padded(fite_with({iff_form("SHLD", {iff_chunk("ARMR", armr)})}));
    EXPECT_EQ(read_armor_type(d), ArmorType::duraplate);
    EXPECT_FALSE(read_armor_facings(d));
    const Bytes odd = padded(fite_with({iff_form("SHLD", {iff_chunk("ARMR", words({251}))})}));
    EXPECT_FALSE(read_armor_type(odd));
}

TEST(SaveShip, OnlyTheFirstShieldFormIsRead) {
    const Bytes d = padded(fite_with({iff_form("SHLD", {iff_chunk("INFO", info9(90))}),
                                      iff_form("SHLD", {iff_chunk("ARMR", words({250, 0, 0, 0, 0, 0, 0, 0}))})}));
    EXPECT_FALSE(read_armor_type(d));
    EXPECT_EQ(read_shield_tier(d), std::optional<std::uint8_t>(1));
}

TEST(SaveShip, EcmDroidAndTurretValues) {
    for (std::uint8_t ecm : {0, 100, 30}) {
        SCOPED_TRACE(int{ecm});
        EXPECT_FALSE(read_ecm_level(padded(fite_with({iff_chunk("ECMS", Bytes{ecm})}))));
    }
    EXPECT_EQ(read_ecm_level(padded(fite_with({iff_chunk("ECMS", Bytes{75})}))), std::optional<std::uint8_t>(3));
    EXPECT_FALSE(read_repair_droid_tier(padded(fite_with({iff_chunk("REPR", words({300, 0}))}))));
    EXPECT_EQ(read_repair_droid_tier(padded(fite_with({iff_chunk("REPR", words({400, 0}))}))),
              RepairDroidTier::repair_droid);
    EXPECT_EQ(read_turret_mask(padded(fite_with({iff_chunk("TRRT", Bytes{0, 3, 7})}))), std::optional<std::uint8_t>(4));
    EXPECT_EQ(read_turret_mask(padded(fite_with({iff_chunk("TRRT", Bytes{9})}))), std::optional<std::uint8_t>(0));
    EXPECT_FALSE(read_turret_mask(padded(fite_with({}))));
}

TEST(SaveShip, WeaponRecordCounts) {
    const Bytes d = padded(fite_with({iff_form("WEAP", {iff_chunk("GUNS", Bytes(10, 1)), iff_chunk("LNCH", Bytes(3, 1)),
                                                        iff_chunk("MISL", Bytes(7, 2))})}));
    EXPECT_EQ(read_gun_mounts(d).size(), 2u);
    EXPECT_TRUE(read_launcher_mounts(d).empty());
    const auto missiles = read_missile_ammo(d);
    ASSERT_EQ(missiles.size(), 2u);
    EXPECT_EQ(missiles[1], (MissileAmmo{2, 0x0202}));
}

TEST(SaveShip, CargoChunksOfEverySize) {
    ByteWriter data;
    data.u8(4).u16_le(7).u8(0).u8(50).u16_le(1).u8(0).u8(45).u16_le(2).u8(0).u8(1);  // trailing byte
    ByteWriter second;
    second.u8(9).u16_le(3).u8(2);
    const Bytes d = padded(fite_with({iff_form(
        "CRGO", {iff_chunk("CRGI", ByteWriter().u32_le(5).u16_le(80).take()), iff_chunk("DATA", data.take()),
                 iff_chunk("DATA", second.take())})}));
    EXPECT_EQ(read_credits(d), std::optional<Credits>(5));
    EXPECT_EQ(read_cargo_capacity(d), std::optional<std::uint16_t>(80));
    EXPECT_FALSE(read_has_secret_compartment(d));
    const auto cargo = read_cargo_items(d);
    ASSERT_EQ(cargo.size(), 3u);
    EXPECT_EQ(cargo[0].type, 4);
    EXPECT_EQ(cargo[1], (CargoEntry{"Alien Artifact", 45, 2, false, 0}));
    EXPECT_EQ(cargo[2], (CargoEntry{"Food Dispensers", 9, 3, true, 3}));
}

TEST(SaveShip, EnergyRecordsAndEngineLevel) {
    // 15 bytes: records (1,2), (4,1), (5,1) and a stray byte.
    const Bytes info = fixtures::concat({Bytes(8, 0), Bytes{1, 2, 4, 1, 5, 1, 9}});
    const Bytes d = padded(fite_with({iff_form("ENER", {iff_chunk("INFO", info)})}));
    EXPECT_TRUE(read_energy_components(d).empty());
    EXPECT_EQ(read_engine_level(d), std::optional<std::uint8_t>(1));
    EXPECT_TRUE(read_energy_item_damage(d).empty());  // no DAMG
    const Bytes short_info = padded(fite_with({iff_form("ENER", {iff_chunk("INFO", Bytes(6, 0))})}));
    EXPECT_FALSE(read_engine_level(short_info));
}

TEST(SaveShip, EnergyDamageLayouts) {
    const Bytes info = fixtures::concat({Bytes(8, 0), Bytes{1, 2, 6, 1}});
    const struct {
        const char* name;
        std::size_t values;
        std::vector<std::uint16_t> expected;
    } kCases[] = {
        {"one per component", 3, {0, 1, 2}},
        {"seven per record", 14, {0, 1, 7}},
        {"neither", 5, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ByteWriter damg;
        for (std::uint16_t v = 0; v < c.values; ++v) damg.u16_le(v);
        const Bytes d = padded(fite_with({iff_form("ENER", {iff_chunk("INFO", info), iff_chunk("DAMG", damg.take())})}));
        EXPECT_EQ(read_energy_item_damage(d), c.expected);
    }
}

TEST(SaveShip, RecordWithoutCargoFormStillReadsTheRest) {
    const Bytes d = padded(fite_with({iff_form("WEAP", {iff_chunk("GUNS", Bytes{1, 1, 0, 0})}), iff_chunk("AFTB", Bytes{})}));
    EXPECT_FALSE(read_credits(d));
    EXPECT_TRUE(read_cargo_items(d).empty());
    EXPECT_FALSE(read_cargo_capacity(d));
    EXPECT_FALSE(read_has_secret_compartment(d));
    EXPECT_EQ(read_gun_mounts(d).size(), 1u);
    EXPECT_TRUE(read_has_afterburner(d));
}

TEST(SaveShip, FieldsMatchTheSingleReaders) {
    fixtures::ShipSpec s;
    s.guns = {{1, 1, 0}};
    s.scanner = 62;
    s.shield_generator = 101;
    s.jump_drive = fixtures::SaveJumpDrive{};
    s.ecm = 25;
    s.cargo = {{3, 4, 0}};
    const Bytes d = padded(s);
    SaveEntry e;
    e.has_afterburner = true;  // overwritten
    e.guns = {{9, 9, 9}, {9, 9, 9}};
    read_ship_record_fields(d, e);
    EXPECT_EQ(e.guns, read_gun_mounts(d));
    EXPECT_EQ(e.scanner, read_scanner(d));
    EXPECT_EQ(e.shield_tier, std::optional<std::uint8_t>(6));
    EXPECT_EQ(e.armor_type, ArmorType::plasteel);
    EXPECT_EQ(e.jump_drive_fuel, std::optional<std::int16_t>(6));
    EXPECT_TRUE(e.has_jump_drive);
    EXPECT_FALSE(e.has_afterburner);
    EXPECT_EQ(e.ecm_level, std::optional<std::uint8_t>(1));
    EXPECT_EQ(e.cargo, read_cargo_items(d));
    EXPECT_EQ(e.energy_item_damage, read_energy_item_damage(d));

    // Without a record every ship field is emptied.
    read_ship_record_fields(Bytes(400, 0), e);
    EXPECT_TRUE(e.guns.empty());
    EXPECT_FALSE(e.scanner);
    EXPECT_FALSE(e.has_jump_drive);
    EXPECT_TRUE(e.cargo.empty());
}

TEST(SaveShip, RecordCutShortIsReadAsFarAsItGoes) {
    fixtures::ShipSpec s;
    s.guns = {{1, 1, 0}, {2, 2, 0}};
    s.credits = 42;
    const Bytes whole = padded(s);
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        const Bytes d = fixtures::truncated(whole, cut);
        SaveEntry e;
        read_ship_record_fields(d, e);  // never reads past the end
        if (cut == whole.size()) {
            EXPECT_EQ(e.credits, std::optional<Credits>(42));
            EXPECT_EQ(e.guns.size(), 2u);
        }
    }
}

}  // namespace
}  // namespace voidhaul::savegame
