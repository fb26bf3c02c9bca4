#include "game/session/player_session.h"

#include "fixtures/mission_writer.h"
#include "fixtures/save_builder.h"
#include "formats/saves/savegame_entry.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

using Slot = ShipLoadout::TurretSlot;

savegame::SaveEntry entry_with(auto change) {
    savegame::SaveEntry e;
    change(e);
    return e;
}

TEST(LoadFromSave, IdsNamesAndPilotRecord) {
    const savegame::SaveEntry e = entry_with([](savegame::SaveEntry& e) {
        e.bytes = {1, 2, 3};
        e.pilot_name = "Kel";
        e.callsign = "Wren";
        e.base_code = 0x1234;
        e.hull = savegame::HullClass::zadave;
        e.drone_ambush_off = true;
        e.merchants_guild = true;
        e.rumour_brushed_off = true;
        e.mission_flags = {0, 1, 0};
        e.missions_to_date = 4;
        e.kills_to_date = 0xFFFFFFF0u;
        e.credits = 900u;
        e.owned_quadrant_maps = 3;
        e.plot_mission = savegame::PlotMission{"PLOT2", 1};
    });
    PlayerSession s;
    s.next_ship_id = 7;
    s.pilot_name = "old";
    s.parked_ships.resize(2);
    load_from_save(s, e);
    EXPECT_EQ(s.flown_ship.id, 1);
    EXPECT_EQ(s.template_ship_id, 1);
    EXPECT_EQ(s.next_ship_id, 2);
    EXPECT_TRUE(s.parked_ships.empty());
    EXPECT_EQ(s.save_template, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(s.pilot_name, "Kel");
    EXPECT_EQ(s.callsign, "Wren");
    EXPECT_EQ(s.base, 0x34);
    EXPECT_EQ(s.flown_ship.hull, savegame::HullClass::zadave);
    EXPECT_EQ(s.pilot_record_flag, 1);
    EXPECT_FALSE(s.mercenaries_guild);
    EXPECT_TRUE(s.merchants_guild);
    EXPECT_EQ(s.rumour_brushed_off, 1);
    EXPECT_EQ(s.mission_flags, (std::vector<std::uint8_t>{0, 1, 0}));
    EXPECT_EQ(s.missions_to_date, 4);
    EXPECT_EQ(s.kills_to_date, std::numeric_limits<std::int32_t>::max());  // saturated, not negative
    EXPECT_EQ(s.credits, 900u);
    EXPECT_EQ(s.quadrant_maps, 3);
    EXPECT_EQ(s.plot_mission, (savegame::PlotMission{"PLOT2", 1}));
    EXPECT_FALSE(s.route_waypoints_left);
}

TEST(LoadFromSave, MissingRecordsLeaveTheDefaults) {
    PlayerSession s;
    load_from_save(s, savegame::SaveEntry{});
    EXPECT_EQ(s.faction_standing, kDefaultFactionStanding);
    EXPECT_EQ(s.faction_kills, (std::array<std::int16_t, 9>{}));
    ASSERT_EQ(s.kill_rows.size(), 7u);
    const struct {
        const char* name;
        std::int16_t standing;
        bool hostile;
    } kRows[] = {{"Merchant", 0, false}, {"Hunter", 0, false}, {"Coalition", 0, false}, {"Vorrakin", -50, true},
                 {"Militia", 0, false},  {"Pirate", -50, true}, {"Purist", -128, true}};
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(kRows[i].name);
        EXPECT_EQ(s.kill_rows[i].name, kRows[i].name);
        EXPECT_EQ(s.kill_rows[i].kills, 0);
        EXPECT_EQ(s.kill_rows[i].standing, kRows[i].standing);
        EXPECT_EQ(s.kill_rows[i].negative_standing, kRows[i].hostile);
    }
    const ShipLoadout& ship = s.flown_ship;
    EXPECT_FALSE(s.credits || s.quadrant_maps || s.route_waypoints_left || s.plot_mission);
    EXPECT_EQ(ship.shield_tier, 0);
    EXPECT_EQ(ship.armor, -1);
    EXPECT_EQ(ship.repair_droid, -1);
    EXPECT_EQ(ship.ecm_tier, 0);
    EXPECT_EQ(ship.jump_fuel, 6);
    EXPECT_FALSE(ship.armor_current);
    EXPECT_TRUE(ship.turret_slots.empty());
    EXPECT_EQ(ship.ordnance, guns::OrdnanceHold{});
}

