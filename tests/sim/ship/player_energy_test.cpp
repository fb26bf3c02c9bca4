#include "sim/ship/player_energy.h"

#include <gtest/gtest.h>

#include <vector>

namespace voidhaul::sim {
namespace {

struct EnergyRun {
    PlayerEnergyStepReport report;
    int source_calls = 0;
    int spender_calls = 0;
};

// One call with a fixed recharge and a spender that only counts.
EnergyRun advance(PlayerEnergyClock& clock, float& pool, float capacity, ShieldArmourState* shields, float frame_time,
            float recharge = 0.0f, bool afterburner = false, float drain = 0.0f, float shield_rate = 1.0f) {
    EnergyRun run;
    run.report = advance_player_energy(
        clock, pool, capacity, shields, shield_rate, afterburner, drain, frame_time,
        [&] {
            ++run.source_calls;
            return recharge;
        },
        [&](float&, float step) {
            EXPECT_EQ(step, kEnergyStepSeconds);
            ++run.spender_calls;
        });
    return run;
}

ShieldArmourState shields_of(std::array<float, 4> values, float cap, float regen = 1.0f, float power = 0.0f) {
    ShieldArmourState s;
    s.shield = values;
    s.shield_capacity = {cap, cap, cap, cap};
    s.shield_regen = regen;
    s.shield_power = power;
    s.has_shield = 1;
    return s;
}

TEST(PlayerEnergy, StepDebtCarriesFromFrameToFrame) {
    const struct {
        const char* name;
        float start_debt;
        float frame;
        int steps;
        float debt_after;
    } kCases[] = {
        {"a 60 Hz frame runs one step", 0.0f, 0.016f, 1, 0.0355f},
        {"the next owes none", 0.0355f, 0.016f, 0, 0.0195f},
        {"nor the one after", 0.0195f, 0.016f, 0, 0.0035f},
        {"then one falls due again", 0.0035f, 0.016f, 1, 0.039f},
        {"a 0.2 s frame runs four", 0.0f, 0.2f, 4, 0.006f},
        {"exactly one step", 0.0f, 0.0515f, 1, 0.0f},
        {"no time runs nothing", 0.0f, 0.0f, 0, 0.0f},
        {"a 2 s frame stops at 20 and drops the backlog", 0.0f, 2.0f, 20, 0.0515f},
        {"20 steps exactly are not a backlog", 0.0f, 1.03f, 20, 0.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerEnergyClock clock;
        clock.step_debt = c.start_debt;
        float pool = 0.0f;
        const EnergyRun run = advance(clock, pool, 100.0f, nullptr, c.frame);
        EXPECT_EQ(run.report.steps, c.steps);
        EXPECT_EQ(run.source_calls, c.steps);
        EXPECT_EQ(run.spender_calls, c.steps);
        EXPECT_NEAR(clock.step_debt, c.debt_after, 1e-5f);
    }
}

TEST(PlayerEnergy, RechargeFillsToCapacityAndReportsThePoolBeforeDraws) {
    const struct {
        const char* name;
        float pool;
        float capacity;
        float recharge;
        float expected;
    } kCases[] = {
        {"one step's worth", 10.0f, 100.0f, 20.0f, 10.0f + 20.0f * 0.0515f},
        {"capped", 99.9f, 100.0f, 20.0f, 100.0f},
        {"no capacity holds nothing", 5.0f, -3.0f, 20.0f, 0.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerEnergyClock clock;
        float pool = c.pool;
        const EnergyRun run = advance(clock, pool, c.capacity, nullptr, 0.016f, c.recharge);
        EXPECT_NEAR(pool, c.expected, 1e-5f);
        EXPECT_NEAR(run.report.pool_before, c.expected, 1e-5f);
        EXPECT_EQ(run.report.brownout, 1.0f);
    }
}

TEST(PlayerEnergy, WeakestFacingTakesEveryFacingsShareOfTheRecharge) {
    // Facings in the order left, right, front, back; rate 2 x coefficient 1.5 x 0.0515 a facing.
    const float share = 2.0f * 1.5f * 0.0515f;
    const struct {
        const char* name;
        std::array<float, 4> before;
        std::array<float, 4> after;
    } kCases[] = {
        {"the first of two fives, three below cap", {10, 5, 5, 20}, {10, 5 + 3 * share, 5, 20}},
        {"all equal: the left", {1, 1, 1, 1}, {1 + 4 * share, 1, 1, 1}},
        {"one below cap, capped at it", {20, 20, 19.9f, 20}, {20, 20, 20, 20}},
        {"above cap is cut first", {25, 20, 20, 0}, {20, 20, 20, share}},
        {"all full: nothing", {20, 20, 20, 20}, {20, 20, 20, 20}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShieldArmourState s = shields_of(c.before, 20.0f, 1.5f);
        PlayerEnergyClock clock;
        float pool = 50.0f;
        advance(clock, pool, 100.0f, &s, 0.016f, 0.0f, false, 0.0f, 2.0f);
        for (std::size_t f = 0; f < 4; ++f) EXPECT_NEAR(s.shield[f], c.after[f], 1e-5f) << "facing " << f;
        EXPECT_EQ(pool, 50.0f);  // recharge costs nothing without upkeep
    }
}

TEST(PlayerEnergy, FacingCapsFollowGeneratorDamageAndPowerLevel) {
    const struct {
        const char* name;
        float damage;
        int level;
        int levels;
        float cap;
    } kCases[] = {
        {"whole", 0.0f, 0, 0, 40.0f},
        {"quarter damaged", 25.0f, 0, 0, 30.0f},
        {"destroyed", 100.0f, 0, 0, 0.0f},
        {"over destroyed", 150.0f, 0, 0, 0.0f},
        {"half power", 0.0f, 1, 2, 20.0f},
        {"full power level", 0.0f, 2, 2, 40.0f},
        {"damaged at half power", 50.0f, 1, 2, 10.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShieldArmourState s = shields_of({0, 0, 0, 0}, 40.0f);
        s.shield_damage_percent = c.damage;
        s.shield_level = c.level;
        s.shield_levels = c.levels;
        for (int f = 0; f < 4; ++f) EXPECT_NEAR(shield_facing_cap(s, f), c.cap, 1e-5f);
    }
}

TEST(PlayerEnergy, GeneratorDamage100EmptiesTheShieldsForGood) {
    ShieldArmourState s = shields_of({10, 5, 5, 20}, 20.0f);
    s.shield_damage_percent = 100.0f;
    PlayerEnergyClock clock;
    float pool = 50.0f;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        advance(clock, pool, 100.0f, &s, 0.2f, 10.0f);
        EXPECT_EQ(s.shield, (std::array<float, 4>{0, 0, 0, 0}));
    }
}

TEST(PlayerEnergy, UpkeepIsPaidOrScalesTheShieldsDown) {
    // Upkeep = sum x power x 0.25 / 402.98102 x 0.0515.
    const float sum = 40.0f;
    const float power = 100.0f;
    const float upkeep = sum * power * 0.25f / 402.98102f * 0.0515f;
    const struct {
        const char* name;
        float pool;
        float granted;
        float brownout;
        float pool_after;
    } kCases[] = {
        {"paid in full", 10.0f, upkeep, 1.0f, 10.0f - upkeep},
        {"half paid", upkeep / 2, upkeep / 2, 0.5f, 0.0f},
        {"empty pool", 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShieldArmourState s = shields_of({10, 10, 10, 10}, 20.0f, 0.0f, power);
        PlayerEnergyClock clock;
        float pool = c.pool;
        const EnergyRun run = advance(clock, pool, 100.0f, &s, 0.016f);
        EXPECT_NEAR(run.report.shield_request, upkeep, 1e-6f);
        EXPECT_NEAR(run.report.shield_granted, c.granted, 1e-6f);
        EXPECT_NEAR(run.report.brownout, c.brownout, 1e-5f);
        EXPECT_NEAR(pool, c.pool_after, 1e-6f);
        EXPECT_NEAR(s.shield[0], 10.0f * c.brownout, 1e-4f);
    }
}

TEST(PlayerEnergy, EmptyPoolScalesShieldsToZeroThenTheWeakestRecharges) {
    ShieldArmourState s = shields_of({10, 10, 10, 10}, 20.0f, 1.0f, 100.0f);
    PlayerEnergyClock clock;
    float pool = 0.0f;
    const EnergyRun run = advance(clock, pool, 100.0f, &s, 0.016f, 0.0f, false, 0.0f, 1.0f);
    EXPECT_EQ(run.report.brownout, 0.0f);
    EXPECT_NEAR(s.shield[0], 4 * 0.0515f, 1e-6f);
    EXPECT_EQ(s.shield[1], 0.0f);
    EXPECT_EQ(s.shield[3], 0.0f);
}

TEST(PlayerEnergy, InactiveOrMissingShieldsAreLeftAlone) {
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given);
        ShieldArmourState s = shields_of({1, 2, 3, 4}, 20.0f, 1.0f, 100.0f);
        s.has_shield = 0;
        PlayerEnergyClock clock;
        float pool = 10.0f;
        const EnergyRun run = advance(clock, pool, 100.0f, given ? &s : nullptr, 0.016f);
        EXPECT_EQ(s.shield, (std::array<float, 4>{1, 2, 3, 4}));
        EXPECT_EQ(pool, 10.0f);
        EXPECT_EQ(run.report.shield_request, 0.0f);
    }
}

TEST(PlayerEnergy, AfterburnerPaysEachStepWhileThePoolLasts) {
    const float cost = 20.0f * 0.0515f;
    const struct {
        const char* name;
        bool commanded;
        float pool;
        float frame;
        float pool_after;
        std::uint8_t lit;
    } kCases[] = {
        {"paid", true, 10.0f, 0.016f, 10.0f - cost, 1},
        {"two steps", true, 10.0f, 0.1f, 10.0f - 2 * cost, 1},
        {"short of energy", true, cost / 2, 0.016f, cost / 2, 0},
        {"the second step cannot pay", true, cost * 1.5f, 0.1f, cost * 0.5f, 0},
        {"not commanded", false, 10.0f, 0.016f, 10.0f, 0},
        {"not commanded, no step", false, 10.0f, 0.0f, 10.0f, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerEnergyClock clock;
        clock.afterburner_lit = 1;
        float pool = c.pool;
        advance(clock, pool, 100.0f, nullptr, c.frame, 0.0f, c.commanded, 20.0f);
        EXPECT_NEAR(pool, c.pool_after, 1e-5f);
        EXPECT_EQ(clock.afterburner_lit, c.lit);
    }
}

TEST(PlayerEnergy, CommandedWithoutAStepKeepsTheFlame) {
    PlayerEnergyClock clock;
    clock.step_debt = 0.04f;
    clock.afterburner_lit = 1;
    float pool = 10.0f;
    const EnergyRun run = advance(clock, pool, 100.0f, nullptr, 0.016f, 0.0f, true, 20.0f);
    EXPECT_EQ(run.report.steps, 0);
    EXPECT_EQ(clock.afterburner_lit, 1);
}

TEST(PlayerEnergy, SpenderRunsAfterRechargeShieldsAndAfterburner) {
    ShieldArmourState s = shields_of({10, 10, 10, 10}, 20.0f, 0.0f, 100.0f);
    const float upkeep = 40.0f * 100.0f * 0.25f / 402.98102f * 0.0515f;
    PlayerEnergyClock clock;
    float pool = 10.0f;
    std::vector<float> seen;
    advance_player_energy(
        clock, pool, 100.0f, &s, 1.0f, true, 20.0f, 0.016f, [] { return 10.0f; },
        [&](float& p, float) {
            seen.push_back(p);
            p -= 1.0f;
        });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 10.0f + 10.0f * 0.0515f - upkeep - 20.0f * 0.0515f, 1e-5f);
    EXPECT_NEAR(pool, seen[0] - 1.0f, 1e-6f);
}

TEST(PlayerEnergy, SameInputsGiveTheSameResult) {
    const auto run = [] {
        ShieldArmourState s = shields_of({3, 9, 1, 7}, 12.0f, 1.25f, 60.0f);
        PlayerEnergyClock clock;
        float pool = 4.0f;
        float frames[] = {0.016f, 0.033f, 0.2f, 0.001f, 0.07f};
        PlayerEnergyStepReport last;
        for (float f : frames) last = advance(clock, pool, 30.0f, &s, f, 7.0f, true, 25.0f).report;
        return std::make_tuple(s, clock, pool, last);
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace voidhaul::sim
