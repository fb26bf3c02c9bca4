#include "sim/weapons/shot_contacts.h"

#include <gtest/gtest.h>

#include "sim/combat_scene.h"
#include "sim/world/flight_objects.h"

namespace voidhaul::sim {
namespace {

using testing::CombatScene;

ShotSource gun_source(std::uint32_t shooter, bool player = false) {
    ShotSource s;
    s.shooter_id = shooter;
    s.shooter_is_player = player ? 1 : 0;
    s.label = "gun hit";
    s.gun = 0;
    return s;
}

TEST(ShotContacts, UnarmouredShipsAreNeverFoundButMarkersAre) {
    CombatScene s;
    s.ship({0, 0, 100}, 0.0f);
    s.build_targets();
    ShotContact c = find_shot_contact(s.world, s.context, local_player_relations(), gun_source(0), {}, {0, 0, 4000},
                                      2.0f, 0.0515f, true);
    EXPECT_FALSE(c.found);
    std::uint8_t marker = 0;
    s.targets[0].marker = &marker;
    s.targets[0].marker_index = 3;
    c = find_shot_contact(s.world, s.context, local_player_relations(), gun_source(0), {}, {0, 0, 4000}, 2.0f, 0.0515f,
                          true);
    ASSERT_TRUE(c.found);
    apply_shot_contact(s.world, s.context, local_player_relations(), gun_source(0), c, 10.0f, 0, 4, -1, s.events,
                       s.on_kill);
    EXPECT_EQ(marker, 1);
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].marker_hit, 1);
    EXPECT_EQ(s.events[0].marker_index, 3);
}

TEST(ShotContacts, SubVolumesGiveTheFacingAndTheEarliestTargetWins) {
    CombatScene s;
    NpcShip& near = s.ship({0, 0, 150});
    s.ship({0, 0, 120}).radius = 0.0f;  // never hit
    const std::vector<SubVolume> boxes{{3, {-20, -20, -40}, {20, 20, 0}}, {2, {-20, -20, 0}, {20, 20, 40}}};
    s.build_targets();
    s.targets[0].sub_volumes = &boxes;
    const ShotContact c = find_shot_contact(s.world, s.context, local_player_relations(), gun_source(0), {},
                                            {0, 0, 4000}, 1.0f, 0.0515f, true);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.target, 0u);
    EXPECT_EQ(c.facing, 3u);  // the rear box is met first
    EXPECT_NEAR(c.time, (150.0f - 41.0f) / 4000.0f, 1e-5f);
    EXPECT_EQ(near.id, 1u);
}

TEST(ShotContacts, ASubmunitionNeverTouchesWhatItsParentStruck) {
    CombatScene s;
    const NpcShip& struck = s.ship({0, 0, 100});
    s.build_targets();
    ShotSource src = gun_source(0);
    src.ignore_object = struck.id;
    EXPECT_FALSE(find_shot_contact(s.world, s.context, local_player_relations(), src, {}, {0, 0, 4000}, 2.0f, 0.0515f,
                                   true)
                     .found);
}

TEST(ShotContacts, FriendlyFireProtection) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        testing::SimLogCapture capture(2);
        CombatScene s;
        const NpcShip& shooter = s.ship({0, 0, -100});
        s.ship({0, 0, 100});  // a fellow pirate
        s.build_targets();
        s.context.no_friendly_fire = on ? 1 : 0;
        const ShotContact c = find_shot_contact(s.world, s.context, local_player_relations(), gun_source(shooter.id),
                                                {}, {0, 0, 4000}, 2.0f, 0.0515f, true);
        EXPECT_EQ(c.found, on ? 0 : 1);
        ASSERT_EQ(testing::SimLogCapture::count("friendly"), 1);
        const std::string& line = testing::SimLogCapture::lines()[0].text;
        EXPECT_NE(line.find(on ? "SKIPPED" : "applied"), std::string::npos);
        EXPECT_NE(line.find(on ? "switch=1 (friendly)" : "switch=0 (switch off)"), std::string::npos);
    }
}

TEST(ShotContacts, APlayersHitsMarkTheShip) {
    CombatScene s;
    NpcShip& target = s.ship({0, 0, 100});
    s.build_targets();
    ShotContact c;
    c.found = 1;
    for (int i = 0; i < 9; ++i) {
        apply_shot_contact(s.world, s.context, local_player_relations(), gun_source(42, true), c, 1.0f, 0, 0, -1,
                           s.events, s.on_kill);
    }
    EXPECT_EQ(target.relation.player_hits, 6);
    EXPECT_EQ(target.relation.marked, 1);
    EXPECT_EQ(target.last_hit_player, 42u);
}

