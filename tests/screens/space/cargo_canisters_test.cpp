#include "screens/space/cargo_canisters.h"

#include "game/economy/cargo_canister_plan.h"
#include "game/economy/piracy_rules.h"
#include "sim/vector_math.h"
#include "support/rand_mode.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

constexpr std::uint8_t kGrain = 0;
constexpr std::uint8_t kGenericFoods = 1;
constexpr std::uint8_t kLuxury = 20;
constexpr std::uint8_t kUnclassed = 30;

CargoCanisterAssets canister_assets() {
    CargoCanisterAssets assets;
    assets.class_of_type.fill(-1);
    assets.class_of_type[kGrain] = 0;
    assets.class_of_type[kGenericFoods] = 0;
    assets.class_of_type[kLuxury] = 5;
    assets.class_of_type[kCargoCodePilot] = 9;
    for (std::size_t c = 0; c < assets.classes.size(); ++c) {
        assets.classes[c].appearance_index = static_cast<std::int32_t>(10 + c);
        assets.classes[c].reference_size_px = 8;
        assets.classes[c].frame_count = 4;
    }
    return assets;
}

EjectedPilotAssets pilot_assets() {
    EjectedPilotAssets pilots;
    pilots.appearance_index = 3;
    pilots.frame_count = 6;
    return pilots;
}

const sim::EjectedPilot& object(const ObjectList& objects, std::size_t i) {
    return static_cast<const sim::EjectedPilot&>(*objects.at(i));
}

savegame::CargoEntry stack(std::uint8_t type, std::uint16_t quantity, bool hidden = false) {
    savegame::CargoEntry e;
    e.type = type;
    e.quantity = quantity;
    e.hidden = hidden;
    return e;
}

TEST(CargoCanisters, TwoFoodStacksAndALuxuryMakeTwoCanisters) {
    ObjectList objects;
    sim::Rng rng(1);
    sim::GameObject ship;
    ship.position = {100, 0, 0};
    std::vector<savegame::CargoEntry> hold{stack(kGrain, 5), stack(kLuxury, 2), stack(kGenericFoods, 7)};
    EXPECT_TRUE(jettison_player_cargo(objects, ship, 20.0f, hold, canister_assets(), pilot_assets(), rng, 77, nullptr));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(object(objects, 0).contents,
              (std::vector<sim::CanisterRecord>{{kGrain, 5, 0}, {kGenericFoods, 7, 0}}));
    EXPECT_EQ(object(objects, 0).units, 12);
    EXPECT_EQ(object(objects, 0).canister_class, 0);
    EXPECT_EQ(object(objects, 0).appearance_index, 10);
    EXPECT_EQ(object(objects, 0).spawn_ns, 77u);
    EXPECT_TRUE(object(objects, 0).is_canister);
    EXPECT_EQ(object(objects, 1).code, kLuxury);
    EXPECT_EQ(object(objects, 0).id, 0u);
    EXPECT_TRUE(hold.empty());
    // Past the hull: R + 10 out from the ship.
    EXPECT_NEAR(sim::distance(object(objects, 0).position, ship.position), 30.0f, 1e-3f);
}

TEST(CargoCanisters, FlaggedAndNeverDroppedStacksStayAboard) {
    ObjectList objects;
    sim::Rng rng(1);
    std::vector<savegame::CargoEntry> hold{stack(kGrain, 5, true), stack(kCargoCodeNeverDropped, 1),
                                           stack(kGenericFoods, 3), stack(kUnclassed, 4)};
    EXPECT_TRUE(jettison_player_cargo(objects, sim::GameObject{}, 5.0f, hold, canister_assets(), pilot_assets(), rng,
                                      0, nullptr));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(object(objects, 0).contents, (std::vector<sim::CanisterRecord>{{kGenericFoods, 3, 0}}));
    ASSERT_EQ(hold.size(), 3u);  // the hidden grain, the '*' stack, the stack without a class
    EXPECT_TRUE(hold[0].hidden);
    EXPECT_EQ(hold[1].type, kCargoCodeNeverDropped);
    EXPECT_EQ(hold[2].type, kUnclassed);
    std::vector<savegame::CargoEntry> empty;
    EXPECT_FALSE(
        jettison_player_cargo(objects, sim::GameObject{}, 5.0f, empty, canister_assets(), pilot_assets(), rng, 0, nullptr));
}

