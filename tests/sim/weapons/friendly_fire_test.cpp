#include "sim/weapons/friendly_fire.h"

#include <gtest/gtest.h>

#include "sim/npc/ship.h"
#include "sim/sim_test_support.h"

namespace voidhaul::sim {
namespace {

NpcShip ship(std::uint32_t id, Faction faction, std::uint8_t tier = 2) {
    NpcShip s;
    s.id = id;
    s.faction = faction;
    s.relation.tier = tier;
    return s;
}

TEST(FriendlyFire, Verdicts) {
    const NpcShip pirate1 = ship(1, kFactionPirate);
    const NpcShip pirate2 = ship(2, kFactionPirate);
    const NpcShip merchant = ship(3, kFactionMerchant);
    const NpcShip neutral = ship(4, kFactionMilitia, 2);
    const NpcShip hostile = ship(5, kFactionMilitia, 1);
    NpcShip wing1 = ship(6, kFactionUnknown);
    wing1.player_owned = 1;
    wing1.owner_player = 1;
    NpcShip wing2 = wing1;
    wing2.id = 7;
    wing2.owner_player = 2;
    const struct {
        const char* name;
        CombatParty a;
        CombatParty b;
        FriendlyVerdict v;
    } kCases[] = {
        {"two pirates", {&pirate1}, {&pirate2}, {1, 4, 4}},
        {"pirate and merchant", {&pirate1}, {&merchant}, {0, 0, 0}},
        {"the same ship", {&pirate1}, {&pirate1}, {0, -1, -1}},
        {"wingmen of two players", {&wing1}, {&wing2}, {1, 2, 2}},
        {"a wingman and its owner", {&wing1}, {nullptr, 1}, {1, 4, -1}},
        {"a wingman and another player", {&wing1}, {nullptr, 9}, {1, 2, -1}},
        {"the player and a neutral npc", {nullptr, 1}, {&neutral}, {1, -1, 2}},
        {"the player and a hostile npc", {nullptr, 1}, {&hostile}, {0, -1, 1}},
        {"a neutral npc and the player", {&neutral}, {nullptr, 1}, {1, 2, -1}},
        {"a hostile npc and the player", {&hostile}, {nullptr, 1}, {0, 1, -1}},
        {"the owner and its wingman", {nullptr, 1}, {&wing1}, {1, -1, 4}},
        {"another player and a wingman", {nullptr, 9}, {&wing1}, {1, -1, 2}},
        {"two players", {nullptr, 1}, {nullptr, 2}, {0, -1, -1}},
        {"player id 0", {nullptr, 0}, {&neutral}, {0, -1, -1}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FriendlyVerdict v = combat_parties_friendly_verdict(local_player_relations(), c.a, c.b);
        EXPECT_EQ(v.friendly, c.v.friendly);
        EXPECT_EQ(v.a_to_b, c.v.a_to_b);
        EXPECT_EQ(v.b_to_a, c.v.b_to_a);
    }
}

TEST(FriendlyFire, LogLinesAreThrottledPerPairAndKind) {
    testing::SimLogCapture capture(2);
    const NpcShip a = ship(11, kFactionPirate);
    const NpcShip b = ship(12, kFactionPirate);
    const FriendlyVerdict v{1, 4, 4};
    log_friendly_decision("gun hit", {&a}, {&b}, v, true, true);
    log_friendly_decision("gun hit", {&b}, {&a}, v, true, true);
    log_friendly_decision("contact", {&a}, {&b}, v, true, true);
    ASSERT_EQ(testing::SimLogCapture::count("friendly"), 2);
    EXPECT_EQ(testing::SimLogCapture::lines()[0].text,
              "gun hit SKIPPED: npc 11 (faction 5) -> npc 12 (faction 5) relation a->b=4 b->a=4 friendly=1 switch=1 "
              "(friendly)");
    log_friendly_decision("blast", {&a}, {nullptr, 0}, v, false, false);
    EXPECT_EQ(testing::SimLogCapture::count("friendly"), 2);
}

TEST(FriendlyFire, NoLinesBelowLevelTwo) {
    testing::SimLogCapture capture(1);
    const NpcShip a = ship(21, kFactionPirate);
    log_friendly_decision("gun hit", {&a}, {nullptr, 3}, {}, false, false);
    EXPECT_EQ(testing::SimLogCapture::count("friendly"), 0);
}

}  // namespace
}  // namespace voidhaul::sim
