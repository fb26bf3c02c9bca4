#include "game/npc/ship_building.h"

#include <gtest/gtest.h>

#include "game/npc/system_encounters.h"
#include "sim/sim_test_support.h"
#include "sim/world/flight_world.h"

namespace voidhaul::game {
namespace {

using sim::testing::DosRandMode;

NpcHullSet one_hull_set() {
    NpcHullSet set;
    NpcHullStats h;
    h.ship_class = "TALPIR";
    h.type_key = "PIRTYPE";
    h.radius = 30.0f;
    h.armour.fill(50.0f);
    h.armour_capacity.fill(60.0f);
    h.flight = npc_flight_model("TALPIR");
    h.energy_capacity = 300.0f;
    h.energy_recharge = 12.0f;
    h.cargo.randomize = true;
    h.cargo.rows = {{7, 10, 20, false}, {9, 1, 1, true}};
    h.launcher_mounts = {{50, 1, 0}, {50, 2, 0}};
    h.missile_ammo = {{2, 6}};
    set.hulls.push_back(h);
    return set;
}

TEST(NpcShipBuilding, PilotTemplateNames) {
    struct Case {
        const char* name;
        sim::Faction faction;
        sim::AiPilotMorale morale;
        sim::AiPilotSkill skill;
    };
    for (const Case& c : {Case{"PIR_ASF", sim::kFactionPirate, 2, 2}, Case{"mer_xdp", sim::kFactionMerchant, 0, 0},
                          Case{"PIR", sim::kFactionUnknown, 1, 1}, Case{"XYZ_ADF", sim::kFactionUnknown, 1, 1},
                          Case{"BOU_AAA", sim::kFactionBountyHunter, 1, 1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(faction_for_pilot_template(c.name), c.faction);
        EXPECT_EQ(morale_for_pilot_template(c.name), c.morale);
        EXPECT_EQ(skill_for_pilot_template(c.name), c.skill);
    }
}

TEST(NpcShipBuilding, StandingsGiveTheRelation) {
    DosRandMode mode(false);
    const NpcHullSet set = one_hull_set();
    sim::PlayerFactionState standings;
    standings.counters[static_cast<std::size_t>(sim::faction_matrix_index(sim::kFactionPirate))] = -30;
    sim::Rng rng(1);
    auto pirate = build_npc_ship(set, 0, 3, sim::kFactionPirate, 1, 1, {}, nullptr, "PIR_A", &standings, rng);
    EXPECT_EQ(pirate->relation.attitude, -30);
    EXPECT_EQ(pirate->relation.tier, 1);
    EXPECT_EQ(pirate->per_player_relation, 0);
    auto unknown = build_npc_ship(set, 0, 3, sim::kFactionUnknown, 1, 1, {}, nullptr, "", &standings, rng);
    EXPECT_EQ(unknown->relation.attitude, 0);
    EXPECT_EQ(unknown->relation.tier, 2);
    auto shared = build_npc_ship(set, 0, 3, sim::kFactionPirate, 1, 1, {}, nullptr, "", nullptr, rng);
    EXPECT_EQ(shared->per_player_relation, 1);
    // The hull's figures and the new pilot's state.
    EXPECT_EQ(pirate->spawn_sphere, 3);
    EXPECT_EQ(pirate->armour_memo, -1.0f);
    EXPECT_EQ(pirate->ai.opcode, 4);
    EXPECT_EQ(pirate->ai.reselect, 1);
    EXPECT_FLOAT_EQ(pirate->energy, 300.0f);
    EXPECT_FLOAT_EQ(pirate->undamaged_flight.max_speed, 400.0f);
    EXPECT_EQ(pirate->damage_model, 1);
    EXPECT_FLOAT_EQ(pirate->equipment.maxima.value[3], 400.0f);
    ASSERT_EQ(pirate->cargo.size(), 2u);
    EXPECT_GE(pirate->cargo[0].amount, 10);
    EXPECT_LE(pirate->cargo[0].amount, 20);
    EXPECT_EQ(pirate->cargo[1].amount, 1);
    EXPECT_EQ(pirate->cargo[1].flag, 1);
}

TEST(NpcShipBuilding, KillTotalsRaiseTheSkill) {
    const aids::AttitudeSkillThresholds t;
    struct Case {
        sim::AiPilotSkill skill;
        std::uint16_t kills;
        sim::AiPilotSkill want;
    };
    for (const Case& c : {Case{0, 50, 0}, Case{0, 51, 1}, Case{0, 151, 2}, Case{1, 100, 1}, Case{1, 101, 2},
                          Case{2, 0, 2}, Case{0, 40000, 0}}) {
        SCOPED_TRACE(c.kills);
        EXPECT_EQ(attitude_skill_for_kill_total(c.skill, c.kills, t), c.want);
    }
    sim::PlayerFactionState s;
    for (std::size_t i = 9; i < 18; ++i) s.counters[i] = 10000;
    EXPECT_EQ(attitude_kill_total(s), static_cast<std::uint16_t>(90000));
}

TEST(NpcShipBuilding, ProfileSkillReactionAndTuning) {
    DosRandMode mode(false);
    NpcHullSet set = one_hull_set();
    aids::Profile p;
    p.present = true;
    p.skill = 0;
    p.morale = 2;
    p.info_factor = 512;
    p.has_constants = true;
    p.constants = {700, 1200, 30, 50, 0, 0};
    p.maneuvers = {{1, 2, {3, 4, 5}}};
    set.pilot_profiles.emplace_back("PIR_ASF", p);
    EXPECT_EQ(find_pilot_profile(set, "pir_asf"), &set.pilot_profiles[0].second);
    EXPECT_EQ(find_pilot_profile(set, ""), nullptr);
    sim::PlayerFactionState standings;
    standings.counters[9] = 51;
    sim::Rng rng(3);
    auto ship = build_npc_ship(set, 0, 0, sim::kFactionPirate, 1, 1, {}, &p, "PIR_ASF", &standings, rng);
    EXPECT_EQ(ship->skill, 1);
    EXPECT_EQ(ship->morale, 2);
    EXPECT_FLOAT_EQ(ship->reaction_time, 2.0f);
    EXPECT_GT(ship->ai.target_timer, 0.0f);
    EXPECT_LE(ship->ai.target_timer, 2.0f);
    EXPECT_FLOAT_EQ(ship->pursuer_range, 1200.0f);
    EXPECT_FLOAT_EQ(ship->scatter_angle, 50.0f);
    EXPECT_EQ(ship->maneuvers.size(), 1u);
}

TEST(NpcShipBuilding, LauncherAmmunition) {
    sim::AiPilotState ai;
    // Two launchers of one family and one row: the first is loaded.
    auto handed = assign_npc_launcher_ammo({{50, 1, 0}, {50, 2, 0}}, {{2, 6}}, ai);
    EXPECT_EQ(handed, (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(ai.mount_rounds[0], 6);
    EXPECT_EQ(ai.mount_rounds[1], 0);
    // A ninth launcher never gets a row.
    sim::AiPilotState nine;
    std::vector<savegame::LauncherMount> launchers(9, {50, 0, 0});
    std::vector<savegame::MissileAmmo> rows(9, {3, 1});
    handed = assign_npc_launcher_ammo(launchers, rows, nine);
    EXPECT_EQ(handed[8], 0);
    EXPECT_EQ(nine.mount_rounds[7], 1);
}

TEST(NpcShipBuilding, SpawnPushOnTheSameCentre) {
    sim::World world;
    auto first = std::make_unique<sim::NpcShip>();
    first->radius = 40.0f;
    first->position = {10, 20, 30};
    world.add(std::move(first));
    sim::NpcShip ship;
    ship.radius = 25.0f;
    ship.position = {10, 20, 30};
    EXPECT_TRUE(clear_spawn_overlap(world, ship));
    EXPECT_FLOAT_EQ(ship.position.y, 20.0f + 66.0f);
    EXPECT_EQ(ship.home, ship.position);
    EXPECT_FALSE(clear_spawn_overlap(world, ship));
}

TEST(NpcShipBuilding, EquipmentWearFromCatalogues) {
    NpcHullStats h;
    h.gun_mounts = {{8, 1, 0}, {3, 9, 0}};
    h.gun_hardpoints = {{1, 0, 0, 0, 2, 0, false, 0, 0}};
    h.launcher_mounts = {{50, 4, 0}};
    std::vector<guns::GunType> gun_list(12);
    gun_list[3].wear_limit = 70;
    gun_list[11].wear_limit = 90;
    std::vector<guns::LauncherType> launchers(2);
    launchers[0].id = 50;
    launchers[0].wear_limit = 5;
    launchers[1].id = 50;
    launchers[1].wear_limit = 9;
    NpcMountCatalogs cats{&gun_list, &launchers, true};
    const sim::EquipmentCondition e = npc_equipment_condition(h, cats);
    ASSERT_EQ(e.gun_wear.size(), 2u);
    EXPECT_EQ(e.gun_wear[0].component, 2);
    EXPECT_EQ(e.gun_wear[0].limit, 90);  // type 8 counts as 11 in the expansion
    EXPECT_FALSE(e.gun_wear[0].exempt);
    EXPECT_EQ(e.gun_wear[1].component, -1);
    EXPECT_EQ(e.launcher_wear[0].limit, 9);  // the last matching entry
    cats.expansion = false;
    EXPECT_TRUE(npc_equipment_condition(h, cats).gun_wear[0].exempt);
}

}  // namespace
}  // namespace voidhaul::game
