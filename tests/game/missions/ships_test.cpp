#include "game/missions/ships.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/npc/hull_data.h"
#include "game/npc/ship_building.h"
#include "game/universe/base_hosts.h"
#include "sim/sim_test_support.h"
#include "sim/vector_math.h"

namespace voidhaul::game {
namespace {

using sim::testing::DosRandMode;

NpcHullStats hull(std::string ship_class, std::string type_key, bool station = false) {
    NpcHullStats h;
    h.ship_class = std::move(ship_class);
    h.type_key = std::move(type_key);
    h.radius = 30.0f;
    h.armour.fill(50.0f);
    h.armour_capacity.fill(60.0f);
    h.station = station;
    return h;
}

NpcHullSet mission_hull_set() {
    NpcHullSet set;
    set.hulls.push_back(hull("TALPIR", "PIRTYPE"));
    set.hulls.push_back(hull("TALPIR", "MERTYPE"));
    set.hulls.push_back(hull("GALLEON", "mod/carrier", true));
    return set;
}

MissionShipSpawn spawn_of(std::string hull_class, std::string variant, std::string pilot = "PIR_ASF") {
    MissionShipSpawn s;
    s.hull_class = std::move(hull_class);
    s.hull_variant = std::move(variant);
    s.pilot_template = std::move(pilot);
    s.position = {100.0f, -20.0f, 5000.0f};
    return s;
}

void expect_near(const sim::Vector3& got, const sim::Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST(MissionShips, HullFoundAndShipPlacedFacingItsHeading) {
    DosRandMode mode(false);
    const NpcHullSet set = mission_hull_set();
    struct Case {
        const char* hull_class;
        const char* variant;
        float heading;
        int hull;
        sim::Vector3 forward;
        sim::Vector3 right;
    };
    for (const Case& c : {Case{"TALPIR", "PIRTYPE", 0.0f, 0, {0, 0, 1}, {1, 0, 0}},
                          Case{"talpir", "mertype", 90.0f, 1, {1, 0, 0}, {0, 0, -1}},
                          Case{"TALPIR", "", 180.0f, 0, {0, 0, -1}, {-1, 0, 0}},
                          Case{"TALPIR", "MERTYPE", -90.0f, 1, {-1, 0, 0}, {0, 0, 1}}}) {
        SCOPED_TRACE(std::string(c.hull_class) + "/" + c.variant + " " + std::to_string(c.heading));
        MissionShipSpawn spawn = spawn_of(c.hull_class, c.variant);
        spawn.heading = c.heading;
        sim::Rng rng(7);
        std::unique_ptr<sim::NpcShip> ship = build_mission_ship(spawn, set, nullptr, rng);
        ASSERT_TRUE(ship);
        EXPECT_EQ(ship->hull_index, c.hull);
        EXPECT_EQ(ship->spawn_sphere, 0);
        EXPECT_EQ(ship->spawn_name, "PIR_ASF");
        expect_near(ship->orientation.row(2), c.forward);
        expect_near(ship->orientation.row(1), {0, 1, 0});
        expect_near(ship->orientation.row(0), c.right);
        EXPECT_EQ(ship->position, spawn.position);
        EXPECT_EQ(ship->home, spawn.position);
        expect_near(ship->velocity, c.forward * 250.0f);
        // The template name alone flies the ship: no profile in the set.
        EXPECT_EQ(ship->faction, sim::kFactionPirate);
        EXPECT_EQ(ship->morale, 2);
        EXPECT_EQ(ship->skill, 2);
    }
}

TEST(MissionShips, AHullTheSetLacksBuildsNothing) {
    const NpcHullSet set = mission_hull_set();
    for (const MissionShipSpawn& spawn : {spawn_of("TALPIR", "NOSUCH"), spawn_of("RAPIER", ""),
                                          spawn_of("", ""), spawn_of("RAPIER", "PIRTYPE")}) {
        SCOPED_TRACE(spawn.hull_class + "/" + spawn.hull_variant);
        sim::Rng rng(1);
        EXPECT_EQ(build_mission_ship(spawn, set, nullptr, rng), nullptr);
    }
    sim::Rng rng(1);
    EXPECT_EQ(build_mission_ship(spawn_of("TALPIR", ""), NpcHullSet{}, nullptr, rng), nullptr);
}

TEST(MissionShips, FactionFromThePilotProfileOrTheTemplate) {
    DosRandMode mode(false);
    struct Case {
        bool profile;
        std::uint8_t first;
        std::uint8_t second;
        const char* pilot;
        sim::Faction want;
    };
    for (const Case& c : {Case{false, 0, 0, "MER_XX", sim::kFactionMerchant},
                          Case{true, 0, 0, "MER_XX", sim::kFactionMerchant},  // first byte 0: the name
                          Case{true, 1, 0, "PIR_XX", sim::kFactionMerchant},
                          Case{true, 1, 1, "PIR_XX", sim::kFactionBountyHunter},
                          Case{true, 1, 2, "PIR_XX", sim::kFactionCoalition},
                          Case{true, 2, 3, "PIR_XX", sim::kFactionVorrakin},
                          Case{true, 1, 4, "COA_XX", sim::kFactionMilitia},
                          Case{true, 1, 5, "COA_XX", sim::kFactionPirate},
                          Case{true, 1, 6, "COA_XX", sim::kFactionQuennariDrone},
                          Case{true, 1, 7, "COA_XX", sim::kFactionQuennariScout},
                          Case{true, 1, 8, "COA_XX", sim::kFactionPurist},
                          Case{true, 1, 9, "COA_XX", sim::kFactionUnknown},
                          Case{true, 255, 200, "COA_XX", sim::kFactionUnknown},
                          Case{false, 0, 0, "ANON", sim::kFactionUnknown}}) {
        SCOPED_TRACE(std::string(c.pilot) + " " + std::to_string(c.first) + "," + std::to_string(c.second));
        NpcHullSet set = mission_hull_set();
        if (c.profile) {
            aids::Profile p;
            p.present = true;
            p.info_byte = c.first;
            p.skill = c.second;
            p.morale = 7;  // out of range: the template's morale stands
            set.pilot_profiles.emplace_back(c.pilot, p);
        }
        sim::Rng rng(2);
        std::unique_ptr<sim::NpcShip> ship = build_mission_ship(spawn_of("TALPIR", "PIRTYPE", c.pilot), set, nullptr, rng);
        ASSERT_TRUE(ship);
        EXPECT_EQ(ship->faction, c.want);
        EXPECT_EQ(ship->morale, morale_for_pilot_template(c.pilot));
    }
}

TEST(MissionShips, AStationHostIsBuiltOnTheHullSet) {
    DosRandMode mode(false);
    const NpcHullSet set = mission_hull_set();
    HostedBase base;
    base.hull = "Galleon";
    base.variant = "MOD/CARRIER";
    base.pilot = "PIR_SF";
    base.station = {1000.0f, 0.0f, -3000.0f};
    sim::Rng rng(5);
    std::unique_ptr<sim::NpcShip> host = build_host_ship(base, set, nullptr, rng);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->hull_index, 2);
    EXPECT_EQ(host->station, 1);
    EXPECT_EQ(host->position, base.station);
    EXPECT_EQ(host->velocity, sim::Vector3{});
    expect_near(host->orientation.row(2), {0, 0, -1});
    EXPECT_EQ(host->faction, sim::kFactionPirate);

    base.hull = "TALPIR";  // not a station
    base.variant = "PIRTYPE";
    EXPECT_EQ(build_host_ship(base, set, nullptr, rng), nullptr);
    base.hull = "NOSUCH";
    EXPECT_EQ(build_host_ship(base, set, nullptr, rng), nullptr);
}

}  // namespace
}  // namespace voidhaul::game
