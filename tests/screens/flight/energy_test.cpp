#include "screens/flight/energy.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/values/rng.h"

namespace voidhaul::screens {
namespace {

// The damage rolls come from the DOS generator at a known state.
class FlightEnergyTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = g_bUseDosRand.load();
        g_bUseDosRand = true;
        sim::detail::set_dos_rand_state(4242u);
    }
    void TearDown() override { g_bUseDosRand = saved_; }

    static sim::EnergyGenerator generator(float damage, float output) {
        sim::EnergyGenerator g;
        g.present = true;
        g.damage_percent = damage;
        g.output = output;
        return g;
    }

    sim::Rng rng{7u};

private:
    bool saved_ = true;
};

TEST_F(FlightEnergyTest, GeneratorsCountByTheirDamageRoll) {
    const struct {
        const char* name;
        std::vector<sim::EnergyGenerator> generators;
        float scale;
        float expected;
    } kCases[] = {
        {"no generators: the flight's rate", {}, 2.0f, 5.0f},
        {"undamaged", {generator(0.0f, 3.0f), generator(0.0f, 4.0f)}, 1.0f, 7.0f},
        {"scaled", {generator(0.0f, 3.0f), generator(0.0f, 4.0f)}, 0.5f, 3.5f},
        {"damage 0.5 always counts", {generator(0.5f, 3.0f)}, 1.0f, 3.0f},
        {"damage 100 never counts", {generator(100.0f, 3.0f), generator(0.0f, 1.0f)}, 1.0f, 1.0f},
        {"negative damage counts without a roll", {generator(-5.0f, 2.0f)}, 1.0f, 2.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState flight;
        flight.energy_recharge_rate = 5.0f;
        flight.generator_recharge_scale = c.scale;
        flight.equipment_condition.generators = c.generators;
        for (int step = 0; step < 50; ++step) EXPECT_EQ(flight_generator_recharge(flight, rng), c.expected);
    }
}

TEST_F(FlightEnergyTest, AHalfDamagedGeneratorWorksAboutHalfTheSteps) {
    FlightState flight;
    flight.equipment_condition.generators = {generator(50.0f, 1.0f)};
    int working = 0;
    for (int step = 0; step < 2000; ++step) working += flight_generator_recharge(flight, rng) > 0.0f ? 1 : 0;
    EXPECT_GT(working, 900);
    EXPECT_LT(working, 1100);
}

TEST_F(FlightEnergyTest, OnlyDamagedGeneratorsDrawRolls) {
    FlightState flight;
    flight.equipment_condition.generators = {generator(0.0f, 1.0f), generator(30.0f, 1.0f), generator(0.0f, 1.0f),
                                             generator(60.0f, 1.0f)};
    flight_generator_recharge(flight, rng);
    std::uint32_t expected = 4242u;
    for (int draw = 0; draw < 2; ++draw) expected = expected * 22695477u + 1u;
    EXPECT_EQ(sim::detail::dos_rand_state.load(), expected);
}

TEST_F(FlightEnergyTest, ThreeTractorBeamsWithAPoolOfThree) {
    FlightState flight;
    flight.energy_pool_capacity = 100.0f;
    flight.energy_pool_percent = 3.0f;  // 3 units
    flight.tractor_beams = {{0, 11, false}, {1, 12, false}, {2, 13, false}};
    flight_advance_energy(flight, {}, false, 0.016f, rng);
    ASSERT_EQ(flight.tractor_beams.size(), 2u);
    EXPECT_TRUE(flight.tractor_beams[0].paid);
    EXPECT_TRUE(flight.tractor_beams[1].paid);
    EXPECT_EQ(flight.tractor_beams[1].target, 12u);
    EXPECT_NEAR(flight.energy_pool_percent, 3.0f - 2 * kTractorBeamStepCost, 1e-4f);
}

TEST_F(FlightEnergyTest, ThePoolTravelsInPercentOfItsCapacity) {
    const struct {
        const char* name;
        float capacity;
        float percent;
        float recharge;
        float expected_percent;
    } kCases[] = {
        {"units to percent and back", 200.0f, 50.0f, 20.0f, (100.0f + 20.0f * 0.0515f) / 2.0f},
        {"a capacity below 1 counts as 1", 0.25f, 50.0f, 1.0f, 55.15f},
        {"clamped at 100", 10.0f, 99.0f, 100.0f, 100.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState flight;
        flight.energy_pool_capacity = c.capacity;
        flight.energy_pool_percent = c.percent;
        flight.energy_recharge_rate = c.recharge;
        const sim::PlayerEnergyStepReport report = flight_advance_energy(flight, {}, false, 0.016f, rng);
        EXPECT_EQ(report.steps, 1);
        EXPECT_NEAR(flight.energy_pool_percent, c.expected_percent, 1e-4f);
    }
}

TEST_F(FlightEnergyTest, ShieldsRunOnlyWhereThisClientKeepsTheDamage) {
    for (const std::uint8_t local : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(int(local));
        FlightState flight;
        flight.local_ship_damage = local;
        flight.energy_pool_capacity = 100.0f;
        flight.shield_recharge_rate = 1.0f;
        flight.shields.has_shield = 1;
        flight.shields.shield = {10, 5, 5, 20};
        flight.shields.shield_capacity = {20, 20, 20, 20};
        flight.shields.shield_regen = 2.0f;
        flight_advance_energy(flight, {}, false, 0.016f, rng);
        EXPECT_NEAR(flight.shields.shield[1], local ? 5.0f + 3 * 2.0f * 0.0515f : 5.0f, 1e-5f);
        EXPECT_EQ(flight.shields.shield[2], 5.0f);
    }
}

TEST_F(FlightEnergyTest, AfterburnerLightsOnlyWhenHeldAndFitted) {
    const struct {
        const char* name;
        bool held;
        std::uint8_t fitted;
        std::uint8_t lit;
    } kCases[] = {
        {"held and fitted", true, 1, 1},
        {"held, none fitted", true, 0, 0},
        {"fitted, not held", false, 1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState flight;
        flight.energy_pool_capacity = 100.0f;
        flight.afterburner_fitted = c.fitted;
        flight.afterburner_on = 1;
        flight_advance_energy(flight, {}, c.held, 0.016f, rng);
        EXPECT_EQ(flight.afterburner_on, c.lit);
        EXPECT_NEAR(flight.energy_pool_percent, c.lit ? 100.0f - kDefaultAfterburnerDrain * 0.0515f : 100.0f, 1e-4f);
    }
}

TEST_F(FlightEnergyTest, ChargeGunsDrawOnlyWhenThisClientRunsCombat) {
    std::vector<guns::GunType> types(1);
    types[0].charge_gun = true;
    types[0].charge.min_s = 0.01f;
    types[0].charge.full_s = 0.05f;
    types[0].charge.drain_per_s = 20.0f;
    const std::vector<savegame::GunMount> mounts = {{0, 1, 0}};
    const FlightGunRefs refs{&mounts, &types, nullptr};
    for (const std::uint8_t combat : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(int(combat));
        FlightState flight;
        flight.local_combat = combat;
        flight.energy_pool_capacity = 100.0f;
        flight.trigger_held = 1;
        flight.guns_live = 1;
        flight_advance_energy(flight, refs, false, 0.016f, rng);
        EXPECT_EQ(flight.pending_gun_sfx, combat ? 0 : -1);  // fully charged in one step
        EXPECT_NEAR(flight.energy_pool_percent, combat ? 100.0f - 20.0f * 0.0515f : 100.0f, 1e-4f);
        EXPECT_EQ(flight.fire_state.charges[0].full, combat != 0);
    }
}

TEST_F(FlightEnergyTest, SameStateInputsAndGeneratorGiveTheSameResult) {
    const auto run = [] {
        sim::detail::set_dos_rand_state(99u);
        sim::Rng rng(3u);
        FlightState flight;
        flight.energy_pool_capacity = 40.0f;
        flight.energy_pool_percent = 20.0f;
        flight.afterburner_fitted = 1;
        flight.shield_recharge_rate = 1.25f;
        flight.shields.has_shield = 1;
        flight.shields.shield = {3, 9, 1, 7};
        flight.shields.shield_capacity = {12, 12, 12, 12};
        flight.shields.shield_regen = 1.0f;
        flight.shields.shield_power = 80.0f;
        flight.equipment_condition.generators = {generator(35.0f, 6.0f), generator(70.0f, 6.0f)};
        flight.tractor_beams = {{0, 1, false}};
        for (const float frame : {0.016f, 0.2f, 0.033f, 2.0f, 0.05f}) flight_advance_energy(flight, {}, true, frame, rng);
        return std::make_tuple(flight.energy_pool_percent, flight.shields.shield, flight.energy_clock,
                               flight.tractor_beams.size(), flight.afterburner_on);
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace voidhaul::screens
