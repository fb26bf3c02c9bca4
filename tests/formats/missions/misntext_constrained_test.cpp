#include "formats/missions/misntext_constrained.h"

#include "support/mission_universe.h"
#include "support/rand_mode.h"

#include <gtest/gtest.h>

namespace voidhaul::misntext {
namespace {

using test::MissionTestUniverse;

OfferConstraints constraints(Category category, std::vector<std::pair<std::uint8_t, std::uint8_t>> destinations = {}) {
    OfferConstraints k;
    k.category = category;
    k.board = BoardKind::terminal;
    k.mod_type = "mod/type";
    k.label = "Label";
    k.summary = "Sum $PY and $PY at $BN";
    k.base_name = "Home";
    k.destinations = std::move(destinations);
    k.max_jumps = 5;
    return k;
}

class ConstrainedOffer : public ::testing::Test {
protected:
    test::RandModeGuard twister{false};
    MissionTestUniverse u;
    sim::Rng rng{17};
};

TEST_F(ConstrainedOffer, TextsTokensAndTypeFields) {
    OfferConstraints k = constraints(Category::scout, {{1, 1}});
    k.clients = {"Client $CL"};
    const std::optional<GeneratedOffer> o = generate_constrained_offer(k, u.context(), rng);
    ASSERT_TRUE(o);
    const std::string pay = std::to_string(o->pay);
    EXPECT_EQ(o->summary, "Sum " + pay + " and " + pay + " at Home");
    EXPECT_EQ(o->board_text, o->summary);  // no board texts: the summary
    EXPECT_EQ(o->mod_type, "mod/type");
    EXPECT_EQ(o->label, "Label");
    EXPECT_EQ(o->system, 1);
    EXPECT_EQ(o->jumps, 1);
    EXPECT_EQ(o->tokens.front(), (std::pair<std::string, std::string>{"$CL", "Client $CL"}));
}

TEST_F(ConstrainedOffer, UnreachableOrPirateOnlyDestinationsGiveNothing) {
    EXPECT_FALSE(generate_constrained_offer(constraints(Category::scout, {{3, 1}, {200, 0}}), u.context(), rng));
    EXPECT_FALSE(generate_constrained_offer(constraints(Category::defend, {{2, 2}}), u.context(), rng));
    const std::optional<GeneratedOffer> beta = generate_constrained_offer(constraints(Category::defend, {{1, 1}}), u.context(), rng);
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->base, 12);
    EXPECT_EQ(beta->nav, 1);
    // The claim stands: a second defend there is refused.
    EXPECT_FALSE(generate_constrained_offer(constraints(Category::defend, {{1, 1}}), u.context(), rng));
}

TEST_F(ConstrainedOffer, PatrolNavList) {
    OfferConstraints k = constraints(Category::patrol, {{1, 1}});
    k.navs = {2, 3, 1};  // nav 1 hosts a base: not for a patrol
    const std::optional<GeneratedOffer> o = generate_constrained_offer(k, u.context(), rng);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->nav_count, 2);
    EXPECT_EQ(o->patrol_navs, (std::vector<std::uint8_t>{2, 3}));
    EXPECT_TRUE(o->nav == 2 || o->nav == 3);
    EXPECT_EQ(u.claims.size(), 1u);
}

