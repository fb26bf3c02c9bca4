#include "screens/space/encounter_ship_update.h"

#include "game/sim_log_recorder.h"
#include "screens/combat/projectile_hits.h"
#include "sim/vector_math.h"
#include "support/combat_sounds.h"
#include "support/combat_world.h"
#include "support/fake_mixer.h"
#include "support/rand_mode.h"
#include "sim/battle_catalogues.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

using test::CombatWorld;

constexpr float kStep = 0.0515f;
constexpr std::uint64_t kStepNs = 51'500'000;

struct Encounter {
    CombatWorld w;
    test::CombatSounds sounds;
    std::unique_ptr<WeaponFireState> fire = std::make_unique<WeaponFireState>();
    test::CombatWeapons weapons{5000.0f, 3.0f};
    const std::vector<guns::GunType>& guns = weapons.guns;
    const std::vector<guns::MissileType>& missiles = weapons.missiles;
    const std::vector<guns::LauncherType>& launchers = weapons.launchers;
    const sim::ProjectileArt& art = weapons.art;
    std::vector<voc::Sample> gun_sfx;
    EjectedPilotAssets pilots;
    CargoCanisterAssets canisters;
    sim::PlayerFactionState factions;
    ExplosionEffectState explosions;
    DebrisEffectState debris;
    std::uint64_t now = 10'000'000'000;

    Encounter() {
        for (int i = 0; i < 20; ++i) gun_sfx.push_back(voc::Sample{"gun" + std::to_string(i)});
        game::NpcHullStats& hull = w.assets.hull_set.hulls[0];
        hull.gun_mounts = {{0, 1, 0}};
        hull.gun_hardpoints = {{1, 0, 20, 0, 2, 0, false, 0, 0}};
        canisters.class_of_type.fill(-1);
    }

    NpcCombatContext context() {
        return {*fire, guns, art, w.assets, gun_sfx, 40.0f, 0, missiles, launchers, nullptr, nullptr, canisters,
                pilots, false, true, true, false, nullptr, nullptr, &w.player_defence};
    }

    // A pirate `range` behind the player, nose on it, hostile to the player.
    sim::NpcShip& hostile(float range) {
        sim::NpcShip& ship = w.add_ship({0, 0, -range});
        ship.relation.tier = 0;
        ship.energy = 1000.0f;
        ship.energy_capacity = 1000.0f;
        ship.flight.max_speed = 0.0f;
        return ship;
    }

    void frame() {
        update_encounter_ships(w.world, context(), now, kStep);
        resolve_projectile_hits(w.world, *fire, guns, missiles, art, w.assets, pilots, canisters, sounds.sfx(),
                                w.target, factions, explosions, debris, now, kStep, {});
        advance_projectiles(*fire, w.world, kStep, nullptr);
        now += kStepNs;
    }

    int live_rounds() const {
        int n = 0;
        for (const sim::Projectile& r : fire->projectiles) n += r.active ? 1 : 0;
        return n;
    }
};

TEST(EncounterShipUpdate, AHostileFiresAndHitsThePlayerWithTheTraceLines) {
    test::RandModeGuard dos(false);
    sim::global_rng() = sim::Rng(3);
    test::FakeMixer mixer;
    test::SimLogRecorder log;
    Encounter e;
    e.w.add_player({0, 0, 0});
    e.hostile(3000.0f);
    int fired = 0;
    for (int i = 0; i < 60 && e.w.hits == 0; ++i) {
        e.frame();
        fired = std::max(fired, e.live_rounds());
    }
    EXPECT_GT(fired, 0);
    EXPECT_GE(e.w.hits, 1);
    EXPECT_FALSE(CombatWorld::matching(log.lines(), "damage: player hit by gun Laser from ship id=").empty());
    EXPECT_FALSE(CombatWorld::matching(log.lines(), "combat: hit: Laser -> player").empty());
    EXPECT_GE(mixer.count(e.gun_sfx[9]), 1u);  // the quiet twin of gun 0's sound
    EXPECT_EQ(mixer.count(e.gun_sfx[0]), 0u);
}

TEST(EncounterShipUpdate, NpcGunsAreHeardOnlyWithin5000) {
    for (const auto& [range, heard] : {std::pair{4000.0f, true}, {6000.0f, false}}) {
        SCOPED_TRACE(range);
        test::RandModeGuard dos(false);
        sim::global_rng() = sim::Rng(3);
        test::FakeMixer mixer;
        Encounter e;
        e.w.add_player({0, 0, 0});
        e.hostile(range);
        int fired = 0;
        for (int i = 0; i < 20; ++i) {
            update_encounter_ships(e.w.world, e.context(), e.now, kStep);
            e.now += kStepNs;
            fired = std::max(fired, e.live_rounds());
        }
        EXPECT_GT(fired, 0);
        EXPECT_EQ(mixer.count(e.gun_sfx[9]) > 0, heard);
    }
}

TEST(EncounterShipUpdate, WithoutAPlayerShipNothingIsSteppedAndTheLoopPlaysOn) {
    test::FakeMixer mixer;
    Encounter e;
    sim::NpcShip& ship = e.hostile(3000.0f);
    ship.velocity = {0, 0, 100};
    e.fire->charge_loop_handle = 4;
    e.fire->charge_loop_sound = 2;
    const sim::NpcShip before = ship;
    update_encounter_ships(e.w.world, e.context(), e.now, kStep);
    EXPECT_EQ(ship.position, before.position);
    EXPECT_EQ(ship.ai.opcode, before.ai.opcode);
    EXPECT_EQ(e.live_rounds(), 0);
    EXPECT_EQ(e.fire->charge_loop_handle, 4);
    EXPECT_TRUE(mixer.stopped.empty());
}