TEST(ShotContacts, LethalRoundsAndBaseHosts) {
    for (const bool host : {false, true}) {
        for (const bool lethal_bases : {false, true}) {
            SCOPED_TRACE(::testing::Message() << host << lethal_bases);
            CombatScene s;
            NpcShip& target = s.ship({0, 0, 100});
            target.base_host = host ? 1 : 0;
            s.build_targets();
            ShotSource src = gun_source(0);
            src.lethal_ships = 1;
            src.lethal_bases = lethal_bases ? 1 : 0;
            ShotContact c;
            c.found = 1;
            apply_shot_contact(s.world, s.context, local_player_relations(), src, c, 1.0f, 0, 0, -1, s.events,
                               s.on_kill);
            EXPECT_EQ(target.destroyed == 1, !host || lethal_bases);
        }
    }
}

TEST(ShotContacts, TheDroneTakesOnlyTheBoostedGun) {
    for (const std::int32_t gun : {0, 9, -1}) {
        SCOPED_TRACE(gun);
        CombatScene s;
        NpcShip& drone = s.ship({0, 0, 100}, 100.0f);
        drone.spawn_name = "QDRONE";
        s.build_targets();
        ShotSource src = gun_source(0);
        src.gun = gun;
        ShotContact c;
        c.found = 1;
        const Rng fresh = s.rng;
        apply_shot_contact(s.world, s.context, local_player_relations(), src, c, 50.0f, 0, 0, -1, s.events, s.on_kill);
        ASSERT_EQ(s.events.size(), 1u);
        EXPECT_EQ(s.events[0].damage, 50.0f);
        if (gun == 9) {
            EXPECT_LT(drone.defence.armour[0], 100.0f);
        } else {
            EXPECT_EQ(drone.defence.armour[0], 100.0f);
            EXPECT_EQ(testing::draws_between(s.rng, fresh), 0);
        }
    }
}

TEST(ShotContacts, AKillByAnNpcShip) {
    CombatScene s;
    NpcShip& killer = s.ship({0, 0, -500});
    NpcShip& victim = s.ship({0, 0, 100}, 10.0f);
    NpcShip& watcher = s.ship({0, 0, 900});
    s.world.registry.assign(watcher.ai.target, victim.id);
    s.world.registry.assign(killer.ai.target, victim.id);
    s.build_targets();
    ShotContact c;
    c.target = 1;
    c.found = 1;
    c.facing = 2;
    s.context.full_damage = 1;
    apply_shot_contact(s.world, s.context, local_player_relations(), gun_source(killer.id), c, 500.0f, 3, 8, -1,
                       s.events, s.on_kill);
    ASSERT_EQ(s.events.size(), 1u);
    const CombatEvent& e = s.events[0];
    EXPECT_EQ(e.killed, 1);
    EXPECT_EQ(e.target_id, victim.id);
    EXPECT_EQ(e.slot, 8);
    EXPECT_EQ(e.round_id, 3u);
    EXPECT_EQ(e.rolled_damage, 500.0f);
    EXPECT_EQ(e.target_position, victim.position);
    EXPECT_EQ(victim.alive, 0);
    EXPECT_EQ(victim.destroyed, 1);
    EXPECT_EQ(victim.destruction.active, 1);
    EXPECT_EQ(s.destroyed[1], 1);
    EXPECT_EQ(watcher.ai.target.id, 0u);
    EXPECT_EQ(killer.ai.target.id, 0u);
    ASSERT_EQ(s.killed.size(), 1u);
    EXPECT_EQ(s.killed[0], &victim);
    EXPECT_EQ(killer.comm.events & comms::kEventScoredKill, comms::kEventScoredKill);
    EXPECT_EQ(killer.ai.maneuver, kManeuverHitJink);
    EXPECT_EQ(killer.ai.opcode, kHitJinkOpcode);
    EXPECT_EQ(std::abs(killer.ai.jink_pitch), 256.0f);
    // A dead target is skipped from now on.
    EXPECT_FALSE(find_shot_contact(s.world, s.context, local_player_relations(), gun_source(0), {0, 0, 0},
                                   {0, 0, 4000}, 2.0f, 0.0515f, true)
                     .found);
}

TEST(ShotContacts, AnNpcShotOnAPlayerMarksTheShooter) {
    CombatScene s;
    NpcShip& shooter = s.ship({0, 0, -500});
    PlayerShip& player = s.world.add(std::make_unique<PlayerShip>());
    ShieldArmourState defence;
    defence.armour.fill(5.0f);
    defence.armour_capacity.fill(5.0f);
    s.build_targets();
    CombatTarget t;
    t.object = &player;
    t.defence = &defence;
    t.radius = 10.0f;
    t.is_player = 1;
    s.targets.push_back(t);
    s.context.targets = s.targets.data();
    s.context.target_count = s.targets.size();
    ShotContact c;
    c.target = s.targets.size() - 1;
    c.found = 1;
    s.context.full_damage = 1;
    apply_shot_contact(s.world, s.context, local_player_relations(), gun_source(shooter.id), c, 50.0f, 0, 0, -1,
                       s.events, s.on_kill);
    EXPECT_EQ(shooter.comm.hit_player, 1);
    EXPECT_EQ(shooter.comm.target, player.id);
    EXPECT_EQ(s.events.back().target_is_player, 1);
    EXPECT_EQ(player.destruction.active, 1);
}

}  // namespace
}  // namespace voidhaul::sim
