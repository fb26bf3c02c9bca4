#include "screens/combat/hull_contacts.h"

#include "game/sim_log_recorder.h"
#include "support/combat_sounds.h"
#include "support/combat_world.h"
#include "support/fake_mixer.h"
#include "support/rand_mode.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

using test::CombatWorld;

struct Contacts {
    CombatWorld w;
    test::CombatSounds sounds;
    EjectedPilotAssets pilots;
    CargoCanisterAssets canisters;
    sim::PlayerFactionState factions;
    ExplosionEffectState explosions;
    DebrisEffectState debris;

    Contacts() { explosions.medium.reference_size_px = 20; }

    void resolve(bool classic_grid = false, AsteroidFieldState* field = nullptr) {
        resolve_hull_contacts(w.world, w.assets, pilots, canisters, sounds.sfx(), w.target, factions, explosions,
                              debris, 1'000'000'000, 0.0515f, nullptr, field, classic_grid);
    }
};

TEST(HullContactPresentation, ThePlayerFeelsACollision) {
    test::RandModeGuard dos(false);
    test::FakeMixer mixer;
    test::SimLogRecorder log;
    Contacts c;
    c.w.add_player({0, 0, 0}, {0, 0, 400});
    sim::NpcShip& ship = c.w.add_ship({0, 0, 80}, {0, 0, -400});
    c.resolve();
    const auto damage = CombatWorld::matching(log.lines(), "player hit by collision with ship id=");
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_NE(damage[0].find("4 damage: "), std::string::npos);
    EXPECT_NE(damage[0].find("faction=Pirate facing="), std::string::npos);
    EXPECT_EQ(CombatWorld::matching(log.lines(), "combat: collision: player took").size(), 1u);
    EXPECT_EQ(c.w.hits, 1);
    EXPECT_LT(c.w.player_defence.armour[2], 500.0f);
    EXPECT_GT(c.w.flash.level, 0);
    EXPECT_EQ(mixer.count(c.sounds.hull), 1u);  // through the player hit presentation
    // The ship within 5000 of the player is heard and logged too.
    EXPECT_EQ(mixer.count(c.sounds.armour), 1u);
    EXPECT_EQ(CombatWorld::matching(log.lines(), "collision: Talon took").size(), 1u);
    EXPECT_LT(ship.defence.armour[3], 300.0f);  // struck from behind
}

TEST(HullContactPresentation, WhoCollidesAtAll) {
    struct Case {
        const char* name;
        float hull_size;
        bool exempt;
        bool with_player;
        bool classic_grid;
        bool ships_collide;
        bool player_collides;
    };
    const Case cases[] = {
        {"everyone", 40.0f, false, true, false, true, true},
        {"hull size 0 never collides", 0.0f, false, true, false, true, false},
        {"an exempt player", 40.0f, true, true, false, true, false},
        {"classic grid around the player", 40.0f, false, true, true, true, true},
        {"classic grid without a player resolves nothing", 40.0f, false, false, true, false, false},
        {"no player, no grid", 40.0f, false, false, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::RandModeGuard dos(false);
        test::FakeMixer mixer;
        test::SimLogRecorder log;
        Contacts c;
        c.w.target.hull_size = k.hull_size;
        c.w.exempt = k.exempt;
        if (k.with_player) c.w.add_player({0, 0, 0}, {0, 0, 400});
        // Two ships crashing into each other beside the player, one crashing into the player.
        sim::NpcShip& a = c.w.add_ship({300, 0, 0}, {0, 0, 400});
        sim::NpcShip& b = c.w.add_ship({300, 0, 80}, {0, 0, -400});
        c.w.add_ship({0, 0, 80}, {0, 0, -400});
        c.resolve(k.classic_grid);
        EXPECT_EQ(a.defence.armour[2] < 300.0f, k.ships_collide);
        EXPECT_EQ(b.defence.armour[3] < 300.0f, k.ships_collide);
        EXPECT_EQ(c.w.player_defence.armour[2] < 500.0f, k.player_collides);
        EXPECT_EQ(c.w.hits, k.player_collides ? 1 : 0);
        // NPC sounds and lines need a player to hear them.
        if (!k.with_player) {
            EXPECT_TRUE(mixer.played.empty());
            EXPECT_TRUE(CombatWorld::matching(log.lines(), "collision:").empty());
        }
    }
}

TEST(HullContactPresentation, NpcCollisionsFarFromThePlayerAreSilentAndUnlogged) {
    for (const float x : {4900.0f, 5000.0f, 8000.0f}) {
        SCOPED_TRACE(x);
        test::RandModeGuard dos(false);
        test::FakeMixer mixer;
        test::SimLogRecorder log;
        Contacts c;
        c.w.add_player({0, 0, 0});
        sim::NpcShip& a = c.w.add_ship({x, 0, -40}, {0, 0, 400});
        c.w.add_ship({x, 0, 40}, {0, 0, -400});
        c.resolve();
        EXPECT_LT(a.defence.armour[2], 300.0f);
        const bool near = x < 5000.0f;
        EXPECT_EQ(mixer.played.size(), near ? 2u : 0u);
        EXPECT_EQ(CombatWorld::matching(log.lines(), "collision: Talon took").size(), near ? 2u : 0u);
    }
}

TEST(HullContactPresentation, AShipWithoutArmourMaximaTakesNoHullDamage) {
    test::RandModeGuard dos(false);
    Contacts c;
    c.w.add_player({0, 0, 0});
    sim::NpcShip& a = c.w.add_ship({300, 0, -40}, {0, 0, 400});
    a.defence.armour_capacity.fill(0.0f);
    sim::NpcShip& b = c.w.add_ship({300, 0, 40}, {0, 0, -400});
    c.resolve();
    EXPECT_EQ(a.defence.armour[2], 300.0f);
    EXPECT_LT(b.defence.armour[3], 300.0f);
    EXPECT_NE(a.velocity.z, 400.0f);  // still pushed apart
}

TEST(HullContactPresentation, ADestroyedShipIsLoggedAndItsKillHandled) {
    test::RandModeGuard dos(false);
    test::SimLogRecorder log;
    Contacts c;
    c.w.add_player({0, 0, 0});
    sim::NpcShip& a = c.w.add_ship({300, 0, -40}, {0, 0, 2000}, 1.0f);
    c.w.add_ship({300, 0, 40}, {0, 0, -2000}, 1e6f);
    c.resolve();
    EXPECT_TRUE(a.destroyed);
    EXPECT_EQ(CombatWorld::matching(log.lines(), "destroyed: Talon at (300, 0, -40) | killed by collision").size(), 1u);
}

TEST(HullContactPresentation, APodBrokenByAShipGivesOnlyItsDestruction) {
    test::RandModeGuard dos(false);
    test::FakeMixer mixer;
    Contacts c;
    c.w.add_player({0, 0, 0});
    c.w.add_ship({300, 0, 0}, {0, 0, 3000}, 1e6f);
    auto pod = std::make_unique<sim::EjectedPilot>();
    pod->position = {300, 0, 70};
    pod->code = kCargoCodePilot;
    sim::EjectedPilot& added = c.w.world.add(std::move(pod));
    c.resolve();
    EXPECT_FALSE(added.alive);
    ASSERT_EQ(c.explosions.effects.size(), 1u);
    EXPECT_EQ(c.explosions.effects[0].kind, kExplosionSmall);
    std::size_t body_parts = 0;
    for (const DebrisEffect& e : c.debris.pieces) body_parts += e.kind >= 4 ? 1 : 0;
    EXPECT_EQ(body_parts, 2u);  // one pilot: one piece of each kind
    EXPECT_EQ(mixer.count(c.sounds.impact), 1u);
}

TEST(HullContactPresentation, ARockBrokenByTheCollisionBurstsOnce) {
    test::RandModeGuard dos(false);
    test::FakeMixer mixer;
    Contacts c;
    sim::GameObject& player = c.w.add_player({0, 0, 0}, {0, 0, 500});
    AsteroidFieldState field;
    field.bodies[0] = {60.0f, 30.0f, 7};
    AsteroidRock& rock = field.rocks[0];
    rock.active = true;
    rock.position = {0, 0, 90};
    rock.spawn_ns = 1'000'000'000;
    AsteroidRock& old = field.rocks[1];
    old.active = true;
    old.gone = 1;
    old.position = {0, 0, 95};
    old.spawn_ns = 1'000'000'000;
    c.resolve(false, &field);
    EXPECT_NE(rock.gone, 0);
    ASSERT_EQ(c.explosions.effects.size(), 1u);
    EXPECT_EQ(c.explosions.effects[0].kind, kExplosionMedium);
    EXPECT_EQ(c.explosions.effects[0].size_px, 20);
    EXPECT_EQ(c.explosions.effects[0].position, (sim::Vector3{0, 0, 90}));
    EXPECT_EQ(mixer.count(c.sounds.impact), 1u);
    EXPECT_LT(c.w.player_defence.armour[2], 500.0f);  // the rock's mass hit the player
    (void)player;
    // A second call does not burst the broken rock again.
    c.resolve(false, &field);
    EXPECT_EQ(c.explosions.effects.size(), 1u);
}

TEST(HullContactPresentation, ObjectsSpawnedByKillsJoinTheWorld) {
    test::RandModeGuard dos(false);
    Contacts c;
    c.pilots.appearance_index = 0;
    c.w.add_player({0, 0, 0});
    sim::NpcShip& a = c.w.add_ship({300, 0, -40}, {0, 0, 2000}, 1.0f);
    a.relation.marked = 1;
    a.cargo.push_back({kCargoCodePilot, 1, 0});
    c.w.add_ship({300, 0, 40}, {0, 0, -2000}, 1e6f);
    const std::size_t before = c.w.world.objects.size();
    c.resolve();
    ASSERT_TRUE(a.destroyed);
    ASSERT_GT(c.w.world.objects.size(), before);
    const sim::GameObject& spawned = *c.w.world.objects.back();
    EXPECT_EQ(spawned.kind, sim::ObjectKind::kEjectedPilot);
    EXPECT_EQ(spawned.id, c.w.world.last_id);
}

}  // namespace
}  // namespace voidhaul::screens
