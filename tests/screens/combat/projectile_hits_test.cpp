#include "screens/combat/projectile_hits.h"

#include "game/sim_log_recorder.h"
#include "screens/combat/gun_presentation.h"
#include "screens/space/pod_destruction.h"
#include "support/combat_sounds.h"
#include "support/combat_world.h"
#include "support/fake_mixer.h"
#include "support/rand_mode.h"
#include "sim/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voidhaul::screens {
namespace {

using test::CombatWorld;

constexpr std::uint64_t kNow = 50'000'000'000;

struct Hits {
    CombatWorld w;
    test::CombatSounds sounds;
    std::unique_ptr<WeaponFireState> fire = std::make_unique<WeaponFireState>();
    test::CombatWeapons weapons{1000.0f, 2.0f};
    const std::vector<guns::GunType>& guns = weapons.guns;
    const std::vector<guns::MissileType>& missiles = weapons.missiles;
    const sim::ProjectileArt& art = weapons.art;
    EjectedPilotAssets pilots;
    CargoCanisterAssets canisters;
    sim::PlayerFactionState factions;
    ExplosionEffectState explosions;
    DebrisEffectState debris;
    ProjectileHitExtras extras;

    Hits() {
        explosions.small.reference_size_px = 12;
        explosions.medium.reference_size_px = 20;
    }

    // A laser bolt at `from` flying at 1000 units a second toward `to`.
    sim::Projectile& bolt(const sim::Vector3& from, const sim::Vector3& to, std::uint32_t owner, bool player) {
        sim::Projectile* r = sim::acquire_projectile(fire->projectiles);
        const sim::Vector3 direction = sim::normalized(to - from);
        sim::spawn_projectile_in_frame(*r, from, sim::Matrix3x3{}, {}, 1000.0f, {}, 2.0f, 0, &art, false, kNow,
                                       &direction);
        r->gun_index = 0;
        r->owner_id = owner;
        r->player_round = player;
        r->damage = 100.0f;
        return *r;
    }

    void resolve() {
        resolve_projectile_hits(w.world, *fire, guns, missiles, art, w.assets, pilots, canisters, sounds.sfx(),
                                w.target, factions, explosions, debris, kNow, 0.0515f, extras);
    }