TEST_F(ConstrainedOffer, PayModesAndBonuses) {
    OfferConstraints k = constraints(Category::scout, {{1, 3}});
    k.pay_mode = 2;
    k.pay_min = 9000;
    k.pay_max = 1000;
    k.pay_per_jump = 100;
    for (int i = 0; i < 50; ++i) {
        u.claims.clear();
        const std::optional<GeneratedOffer> o = generate_constrained_offer(k, u.context(), rng);
        ASSERT_TRUE(o);
        EXPECT_GE(o->pay, 1300u);
        EXPECT_LE(o->pay, 9300u);
    }
    k.pay_mode = 1;
    k.pay_fixed = 20'000'000;
    k.variants.resize(1);
    BonusRule bonus;
    bonus.credits = 5000;
    k.bonus_rules = {bonus};
    u.claims.clear();
    std::optional<GeneratedOffer> o = generate_constrained_offer(k, u.context(), rng);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->pay, 10'000'000u);
    ASSERT_EQ(o->bonus_rules.size(), 1u);
    EXPECT_EQ(o->bonus_rules[0].amount, 0);

    k.pay_fixed = 9'500'000;
    bonus.credits = 2'000'000;
    BonusRule mul;
    mul.is_mul = true;
    mul.mul = 0.1;
    k.bonus_rules = {bonus, mul};
    k.variants[0].pay_mul = 1.0;
    u.claims.clear();
    o = generate_constrained_offer(k, u.context(), rng);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->bonus_rules[0].amount, 500'000);  // the budget left under 10,000,000
    EXPECT_EQ(o->bonus_rules[1].amount, 0);
    k.pay_fixed = 1000;
    k.variants[0].pay_mul = 1.5;
    k.variants[0].pay_add = 0.5;
    u.claims.clear();
    o = generate_constrained_offer(k, u.context(), rng);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->pay, 1501u);  // 1500.5 rounds up
    EXPECT_EQ(o->bonus_rules[0].amount, 1'000'000);
    EXPECT_EQ(o->bonus_rules[1].amount, 150);
}

TEST_F(ConstrainedOffer, BountyWithOneNeighbourNamesTwoSystems) {
    for (int i = 0; i < 20; ++i) {
        const std::optional<GeneratedOffer> o = generate_constrained_offer(constraints(Category::bounty, {{0, 0}}), u.context(), rng);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->bounty_systems, 2);
        EXPECT_EQ(o->extra_systems, (std::array<std::uint8_t, 2>{1, 255}));
    }
}

TEST_F(ConstrainedOffer, DifficultyBandsAndObjectives) {
    OfferConstraints k = constraints(Category::attack, {{1, 1}});
    k.variants.resize(1);
    k.variants[0].difficulty = {90, 100};
    GenerationContext ctx = u.context();
    ctx.pilot = DifficultyPilot{0, 0, 0};
    sim::Rng untouched = rng;
    EXPECT_FALSE(generate_constrained_offer(k, ctx, rng));
    EXPECT_EQ(rng.next(), untouched.next());  // nothing drawn
    k.variants[0].difficulty = {0, 100};
    EncounterObjective reach;
    reach.kind = kEncounterObjectiveReach;
    reach.nav = 9;
    k.objectives = {reach};
    EXPECT_FALSE(generate_constrained_offer(k, ctx, rng));
    k.objectives[0].nav = 5;
    const std::optional<GeneratedOffer> o = generate_constrained_offer(k, ctx, rng);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->variant);
    EXPECT_EQ(o->objectives.size(), 1u);
}

TEST_F(ConstrainedOffer, AnchorDestinations) {
    u.systems.push_back(MissionTestUniverse::system(3, "Added", {5, 255}, {}));
    u.anchors = {{3, 4, 1, true, 40, 1, "added#dock", "Dock"}, {3, 5, 2, false, 0, 0, "added#a", "A"}};
    u.rebuild();
    OfferConstraints k = constraints(Category::defend, {{3, 4}});
    const std::optional<GeneratedOffer> o = generate_constrained_offer(k, u.context(), rng);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->mod_base_key, "added#dock");
    EXPECT_EQ(o->nav, 4);
    EXPECT_NE(o->summary.find("Home"), std::string::npos);
    EXPECT_FALSE(generate_constrained_offer(k, u.context(), rng));  // the anchor is claimed
    k.mod_base_ok = [](const std::string& key) { return key != "added#dock"; };
    u.claims.clear();
    EXPECT_FALSE(generate_constrained_offer(k, u.context(), rng));
    OfferConstraints patrol = constraints(Category::patrol, {{3, 4}});
    const std::optional<GeneratedOffer> p = generate_constrained_offer(patrol, u.context(), rng);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->patrol_navs, (std::vector<std::uint8_t>{5}));
}

}  // namespace
}  // namespace voidhaul::misntext