TEST(EncounterShipUpdate, NoChargingGunStopsTheLoop) {
    test::FakeMixer mixer;
    Encounter e;
    e.w.add_player({0, 0, 0});
    e.fire->charge_loop_handle = 4;
    e.fire->charge_loop_sound = 2;
    update_encounter_ships(e.w.world, e.context(), e.now, kStep);
    EXPECT_EQ(mixer.stopped, (std::vector<int>{4}));
    EXPECT_EQ(e.fire->charge_loop_handle, -1);
    EXPECT_EQ(e.fire->charge_loop_sound, -1);
}

TEST(EncounterShipUpdate, FlybyCueOncePerApproach) {
    sim::World world;
    auto p = std::make_unique<sim::GameObject>();
    sim::GameObject& player = world.add(std::move(p));
    auto s = std::make_unique<sim::NpcShip>();
    sim::NpcShip& ship = world.add(std::move(s));
    struct Step {
        float z;
        bool alive;
        bool due;
    };
    const Step steps[] = {{1000, true, false}, {500, true, true},  {300, true, false}, {700, true, false},
                          {599, true, true},   {100, false, false}, {100, true, true}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.z);
        ship.position = {0, 0, st.z};
        ship.alive = st.alive ? 1 : 0;
        EXPECT_EQ(ship_proximity_cue_due(world, player), st.due);
    }
}

TEST(EncounterShipUpdate, DetonationCueOfAServerRound) {
    for (const auto& [missile, expected] : {std::pair{1, "missile"}, {0, "torpedo"}}) {
        test::FakeMixer mixer;
        const test::CombatSounds sounds;
        play_ordnance_detonate_cue(3, missile, sounds.sfx());
        ASSERT_EQ(mixer.played.size(), 1u);
        EXPECT_EQ(mixer.played[0]->name, expected);
    }
}

}  // namespace
}  // namespace voidhaul::screens

namespace voidhaul::screens {
namespace {

// A mine layer in front of the player with its nose away from it: mines drop behind, toward
// the player; the launch is heard outside the Classic rules only.
TEST(EncounterShipUpdate, MinesAreLaidAndHeardOutsideClassic) {
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic);
        test::RandModeGuard dos(false);
        sim::global_rng() = sim::Rng(9);
        test::FakeMixer mixer;
        sim::testing::BattleCatalogues cat;
        CombatWorld w;
        const auto fire = std::make_unique<WeaponFireState>();  // too large for the stack
        const std::vector<voc::Sample> gun_sfx;
        const voc::Sample launch{"launch"};
        EjectedPilotAssets pilots;
        CargoCanisterAssets canisters;
        game::NpcHullStats& hull = w.assets.hull_set.hulls[0];
        hull.launcher_mounts = {{61, 3, 0}};
        hull.launcher_hardpoints = {{3, 0, -20, 0, 3, 0, false, 0, 0}};
        w.add_player({0, 0, 0});
        sim::NpcShip& ship = w.add_ship({0, 0, 800});
        ship.relation.tier = 0;
        ship.skill = 3;
        ship.ai.mount_ordnance[0] = 140;
        ship.ai.mount_rounds[0] = 6;
        const NpcCombatContext context{*fire,    cat.guns,  cat.art, w.assets, gun_sfx,   40.0f, 0,
                                       cat.ordnance, cat.launchers, &launch, &launch,  canisters, pilots, classic,
                                       true,     true,      false,   nullptr,  nullptr,   &w.player_defence};
        std::uint64_t now = 10'000'000'000;
        int mines = 0;
        for (int i = 0; i < 200 && mines == 0; ++i) {
            update_encounter_ships(w.world, context, now, kStep);
            now += kStepNs;
            for (const sim::Projectile& r : fire->projectiles) mines += r.active && r.kind == sim::kRoundMine ? 1 : 0;
        }
        EXPECT_GT(mines, 0);
        EXPECT_EQ(mixer.count(launch) > 0, !classic);
    }
}

}  // namespace
}  // namespace voidhaul::screens

namespace voidhaul::screens {
namespace {

TEST(EncounterShipUpdate, AJettisonDropsEveryRowButTheNeverDroppedAndEmptiesTheHold) {
    test::RandModeGuard dos(false);
    Encounter e;
    e.canisters.class_of_type[5] = 0;
    e.canisters.classes[0].appearance_index = 2;
    e.pilots.appearance_index = 1;
    e.w.add_player({0, 0, 0});
    sim::NpcShip& ship = e.w.add_ship({0, 0, 2000});
    ship.cargo = {{5, 10, 0}, {kCargoCodeNeverDropped, 3, 0}, {kCargoCodePilot, 1, 0}, {5, 0, 0}};
    ship.ai.jettison_request = 1;
    const std::size_t before = e.w.world.objects.size();
    update_encounter_ships(e.w.world, e.context(), e.now, kStep);
    EXPECT_TRUE(ship.cargo.empty());
    ASSERT_EQ(e.w.world.objects.size(), before + 2);
    std::vector<std::uint8_t> codes;
    for (std::size_t i = before; i < e.w.world.objects.size(); ++i) {
        const auto& pod = static_cast<const sim::EjectedPilot&>(*e.w.world.objects[i]);
        ASSERT_EQ(pod.kind, sim::ObjectKind::kEjectedPilot);
        EXPECT_NE(pod.id, 0u);
        codes.push_back(pod.code);
    }
    EXPECT_EQ(codes, (std::vector<std::uint8_t>{5, kCargoCodePilot}));
}

}  // namespace
}  // namespace voidhaul::screens