    std::size_t fireballs(std::uint8_t kind) const {
        std::size_t n = 0;
        for (const ExplosionEffect& e : explosions.effects) n += e.kind == kind ? 1 : 0;
        return n;
    }
};

TEST(ProjectileHitPresentation, AnNpcRoundOnThePlayerIsLoggedAndFelt) {
    test::RandModeGuard dos(false);
    test::FakeMixer mixer;
    test::SimLogRecorder log;
    Hits h;
    h.w.add_player({0, 0, 0});
    sim::NpcShip& hostile = h.w.add_ship({0, 0, 1000});
    h.bolt({0, 0, 30}, {0, 0, 0}, hostile.id, false);
    h.resolve();
    const auto damage = CombatWorld::matching(log.lines(), "damage: player hit by gun Laser from ship id=");
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_NE(damage[0].find("faction=Pirate facing=front"), std::string::npos);
    const auto combat = CombatWorld::matching(log.lines(), "combat: hit: Laser -> player front at (");
    EXPECT_EQ(combat.size(), 1u);
    EXPECT_EQ(h.w.hits, 1);
    EXPECT_LT(h.w.player_defence.armour[2], 500.0f);
    EXPECT_EQ(mixer.count(h.sounds.hull), 1u);
    EXPECT_EQ(h.fireballs(kExplosionSmall), 1u);
}

TEST(ProjectileHitPresentation, NpcHitsNearThePlayerAreHeardFarOnesOnlyCounted) {
    struct Case {
        float x;
        bool heard;
    };
    for (const Case c : {Case{0.0f, true}, Case{4900.0f, true}, Case{5000.0f, false}, Case{9000.0f, false}}) {
        SCOPED_TRACE(c.x);
        test::RandModeGuard dos(false);
        test::FakeMixer mixer;
        test::SimLogRecorder log;
        Hits h;
        sim::GameObject& player = h.w.add_player({0, 200, 0});
        sim::NpcShip& ship = h.w.add_ship({c.x, 0, 0});
        h.bolt({c.x, 0, -50}, ship.position, player.id, true);
        h.resolve();
        EXPECT_LT(ship.defence.armour[3], 300.0f);
        EXPECT_EQ(h.w.hits, 1);  // the player's hit counts wherever it lands
        EXPECT_EQ(mixer.count(h.sounds.armour), c.heard ? 1u : 0u);
        EXPECT_EQ(CombatWorld::matching(log.lines(), "hit: Laser -> Talon rear").size(), c.heard ? 1u : 0u);
    }
}

TEST(ProjectileHitPresentation, WithoutAPlayerNpcFireStillResolvesHeardFromTheOrigin) {
    test::RandModeGuard dos(false);
    test::FakeMixer mixer;
    Hits h;
    sim::NpcShip& a = h.w.add_ship({0, 0, 0});
    sim::NpcShip& b = h.w.add_ship({0, 0, 1000});
    h.bolt({0, 0, 950}, b.position, a.id, false);
    h.resolve();
    EXPECT_LT(b.defence.armour[3], 300.0f);
    EXPECT_EQ(mixer.count(h.sounds.armour), 1u);
    EXPECT_EQ(h.w.hits, 0);
}

TEST(ProjectileHitPresentation, AKillIsLoggedAndItsCargoJoinsTheWorld) {
    test::RandModeGuard dos(false);
    test::SimLogRecorder log;
    Hits h;
    h.pilots.appearance_index = 0;
    sim::GameObject& player = h.w.add_player({0, 0, -500});
    sim::NpcShip& ship = h.w.add_ship({0, 0, 0}, {}, 1.0f);
    ship.cargo.push_back({kCargoCodePilot, 1, 0});
    h.bolt({0, 0, -50}, ship.position, player.id, true);
    const std::size_t before = h.w.world.objects.size();
    h.resolve();
    ASSERT_TRUE(ship.destroyed);
    EXPECT_EQ(CombatWorld::matching(log.lines(), "destroyed: Talon at (0, 0, 0) | killed by Laser on the rear facing")
                  .size(),
              1u);
    ASSERT_EQ(h.w.world.objects.size(), before + 1);
    EXPECT_EQ(h.w.world.objects.back()->kind, sim::ObjectKind::kEjectedPilot);
    EXPECT_EQ(h.w.world.objects.back()->id, h.w.world.last_id);
}

TEST(ProjectileHitPresentation, APodShotDownShowsItsDestructionOnly) {
    test::RandModeGuard dos(false);
    test::FakeMixer mixer;
    Hits h;
    sim::GameObject& player = h.w.add_player({0, 0, -500});
    auto pod = std::make_unique<sim::EjectedPilot>();
    pod->code = kCargoCodeFuel;
    sim::EjectedPilot& added = h.w.world.add(std::move(pod));
    h.bolt({0, 0, -30}, added.position, player.id, true);
    h.resolve();
    EXPECT_FALSE(added.alive);
    EXPECT_EQ(h.fireballs(kExplosionMedium), 1u);  // fuel burns big
    EXPECT_EQ(mixer.count(h.sounds.big), 1u);
    EXPECT_EQ(mixer.count(h.sounds.armour) + mixer.count(h.sounds.shield), 0u);
}

TEST(ProjectileHitPresentation, APodStillImmuneIsNoTarget) {
    test::RandModeGuard dos(false);
    Hits h;
    sim::GameObject& player = h.w.add_player({0, 0, -500});
    auto pod = std::make_unique<sim::EjectedPilot>();
    pod->immune_until_ns = kNow + 1;
    sim::EjectedPilot& added = h.w.world.add(std::move(pod));
    h.bolt({0, 0, -30}, added.position, player.id, true);
    h.resolve();
    EXPECT_TRUE(added.alive);
}

// Rock 3 of a field's first body (of radius `radius`, at the origin) in the hit pass, with a
// mining pass for `player` by rules that always mine; the rules and hold are the test's to set.
struct MinedRock {
    AsteroidFieldState field;
    game::MiningRules rules;
    game::MiningFlightTally tally;
    game::MiningTexts texts;
    std::vector<savegame::CargoEntry> cargo;
    AsteroidMiningPass pass;

