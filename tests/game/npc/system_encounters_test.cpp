#include "game/npc/system_encounters.h"

#include <gtest/gtest.h>

#include "sim/sim_test_support.h"
#include "sim/world/flight_world.h"

namespace voidhaul::game {
namespace {

using sim::testing::DosRandMode;

sectors::WandRecord wand(std::string type, std::string ship_class, std::uint8_t threshold = 100,
                         std::uint8_t squad = 1, std::uint8_t sphere = 0) {
    sectors::WandRecord w;
    w.variant = std::move(type);
    w.ship_class = std::move(ship_class);
    w.threshold = threshold;
    w.formation = squad;
    w.sphere = sphere;
    return w;
}

NpcHullSet hull_of(const char* ship_class, const char* key) {
    NpcHullSet set;
    NpcHullStats h;
    h.ship_class = ship_class;
    h.type_key = key;
    h.radius = 20.0f;
    set.hulls.push_back(h);
    return set;
}

TEST(SystemEncounters, OneDrawPerSphereAndKind) {
    DosRandMode mode(false);
    sectors::System system;
    system.wanders = {wand("A", "TALPIR", 100), wand("B", "TALPIR", 100), wand("C", "DEMON", 100, 1, 2)};
    system.wanders[1].skip = 1;
    sim::Rng rng(9);
    const sim::Rng fresh = rng;
    const std::vector<std::size_t> rolled = roll_system_encounters(system, rng);
    EXPECT_EQ(sim::testing::draws_between(rng, fresh), 2);
    EXPECT_EQ(rolled, (std::vector<std::size_t>{0, 2}));
}

TEST(SystemEncounters, SquadSizeZeroSpawnsOneInSlotZero) {
    DosRandMode mode(false);
    sectors::System system;
    system.wanders = {wand("PIRTYPE", "TALPIR", 100, 0)};
    system.wanders[0].x = 100;
    sectors::TeamFormation formations;
    formations.teams = {{{5, 6, 7}, {50, 60, 70}}};
    const NpcHullSet set = hull_of("TALPIR", "PIRTYPE");
    sim::World world;
    sim::Rng rng(2);
    spawn_system_encounters(world, system, set, formations, nullptr, rng);
    ASSERT_EQ(world.objects.size(), 1u);
    const sim::NpcShip* ship = sim::as_npc(world.objects[0].get());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->id, 1u);
    EXPECT_EQ(ship->position, (sim::Vector3{105, 6, 7}));
    EXPECT_EQ(ship->home, ship->position);
    EXPECT_FLOAT_EQ(ship->velocity.z, -250.0f);
    EXPECT_NEAR(ship->velocity.x, -2.1855695e-05f, 1e-10f);
    EXPECT_EQ(ship->wanderer, 1);
    EXPECT_EQ(ship->faction, sim::kFactionUnknown);
}

TEST(SystemEncounters, MissingHullStopsOnlyItsSquad) {
    DosRandMode mode(false);
    sectors::System system;
    system.wanders = {wand("GONE", "DEMON", 100, 4), wand("PIRTYPE", "TALPIR", 100, 2, 1)};
    system.wanders[1].ship_flag = 1;
    system.wanders[1].comm_text = "raiders";
    system.wanders[1].comm_extra = "The Raiders";
    sectors::TeamFormation formations;
    formations.teams = {{{0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}};
    const NpcHullSet set = hull_of("TALPIR", "PIRTYPE");
    sim::World world;
    sim::Rng rng(2);
    sim::testing::SimLogCapture log(2);
    spawn_system_encounters(world, system, set, formations, nullptr, rng);
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(world.objects.size(), 2u);
    const sim::NpcShip* a = sim::as_npc(world.objects[0].get());
    const sim::NpcShip* b = sim::as_npc(world.objects[1].get());
    EXPECT_EQ(a->strike_player, 1);
    EXPECT_EQ(a->mod_faction_name, "The Raiders");
    // The second member was pushed clear of the first.
    EXPECT_GE(sim::distance(a->position, b->position), 40.0f);
}

TEST(SystemEncounters, ShipTypesUpperCasedOnce) {
    sectors::System a;
    a.wanders = {wand("draytype", "talmil"), wand("TARSTYPE", ""), wand("DrayType", "TalMil")};
    sectors::System b;
    b.wanders = {wand("DRAYTYPE", "PIRATE"), wand("tarstype", "")};
    using Types = std::vector<ship_mods::StockShipType>;
    EXPECT_EQ(encounter_ship_types({a, sectors::System{}, b}),
              (Types{{"DRAYTYPE", "TALMIL"}, {"DRAYTYPE", "PIRATE"}}));
    EXPECT_TRUE(encounter_ship_types({}).empty());
}

}  // namespace
}  // namespace voidhaul::game