TEST(CargoCanisters, APilotStackOfThreeLaunchesThreePods) {
    ObjectList objects;
    sim::Rng rng(1);
    std::vector<savegame::CargoEntry> hold{stack(kCargoCodePilot, 3), stack(kCargoCodePilot, 1)};
    jettison_player_cargo(objects, sim::GameObject{}, 5.0f, hold, canister_assets(), pilot_assets(), rng, 0, nullptr);
    ASSERT_EQ(objects.size(), 4u);  // the pilot stacks are never merged
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const sim::EjectedPilot& pod = object(objects, i);
        EXPECT_FALSE(pod.is_canister);
        EXPECT_EQ(pod.code, kCargoCodePilot);
        EXPECT_EQ(pod.units, 1);
        EXPECT_EQ(pod.canister_class, -1);
        EXPECT_EQ(pod.appearance_index, 3);
        EXPECT_LT(pod.start_frame, 6);
    }
    EXPECT_TRUE(hold.empty());

    // Without pilot art nothing is made and the stack stays.
    ObjectList none;
    std::vector<savegame::CargoEntry> aboard{stack(kCargoCodePilot, 2)};
    jettison_player_cargo(none, sim::GameObject{}, 5.0f, aboard, canister_assets(), EjectedPilotAssets{}, rng, 0, nullptr);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(aboard.size(), 1u);
}

TEST(CargoCanisters, UnitsAreSummedWithoutWrappingThenCapped) {
    ObjectList objects;
    sim::Rng rng(1);
    const std::vector<sim::CanisterRecord> contents{{kGrain, 35000, 0}, {kGenericFoods, 35000, 0}};
    ASSERT_EQ(spawn_cargo_canister(objects, {}, {}, 1.0f, CargoLaunchLaw::gentle, contents, canister_assets(), rng, 0),
              1);
    EXPECT_EQ(object(objects, 0).units, 65535);  // 70,000 in 16 bits would have been 4,464
    EXPECT_EQ(spawn_cargo_canister(objects, {}, {}, 1.0f, CargoLaunchLaw::gentle, {{kGrain, 0, 0}}, canister_assets(),
                                   rng, 0),
              0);
    EXPECT_EQ(spawn_cargo_canister(objects, {}, {}, 1.0f, CargoLaunchLaw::gentle, {{kUnclassed, 5, 0}},
                                   canister_assets(), rng, 0),
              0);
    EXPECT_EQ(spawn_cargo_row(objects, {}, {}, 1.0f, CargoLaunchLaw::gentle, kGrain, 70000, canister_assets(),
                              pilot_assets(), rng, 0),
              1);
    EXPECT_EQ(object(objects, 1).contents.front().units, 65535);
}

TEST(CargoCanisters, LaunchLaws) {
    test::RandModeGuard dos(true);
    const sim::Vector3 p{100, 200, 300};
    const sim::Vector3 v{40, 0, 0};
    const struct {
        CargoLaunchLaw law;
        float out;
        sim::Vector3 base_velocity;
        float speed;
    } kCases[] = {
        {CargoLaunchLaw::past_hull, 60.0f, {10, 0, 0}, 40.0f},
        {CargoLaunchLaw::alongside, 10.0f, {40, 0, 0}, 40.0f},
        {CargoLaunchLaw::gentle, 10.0f, {10, 0, 0}, 10.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.law));
        sim::detail::set_dos_rand_state(5);
        sim::Rng rng(1);
        const auto object = launch_box(p, v, 50.0f, c.law, rng);
        const sim::Vector3 d = (object->position - p) * (1.0f / c.out);
        EXPECT_NEAR(sim::length(d), 1.0f, 1e-4f);
        const sim::Vector3 expected = c.base_velocity + d * c.speed;
        EXPECT_NEAR(object->velocity.x, expected.x, 1e-3f);
        EXPECT_NEAR(object->velocity.z, expected.z, 1e-3f);
    }
}

// A DOS state whose first, third and fifth... magnitude draws (draws 2, 4, 6) scale to 0.
std::uint32_t state_with_zero_direction() {
    sim::Rng rng(1);
    for (std::uint32_t s = 0;; ++s) {
        sim::detail::set_dos_rand_state(s);
        int draws[6];
        for (int& d : draws) d = sim::rand15(rng);
        if (draws[1] * 101 / 32768 == 0 && draws[3] * 101 / 32768 == 0 && draws[5] * 101 / 32768 == 0) return s;
    }
}

