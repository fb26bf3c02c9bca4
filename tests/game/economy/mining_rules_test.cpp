#include "game/economy/mining_rules.h"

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


TEST(MiningRules, BuiltInRulesNameTheStockGoods) {
    const MiningRules& rules = default_mining_rules();
    EXPECT_EQ(&rules, &default_mining_rules());
    EXPECT_EQ(rules.gate_commodity_id, 14);  // "Mining Eqpmnt"
    EXPECT_EQ(rules.gate_units, 1);
    EXPECT_EQ(rules.budget, 12);
    ASSERT_EQ(rules.ores.size(), 4u);
    const struct {
        const char* good;
        std::int32_t id;
        std::int32_t weight;
    } kOres[] = {{"Iron", 5, 60}, {"Tungsten", 6, 25}, {"Uranium", 8, 12}, {"Plutonium", 7, 3}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(kOres[i].good);
        EXPECT_EQ(rules.ores[i].good, kOres[i].good);
        EXPECT_EQ(rules.ores[i].commodity, kOres[i].id);
        EXPECT_EQ(rules.ores[i].weight, kOres[i].weight);
        EXPECT_EQ(rules.ores[i].min_units, 1);
        EXPECT_EQ(rules.ores[i].max_units, 2);
    }
    EXPECT_EQ(mining_commodity_by_name("Mining Eqpmnt"), 14);
    EXPECT_EQ(mining_commodity_by_name("Mining"), -1);
    // With one unit of the gear aboard a still ship mines at the built-in rules.
    EXPECT_TRUE(mining_rule_live(rules, {}, {{"Mining Eqpmnt", 14, 1, false, -1}}, MiningFlightTally{}, {}));
}

TEST(MiningRules, TheReadyTextComesOncePerFieldWithThePodsLeft) {
    const MiningRules rules = rules_with_ores();
    const MiningTexts texts = localized_mining_texts();
    MiningFlightTally tally;
    EXPECT_EQ(mining_ready_tag(rules, tally, {1, 0}, false, texts), "");
    EXPECT_TRUE(tally.fields.empty());  // not live: no record
    EXPECT_EQ(mining_ready_tag(rules, tally, {1, 0}, true, texts), "Mining ready: 12 pods left");
    EXPECT_EQ(mining_ready_tag(rules, tally, {1, 0}, true, texts), "");
    tally.field({1, 1}).pods = 11;
    EXPECT_EQ(mining_ready_tag(rules, tally, {1, 1}, true, texts), "Mining ready: 1 pod left");
    tally.field({1, 2}).pods = 40;
    EXPECT_EQ(mining_ready_tag(rules, tally, {1, 2}, true, texts), "Mining ready: 0 pods left");
    MiningTexts plain = texts;
    plain.ready = "Ready";
    EXPECT_EQ(mining_ready_tag(rules, tally, {1, 3}, true, plain), "Ready");
}

TEST(MiningRules, UsingUpTheGateTakesTheNormalHoldFirst) {
    const MiningRules rules = rules_with_ores();  // gate id 30
    std::vector<savegame::CargoEntry> hold{{"Mining Eqpmnt", 30, 2, true, -1},
                                           {"Iron", 10, 4, false, -1},
                                           {"Mining Eqpmnt", 30, 1, false, -1},
                                           {"Mining Eqpmnt", 30, 5, false, -1}};
    EXPECT_EQ(use_up_mining_gate(rules, hold, 3), 3);
    ASSERT_EQ(hold.size(), 3u);
    EXPECT_EQ(hold[0].quantity, 2);  // the secret compartment's stack is whole
    EXPECT_TRUE(hold[0].hidden);
    EXPECT_EQ(hold[1].type, 10);
    EXPECT_EQ(hold[2].quantity, 3);
    // Then the secret compartment, until the hold has no more.
    EXPECT_EQ(use_up_mining_gate(rules, hold, 9), 5);
    ASSERT_EQ(hold.size(), 1u);
    EXPECT_EQ(hold[0].type, 10);
    EXPECT_EQ(use_up_mining_gate(rules, hold, 1), 0);
    MiningRules unknown = rules;
    unknown.gate_commodity_id = -1;
    std::vector<savegame::CargoEntry> gear{{"Mining Eqpmnt", 30, 2, false, -1}};
    EXPECT_EQ(use_up_mining_gate(unknown, gear, 1), 0);
    EXPECT_EQ(use_up_mining_gate(rules, gear, 0), 0);
    EXPECT_EQ(gear[0].quantity, 2);
}

}  // namespace
}  // namespace voidhaul::game