TEST(LoadFromSave, KillAndStandingArraysMakeTheRows) {
    const savegame::SaveEntry e = entry_with([](savegame::SaveEntry& e) {
        e.faction_kills = savegame::FactionValues{1, 2, 3, 4, 5, -6, 7, 8, 9};
        e.faction_reputation = savegame::FactionValues{10, -1, 0, 0, 0, 0, 0, 0, 5};
    });
    PlayerSession s;
    load_from_save(s, e);
    ASSERT_EQ(s.kill_rows.size(), 7u);
    EXPECT_EQ(s.kill_rows[1].kills, 2);
    EXPECT_TRUE(s.kill_rows[1].negative_standing);
    EXPECT_EQ(s.kill_rows[5].kills, -6);  // sign-extended
    EXPECT_EQ(s.kill_rows[6].name, "Purist");
    EXPECT_EQ(s.kill_rows[6].kills, 9);
    EXPECT_EQ(s.kill_rows[6].standing, 5);
}

TEST(LoadFromSave, ShipRecord) {
    const savegame::SaveEntry e = entry_with([](savegame::SaveEntry& e) {
        e.guns = {{5, 1, 10}};
        e.launchers = {{50, 2, 0}};
        e.scanner = savegame::Scanner{savegame::ScannerType::hunter, 2};
        e.engine_level = 3;
        e.energy_components = {{1, 2}};
        e.cargo_capacity = 150;
        e.has_secret_compartment = true;
        e.shield_tier = 4;
        e.has_afterburner = true;
        e.armor_type = savegame::ArmorType::duraplate;
        e.armor_facings = savegame::ArmorFacings{1, 0, 0, 0, 10, 20, 30, 40};
        e.shield_generator_damage_pct = 5;
        e.scanner_damage_pct = 6;
        e.mobility_damage = savegame::MobilityDamage{1, 2, 3, 4, 5, 6, 7, 8, 9};
        e.jump_drive_damage_pct = 7;
        e.energy_item_damage = {3, 0};
        e.has_jump_drive = true;
        e.jump_drive_fuel = 2;
        e.repair_droid_tier = savegame::RepairDroidTier::advanced;
        e.ecm_level = 2;
        e.has_gun_cooler = true;
        e.has_thrust_enhancer = true;
        e.cargo = {savegame::CargoEntry{}};
    });
    PlayerSession s;
    load_from_save(s, e);
    const ShipLoadout& ship = s.flown_ship;
    EXPECT_EQ(ship.guns, e.guns);
    EXPECT_EQ(ship.launchers, e.launchers);
    EXPECT_EQ(ship.scanner, e.scanner);
    EXPECT_EQ(ship.engine_level, 3);
    EXPECT_EQ(ship.generators, e.energy_components);
    EXPECT_EQ(ship.cargo_capacity, 150);
    EXPECT_TRUE(ship.secret_compartment);
    EXPECT_EQ(ship.shield_tier, 4);
    EXPECT_TRUE(ship.afterburner);
    EXPECT_EQ(ship.armor, 2);
    EXPECT_EQ(ship.armor_current, (std::array<float, 4>{10, 20, 30, 40}));
    EXPECT_EQ(ship.shield_generator_damage_pct, 5.0f);
    EXPECT_EQ(ship.scanner_damage_pct, 6.0f);
    EXPECT_EQ(ship.drive_damage_pct, (std::array<float, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ship.jump_drive_damage_pct, 7.0f);
    EXPECT_EQ(ship.generator_damage_pct, (std::vector<float>{3, 0}));
    EXPECT_TRUE(ship.jump_drive);
    EXPECT_EQ(ship.jump_fuel, 2);
    EXPECT_EQ(ship.repair_droid, 1);
    EXPECT_EQ(ship.ecm_tier, 2);
    EXPECT_TRUE(ship.gun_cooler && ship.thrust_enhancer);
    EXPECT_FALSE(ship.shield_regenerator || ship.speed_enhancer);
    EXPECT_EQ(s.cargo.size(), 1u);
}

TEST(LoadFromSave, ArmourFacingsNeedAFirstGroupValue) {
    const savegame::SaveEntry e = entry_with(
        [](savegame::SaveEntry& e) { e.armor_facings = savegame::ArmorFacings{0, 0, 0, 0, 10, 20, 30, 40}; });
    PlayerSession s;
    load_from_save(s, e);
    EXPECT_FALSE(s.flown_ship.armor_current);
}

TEST(LoadFromSave, TurretMaskGivesKindRecords) {
    const struct {
        const char* name;
        std::uint8_t mask;
        std::vector<Slot> slots;
    } kCases[] = {
        {"top only", 0b010, {{Slot::kKindRecord, 1, true, ""}}},
        {"all three", 0b111,
         {{Slot::kKindRecord, 0, true, ""}, {Slot::kKindRecord, 1, true, ""}, {Slot::kKindRecord, 2, true, ""}}},
        {"higher bits ignored", 0b11111000, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerSession s;
        load_from_save(s, entry_with([&](savegame::SaveEntry& e) { e.turret_mask = c.mask; }));
        EXPECT_EQ(s.flown_ship.turret_slots, c.slots);
    }
}

TEST(LoadFromSave, MissileRecordsAddUpPerSlot) {
    PlayerSession s;
    load_from_save(s, entry_with([](savegame::SaveEntry& e) {
                       e.missiles = {{2, 3}, {6, 50}, {2, 4}, {1, 1}, {3, 65535}, {3, 65535}, {0, 9}};
                   }));
    // Slots hold ids 1, 4, 2, 5, 3.
    EXPECT_EQ(s.flown_ship.ordnance.counts, (std::array<std::int32_t, 5>{1, 0, 7, 0, 131070}));
    EXPECT_TRUE(s.flown_ship.ordnance.mod_rounds.empty());
}

TEST(LoadFromSave, SideMissionsKeepTheirRecords) {
    mission::Mission first;
    first.jump = mission::JumpInfo{1, 2};
    mission::Mission second;
    PlayerSession s;
    load_from_save(s, entry_with([&](savegame::SaveEntry& e) {
                       e.missions = {first, second, second};
                       e.mission_blobs = {{"MISN01", {1, 2}}, {"MISN02", {3}}};
                   }));
    ASSERT_EQ(s.side_missions.size(), 3u);
    EXPECT_EQ(s.side_missions[0].mission, first);
    EXPECT_EQ(s.side_missions[0].save_name, "MISN01");
    EXPECT_EQ(s.side_missions[0].blob, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(s.side_missions[1].save_name, "MISN02");
    EXPECT_EQ(s.side_missions[1].blob, (std::vector<std::uint8_t>{3}));
    EXPECT_TRUE(s.side_missions[2].save_name.empty() && s.side_missions[2].blob.empty());
    for (const SideMission& side : s.side_missions) {
        EXPECT_TRUE(side.cargo_loaded);
        EXPECT_TRUE(side.mod_key.empty() && side.flight_systems.empty());
    }
}

// A save as the stock game writes it, read by the save reader and loaded.
TEST(LoadFromSave, StockSaveEndToEnd) {
    fixtures::SaveSpec spec;
    spec.hull_word = 2;
    spec.base_code = 17;
    spec.route_remaining = std::vector<std::array<std::uint8_t, 2>>{{7, 3}, {3, 7}};
    spec.route_original = std::vector<std::array<std::uint8_t, 2>>{{7, 3}, {3, 7}};
    spec.missions.push_back({"CARGO1", fixtures::write_mission({})});
    spec.missions.push_back({"CARGO2", fixtures::write_mission({})});
    spec.ship.guns = {{5, 1, 0}};
    spec.ship.missiles = {{2, 3}, {2, 4}, {6, 1}};
    spec.ship.turrets = {0x02};
    spec.ship.credits = 1234;
    const auto bytes = fixtures::build_save(spec);
    const auto entry = savegame::read_save_entry(bytes);
    ASSERT_TRUE(entry);
    PlayerSession s;
    load_from_save(s, *entry);
    EXPECT_EQ(s.flown_ship.id, 1);
    EXPECT_EQ(s.base, 17);
    EXPECT_EQ(s.flown_ship.hull, savegame::HullClass::dazivazaz);
    EXPECT_EQ(s.pilot_name, "Kel Marrow");
    EXPECT_EQ(s.save_template, bytes);
    EXPECT_EQ(s.credits, 1234u);
    EXPECT_EQ(s.flown_ship.ordnance.counts[2], 7);
    EXPECT_EQ(s.route_legs, (std::vector<mission::JumpInfo>{{7, 3}, {3, 7}}));
    ASSERT_EQ(s.side_missions.size(), 2u);
    EXPECT_EQ(s.side_missions[0].save_name, "CARGO1");
    EXPECT_EQ(s.side_missions[1].save_name, "CARGO2");
    EXPECT_FALSE(s.side_missions[0].blob.empty());
}

TEST(ResetToNewCharacter, EmptyShipRecordKeepsTheDefaults) {
    PlayerSession s;
    s.next_ship_id = 9;
    s.save_template = {1};
    s.credits = 5u;
    reset_to_new_character(s, {}, 12, "Ada", "Fox");
    EXPECT_EQ(s.flown_ship.id, 1);
    EXPECT_EQ(s.template_ship_id, 0);
    EXPECT_EQ(s.next_ship_id, 2);
    EXPECT_TRUE(s.save_template.empty());
    EXPECT_EQ(s.base, 12);
    EXPECT_EQ(s.pilot_name, "Ada");
    EXPECT_EQ(s.callsign, "Fox");
    EXPECT_FALSE(s.credits);
    EXPECT_EQ(s.kill_rows.size(), 7u);
    ShipLoadout expected;
    expected.id = 1;
    expected.hull = savegame::HullClass::dozeva;
    EXPECT_EQ(s.flown_ship, expected);
}

TEST(ResetToNewCharacter, FitsTheSeedShipRecordOnHullOne) {
    fixtures::ShipSpec spec;
    spec.guns = {{3, 1, 0}, {3, 2, 0}};
    spec.missiles = {{1, 2}};
    spec.credits = 2500;
    spec.shield_generator = 91;
    PlayerSession s;
    reset_to_new_character(s, fixtures::ship_record(spec), 4, "", "");
    EXPECT_EQ(s.flown_ship.hull, savegame::HullClass::dozeva);
    EXPECT_EQ(s.flown_ship.id, 1);
    EXPECT_EQ(s.flown_ship.guns.size(), 2u);
    EXPECT_EQ(s.flown_ship.ordnance.counts[0], 2);
    EXPECT_EQ(s.credits, 2500u);
    EXPECT_EQ(s.base, 4);
}

TEST(ConsumeRouteLeg, EitherDirectionFirstMatchOnly) {
    PlayerSession s;
    s.route_legs = {{7, 3}, {3, 7}};
    EXPECT_FALSE(consume_vorrakin_route_leg(s, {4, 5}));
    EXPECT_EQ(s.route_legs.size(), 2u);
    EXPECT_FALSE(s.route_waypoints_left);
    EXPECT_TRUE(consume_vorrakin_route_leg(s, {3, 7}));
    EXPECT_EQ(s.route_legs, (std::vector<mission::JumpInfo>{{3, 7}}));
    EXPECT_EQ(s.route_waypoints_left, 1u);
    EXPECT_TRUE(consume_vorrakin_route_leg(s, {3, 7}));
    EXPECT_TRUE(s.route_legs.empty());
    EXPECT_EQ(s.route_waypoints_left, 0u);
    s.route_waypoints_left = 5;
    EXPECT_FALSE(consume_vorrakin_route_leg(s, {3, 7}));
    EXPECT_EQ(s.route_waypoints_left, 5u);
}

}  // namespace
}  // namespace voidhaul::game