TEST(CargoCanisters, ThreeZeroValuesLaunchAlongZ) {
    test::RandModeGuard dos(true);
    sim::detail::set_dos_rand_state(state_with_zero_direction());
    sim::Rng rng(1);
    const auto object = launch_box({}, {}, 0.0f, CargoLaunchLaw::gentle, rng);
    EXPECT_EQ(object->position, (sim::Vector3{0, 0, 10}));
}

TEST(CargoCanisters, StolenMarksMoveOntoJettisonedCanisters) {
    ObjectList objects;
    sim::Rng rng(1);
    game::PiracyLedger ledger;
    ledger.stolen = {{kGrain, false, 3}, {kLuxury, true, 9}};
    std::vector<savegame::CargoEntry> hold{stack(kGrain, 5), stack(kGenericFoods, 2), stack(kLuxury, 4)};
    jettison_player_cargo(objects, sim::GameObject{}, 1.0f, hold, canister_assets(), pilot_assets(), rng, 0, &ledger);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(object(objects, 0).stolen_units, (std::vector<std::uint16_t>{3, 0}));
    EXPECT_TRUE(object(objects, 1).stolen_units.empty());  // the luxury marks are for the hidden hold
    EXPECT_EQ(ledger.stolen, (std::vector<game::StolenMark>{{kLuxury, true, 9}}));
}

TEST(CargoCanisters, ADemandedDumpTakesItsShareAndAtLeastOneUnit) {
    ObjectList objects;
    sim::NpcShip ship;
    ship.id = 12;
    ship.radius = 30.0f;
    ship.cargo = {{kGrain, 10, 0}, {kCargoCodePilot, 2, 1}, {kLuxury, 1, 0}, {kCargoCodeNeverDropped, 5, 0}};
    EXPECT_EQ(dump_demanded_cargo(objects, ship, canister_assets(), 0, 0), 2);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(object(objects, 0).units, 1);
    EXPECT_EQ(object(objects, 0).stolen_units, (std::vector<std::uint16_t>{1}));
    ASSERT_EQ(ship.cargo.size(), 3u);  // the luxury row went empty
    EXPECT_EQ(ship.cargo[0].amount, 9);
    const float out = sim::distance(object(objects, 0).position, ship.position);
    EXPECT_NEAR(out, 40.0f, 1e-3f);
    // The direction follows from the hash alone: the same ship dumps the same way.
    ObjectList again;
    sim::NpcShip twin = ship;
    twin.cargo = {{kGrain, 10, 0}};
    dump_demanded_cargo(again, twin, canister_assets(), 500, 0);
    EXPECT_EQ(object(again, 0).position, object(objects, 0).position);
    EXPECT_EQ(object(again, 0).units, 5);
}

TEST(CargoCanisters, ADestroyedShipReleasesCargoPodsAndBodyParts) {
    ObjectList objects;
    sim::Rng rng(1);
    sim::NpcShip ship;
    ship.cargo = {{kGrain, 10, 0}, {kCargoCodePilot, 3, 1}, {kCargoCodePilot, 2, 0}, {kCargoCodeNeverDropped, 5, 0}};
    DebrisEffectState debris;
    spawn_cargo_from_destroyed_ship(objects, ship, canister_assets(), pilot_assets(), rng, 0, CargoDropCause::destroyed,
                                    &debris);
    EXPECT_EQ(objects.size(), 3u);   // one canister, two pods of the pilots not aboard
    EXPECT_EQ(debris.pieces.size(), 6u);  // 3 pilots died with the ship
    ObjectList bare;
    spawn_cargo_from_destroyed_ship(bare, ship, canister_assets(), pilot_assets(), rng, 0, CargoDropCause::destroyed,
                                    nullptr);
    EXPECT_EQ(bare.size(), 3u);
}

TEST(PiracyRules, HashAndDumpShare) {
    EXPECT_EQ(game::piracy_answer_hash(0, 0, 0), 336666008u);
    EXPECT_EQ(game::piracy_answer_hash(1, 2, 3), 765788207u);
    EXPECT_EQ(game::piracy_dump_units(0, 500), 0);
    EXPECT_EQ(game::piracy_dump_units(10, 0), 1);
    EXPECT_EQ(game::piracy_dump_units(10, 333), 4);
    EXPECT_EQ(game::piracy_dump_units(10, 5000), 10);
}

}  // namespace
}  // namespace voidhaul::screens