    MinedRock(Hits& h, float radius, std::uint32_t player) {
        field.bodies[0] = {radius, 30.0f, 7};
        field.rocks[3].active = true;
        field.rocks[3].spawn_ns = kNow;
        rules.chance = 100;
        pass.rules = &rules;
        pass.tally = &tally;
        pass.cargo = &cargo;
        pass.texts = &texts;
        pass.player_id = player;
        h.extras.field = &field;
        h.extras.mining = &pass;
    }
    MinedRock(const MinedRock&) = delete;
    MinedRock& operator=(const MinedRock&) = delete;
};

TEST(ProjectileHitPresentation, TwoRoundsOnOneRockTwoFireballsOneBurst) {
    test::RandModeGuard dos(false);
    test::FakeMixer mixer;
    Hits h;
    sim::GameObject& player = h.w.add_player({0, 0, -500});
    MinedRock rock(h, 40.0f, player.id);
    rock.rules.gate_commodity_id = 30;
    rock.rules.ores = {{"Iron", 10, 1, 1, 2}};
    rock.cargo = {{"Mining Eqpmnt", 30, 1, false, -1}};
    AsteroidMiningPass& pass = rock.pass;
    pass.turret_mounts = {1};
    int pods = 0;
    pass.spawn_pod = [&pods](FlightObjects& objects, const OrePodRequest&) {
        ++pods;
        auto pod = std::make_unique<sim::EjectedPilot>();
        sim::EjectedPilot* raw = pod.get();
        objects.push_back(std::move(pod));
        return raw;
    };
    for (const float x : {-10.0f, 10.0f}) {
        h.bolt({x, 0, -45}, {x, 0, 0}, player.id, true);  // from mount 0, a turret's
    }
    h.resolve();
    EXPECT_EQ(h.fireballs(kExplosionMedium), 2u);
    EXPECT_EQ(mixer.count(h.sounds.impact), 2u);
    EXPECT_EQ(pods, 1);
}

// A beam of the player's along +z from `from`, `steps` steps of 20 damage.
PlayerBeamFire player_beam(const sim::Vector3& from, std::uint32_t player, std::int32_t steps, bool fresh,
                           bool turret) {
    PlayerBeamFire beam;
    beam.step.shooter_id = player;
    beam.step.shooter_is_player = 1;
    beam.step.origin = from;
    beam.step.direction = {0, 0, 1};
    beam.step.range = 1000.0f;
    beam.step.damage = 20.0f;
    beam.step.gun = 0;
    beam.steps = steps;
    beam.shows_impacts = fresh;
    beam.turret = turret;
    return beam;
}

TEST(ProjectileHitPresentation, TwoBeamsOnOneRockShowOneFireballAndATurretBeamMinesIt) {
    for (const bool turret : {true, false}) {
        SCOPED_TRACE(turret ? "turret beams" : "forward beams");
        test::RandModeGuard dos(false);
        test::FakeMixer mixer;
        Hits h;
        sim::GameObject& player = h.w.add_player({0, 0, -500});
        MinedRock rock(h, 30.0f, player.id);
        rock.rules.gate_units = 0;
        rock.rules.ores = {{"Iron", 5, 1, 1, 1}};
        std::vector<PlayerBeamFire> beams{player_beam({-10, 0, -45}, player.id, 1, true, turret),
                                          player_beam({10, 0, -45}, player.id, 1, true, turret)};
        h.extras.beams = &beams;
        h.resolve();
        EXPECT_EQ(h.fireballs(kExplosionMedium), 1u);
        EXPECT_EQ(mixer.count(h.sounds.impact), 1u);
        const game::MiningFieldTally* worked = rock.tally.find({});
        EXPECT_EQ(worked != nullptr && worked->pods == 1, turret);
        for (const PlayerBeamFire& beam : beams) {
            EXPECT_TRUE(beam.hit);
            EXPECT_NEAR(beam.end_length, 45.0f - std::sqrt(30.0f * 30.0f - 10.0f * 10.0f), 0.05f);
        }
    }
}

TEST(ProjectileHitPresentation, AFreshBeamShowsItsFirstImpactOnlyAndEveryStepHits) {
    const struct {
        const char* name;
        bool fresh;
        std::size_t fireballs;
    } kCases[] = {{"fresh", true, 1u}, {"still firing", false, 0u}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::RandModeGuard dos(false);
        sim::global_rng() = sim::Rng(3);
        test::FakeMixer mixer;
        Hits h;
        sim::GameObject& player = h.w.add_player({0, 0, -500});
        sim::NpcShip& ship = h.w.add_ship({0, 0, 0}, {}, 1000.0f);
        std::vector<PlayerBeamFire> beams{player_beam({0, 0, -400}, player.id, 3, c.fresh, false)};
        beams[0].step_damage = {40.0f};  // the first step's own damage
        h.extras.beams = &beams;
        h.resolve();
        EXPECT_EQ(h.fireballs(kExplosionSmall), c.fireballs);
        EXPECT_EQ(beams[0].impact_shown, c.fresh);
        EXPECT_TRUE(beams[0].hit);
        EXPECT_NEAR(beams[0].end_length, 350.0f, 0.5f);
        float armour = 0.0f;
        for (const float a : ship.defence.armour) armour += a;
        EXPECT_LT(armour, 4000.0f);
        EXPECT_EQ(h.w.hits, 3);  // each of the player's steps counts
    }
}

TEST(ProjectileHitPresentation, RetiredMinesBurstAndTheListEmpties) {
    Hits h;
    h.fire->launch_points = {{1, 2, 3}, {4, 5, 6}};
    h.resolve();
    EXPECT_TRUE(h.fire->launch_points.empty());
    ASSERT_EQ(h.fireballs(kExplosionSmall), 2u);
    EXPECT_EQ(h.explosions.effects[1].position, (sim::Vector3{4, 5, 6}));
}

// A bolt striking a missile: the round it destroys shows its shot-down fireball alone; a
// round that survives the bolt shows the bolt's impact.
TEST(ProjectileHitPresentation, ARoundShotDownShowsOneFireball) {
    const struct {
        std::uint16_t hit_points;
        bool shot_down;
    } kCases[] = {{10, true}, {500, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hit_points);
        test::RandModeGuard dos(false);
        test::FakeMixer mixer;
        Hits h;
        h.weapons.missiles.resize(1);
        h.w.add_player({0, 0, -500});
        sim::NpcShip& ship = h.w.add_ship({0, 0, 5000});
        sim::Projectile& missile = h.bolt({0, 0, 40}, {0, 0, -100}, ship.id, false);
        missile.gun_index = -1;
        missile.ordnance_index = 0;
        missile.kind = sim::kRoundMissile;
        missile.hit_points = c.hit_points;
        h.bolt({0, 0, 0}, {0, 0, 100}, h.w.world.player->id, true);
        h.resolve();
        EXPECT_EQ(missile.active, !c.shot_down);
        EXPECT_EQ(h.fireballs(kExplosionSmall), 1u);
        EXPECT_EQ(mixer.count(h.sounds.missile), c.shot_down ? 1u : 0u);
    }
}

// A hull mod's own sound answers a hit its phase shield stops; other hulls, and hits the
// shield does not stop, keep the stock hit sounds.
TEST(ProjectileHitPresentation, APhaseShieldStopPlaysTheHullModsSound) {
    ship_mods::ShipVariant with_sound;
    with_sound.phase_hit_sound = voc::Sample{"phase"};
    const ship_mods::ShipVariant without_sound;
    const struct {
        const char* name;
        const ship_mods::ShipVariant* variant;
        bool phase;
        const char* heard;
    } kCases[] = {{"own sound", &with_sound, true, "phase"},
                  {"hull mod without one", &without_sound, true, "shield"},
                  {"stock hull", nullptr, true, "shield"},
                  {"a shield that is no phase shield", &with_sound, false, "shield"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::RandModeGuard dos(false);
        test::FakeMixer mixer;
        Hits h;
        h.w.assets.hull_set.hulls[0].variant = c.variant;
        sim::GameObject& player = h.w.add_player({0, 0, -500});
        sim::NpcShip& ship = h.w.add_ship({0, 0, 0});
        ship.defence.has_shield = 1;
        ship.defence.shield_phase = c.phase ? 1 : 0;
        ship.defence.shield.fill(1000.0f);
        ship.defence.shield_capacity.fill(1000.0f);
        h.bolt({0, 0, -50}, ship.position, player.id, true);
        h.resolve();
        ASSERT_EQ(mixer.played.size(), 1u);
        EXPECT_EQ(mixer.played[0]->name, c.heard);
        EXPECT_EQ(ship.defence.armour[3], 300.0f);
    }
}

// A multi-pellet shot shows one impact; an event whose impact is not to be shown shows none,
// asks no throttle and still counts as presented.
TEST(CombatEventImpact, TheNoImpactFlagSkipsTheThrottleAndTheFireball) {
    test::CombatWeapons weapons{1000.0f, 2.0f};
    weapons.guns[0].shot.pellets = 3;
    const sim::WeaponCatalogs catalogs{&weapons.guns, &weapons.missiles, nullptr, &weapons.art, false};
    struct Pellet {
        std::uint8_t no_impact;
        bool shown;
        CombatEventImpact want;
    };
    const CombatEventImpact all{true, true, true};
    const CombatEventImpact none{false, false, false};
    const struct {
        const char* name;
        std::vector<Pellet> pellets;
    } kCases[] = {
        {"three pellets", {{0, true, all}, {0, true, none}, {0, true, none}}},
        {"the first not to be shown", {{1, true, {true, true, false}}, {0, true, all}, {0, true, none}}},
        {"not shown by the pass", {{1, false, {false, true, false}}, {0, false, {false, true, false}}, {0, true, none}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto fire = std::make_unique<WeaponFireState>();
        for (std::size_t i = 0; i < c.pellets.size(); ++i) {
            sim::Projectile& round = fire->projectiles[i];
            round.active = true;
            round.gun_index = 0;
            round.owner_id = 7;
            round.shot_sequence = 3;
            round.pellet = static_cast<std::uint8_t>(i);
            round.spawn_time_ns = kNow;
        }
        for (std::size_t i = 0; i < c.pellets.size(); ++i) {
            SCOPED_TRACE(i);
            sim::CombatEvent e;
            e.slot = static_cast<std::int32_t>(i);
            e.no_impact = c.pellets[i].no_impact;
            const CombatEventImpact got = combat_event_impact(e, c.pellets[i].shown, *fire, catalogs);
            EXPECT_EQ(got.presented, c.pellets[i].want.presented);
            EXPECT_EQ(got.player_presented, c.pellets[i].want.player_presented);
            EXPECT_EQ(got.fireball, c.pellets[i].want.fireball);
        }
    }
    // Without a round the throttle has nothing to ask.
    auto fire = std::make_unique<WeaponFireState>();
    const CombatEventImpact beam = combat_event_impact(sim::CombatEvent{}, true, *fire, catalogs);
    EXPECT_TRUE(beam.presented && beam.player_presented && beam.fireball);
}

TEST(ProjectileHitPresentation, SameSeedSameOutcome) {
    const auto run = [] {
        test::RandModeGuard dos(false);
        sim::global_rng() = sim::Rng(5);
        Hits h;
        sim::GameObject& player = h.w.add_player({0, 0, -500});
        sim::NpcShip& ship = h.w.add_ship({0, 0, 0}, {}, 150.0f);
        for (int i = 0; i < 4; ++i) h.bolt({static_cast<float>(i), 0, -50}, ship.position, player.id, true);
        h.resolve();
        std::vector<float> out{ship.defence.armour[3]};
        for (const DebrisEffect& e : h.debris.pieces) out.push_back(e.velocity.x);
        out.push_back(static_cast<float>(h.explosions.effects.size()));
        return out;
    };
    EXPECT_EQ(run(), run());
}

TEST(DetonationSound, CueOrBlastBySource) {
    set_ordnance_detonate_cues({-1, 1});
    struct Case {
        const char* name;
        std::int32_t gun;
        std::int32_t ordnance;
        bool missile;
        bool with_bank;
        const char* expected;  // null: silence
    };
    const Case cases[] = {
        {"gun without a cue", 0, -1, false, true, nullptr},
        {"missile without a cue", -1, 0, true, true, "missile"},
        {"torpedo without a cue", -1, 0, false, true, "torpedo"},
        {"ordnance with a cue", -1, 1, true, true, "cue1"},
        {"cue without a bank", -1, 1, false, false, "torpedo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeMixer mixer;
        const test::CombatSounds sounds;
        CombatSfx sfx = sounds.sfx();
        if (!c.with_bank) sfx.mod_detonation_sfx = nullptr;
        set_gun_presentation_live(true);
        play_detonation_sound(sfx, c.gun, c.ordnance, c.missile);
        set_gun_presentation_live(false);
        if (!c.expected) {
            EXPECT_TRUE(mixer.played.empty());
        } else {
            ASSERT_EQ(mixer.played.size(), 1u);
            EXPECT_EQ(mixer.played[0]->name, c.expected);
        }
    }
    set_ordnance_detonate_cues({});
}

}  // namespace
}  // namespace voidhaul::screens
