#include "game/mining_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace voidhaul::game {
namespace {

MiningRules rules_with_ores() {
    MiningRules r;
    r.gate_commodity_id = 30;
    r.ores = {{"Iron", 10, 60, 1, 2}, {"Tungsten", 11, 25, 1, 2}, {"Uranium", 12, 12, 1, 2}, {"Plutonium", 13, 3, 1, 2}};
    return r;
}

const std::vector<savegame::CargoEntry> kGear{{"Mining Eqpmnt", 30, 1, false, -1}};

TEST(MiningRules, StillShipMinesUntilTheBudget) {
    const MiningRules rules = rules_with_ores();
    MiningFlightTally tally;
    const MiningFieldKey key{3, 1};
    const MiningTexts texts;
    EXPECT_TRUE(mining_rule_live(rules, {}, kGear, tally, key));
    int pods = 0;
    std::string last_text;
    for (int shot = 0; shot < 400 && pods < 12; ++shot) {
        const MiningOutcome o = mine_turret_burst(rules, {}, kGear, tally, key, shot % 7, texts);
        ASSERT_TRUE(o.kind == kMiningPod || o.kind == kMiningNoPod);
        if (o.pod) {
            ++pods;
            EXPECT_GE(o.units, 1);
            EXPECT_LE(o.units, 2);
            last_text = o.text;
        }
    }
    EXPECT_EQ(pods, 12);
    EXPECT_EQ(last_text, "Asteroid field depleted");
    EXPECT_EQ(mine_turret_burst(rules, {}, kGear, tally, key, 0, texts).kind, kMiningDepleted);
    EXPECT_EQ(mine_turret_burst(rules, {20.0f}, kGear, tally, key, 0, texts).kind, kMiningNotStill);
    EXPECT_FALSE(mining_rule_live(rules, {}, kGear, tally, key));
    EXPECT_EQ(mining_chance_percent(rules, 7), 50);
    EXPECT_EQ(mining_chance_percent(rules, 8), 25);
    EXPECT_EQ(mining_chance_percent(rules, 12), 0);
}

TEST(MiningRules, StopGateAndTextsOnce) {
    const MiningRules rules = rules_with_ores();
    MiningFlightTally tally;
    const MiningTexts texts;
    const MiningShipState moving{20.0f};
    EXPECT_EQ(mine_turret_burst(rules, moving, kGear, tally, {}, 0, texts).text, "Mining needs a full stop");
    EXPECT_EQ(mine_turret_burst(rules, moving, kGear, tally, {}, 0, texts).text, "");
    EXPECT_EQ(mine_turret_burst(rules, {0.0f, true}, kGear, tally, {}, 0, texts).kind, kMiningNotStill);
    EXPECT_EQ(mine_turret_burst(rules, moving, {}, tally, {}, 0, texts).text, "");
    const MiningOutcome none = mine_turret_burst(rules, {}, {}, tally, {}, 0, texts);
    EXPECT_EQ(none.kind, kMiningNoGate);
    EXPECT_EQ(none.text, "No mining equipment aboard");
    EXPECT_EQ(mine_turret_burst(rules, {}, {}, tally, {}, 0, texts).text, "");
    MiningRules off = rules;
    off.enabled = false;
    EXPECT_EQ(mine_turret_burst(off, {}, kGear, tally, {}, 0, texts).kind, kMiningOff);
}

TEST(MiningRules, SameShotsSamePods) {
    const MiningRules rules = rules_with_ores();
    const auto run = [&] {
        MiningFlightTally tally;
        std::vector<std::pair<int, int>> got;
        for (int shot = 0; shot < 40; ++shot) {
            const MiningOutcome o = mine_turret_burst(rules, {}, kGear, tally, {2, 5}, shot % 3, MiningTexts{});
            got.push_back({o.ore, o.units});
        }
        return got;
    };
    EXPECT_EQ(run(), run());
}

TEST(MiningRules, RollHashPinned) {
    // FNV-1a of twenty zero bytes with the MurmurHash3 finaliser.
    std::uint32_t h = 2166136261u;
    for (int i = 0; i < 20; ++i) h *= 16777619u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    EXPECT_EQ(mining_roll_hash({0, 0}, 0, 0, 0), h);
    EXPECT_NE(mining_roll_hash({0, 0}, 0, 0, 1), h);
}

TEST(MiningRules, WeightZeroNeverAndUnitFloor) {
    MiningRules rules = rules_with_ores();
    rules.chance = 100;
    rules.budget = 1000;
    rules.diminishing_after = 1000;
    rules.ores = {{"Iron", 10, 0, 1, 2}, {"Gold", 14, 5, 0, 0}};
    MiningFlightTally tally;
    for (int shot = 0; shot < 30; ++shot) {
        const MiningOutcome o = mine_turret_burst(rules, {}, kGear, tally, {}, 0, MiningTexts{});
        ASSERT_TRUE(o.pod);
        EXPECT_EQ(o.ore, 1);
        EXPECT_EQ(o.units, 1);
    }
}

}  // namespace
}  // namespace voidhaul::game
