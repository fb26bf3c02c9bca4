#include "formats/missions/misntext_offer.h"

#include "support/mission_universe.h"
#include "support/rand_mode.h"

#include <gtest/gtest.h>

#include <set>

namespace voidhaul::misntext {
namespace {

using test::MissionTestUniverse;

// A DOS seed whose draws at the given positions fall in [lo, hi).
std::uint16_t dos_seed_with(std::vector<std::pair<int, std::pair<int, int>>> wanted) {
    for (std::uint32_t seed = 0; seed <= 0xFFFF; ++seed) {
        std::uint32_t state = seed;
        bool all = true;
        int at = 0;
        for (const auto& [position, range] : wanted) {
            int r = 0;
            for (; at <= position; ++at) {
                state = state * 22695477u + 1u;
                r = static_cast<int>((state >> 16) & 0x7FFF);
            }
            all = all && r >= range.first && r < range.second;
        }
        if (all) return static_cast<std::uint16_t>(seed);
    }
    ADD_FAILURE() << "no seed";
    return 0;
}

// 21 * r / 32768 == 10: the pay factor is exactly 1.
constexpr std::pair<int, int> kEvenFactor{15604, 17164};

TEST(OfferPay, PatrolPayByBoard) {
    const test::RandModeGuard dos(true);
    MissionTestUniverse u;
    const GenerationContext ctx = u.context();
    GeneratedOffer offer;
    offer.category = Category::patrol;
    offer.nav_count = 4;
    offer.jumps = 2;
    offer.enemy = 5;
    sim::Rng rng(1);
    const struct {
        BoardKind board;
        Category category;
        std::uint32_t pay;
    } kCases[] = {
        {BoardKind::terminal, Category::patrol, 10300},
        {BoardKind::mercenaries, Category::patrol, 15450},
        {BoardKind::merchants, Category::patrol, 15450},
        {BoardKind::merchants, Category::bounty, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.board));
        offer.category = c.category;
        if (c.category == Category::bounty) {
            offer.bounty_systems = 2;
            offer.nav_count = 0;
        }
        sim::set_dos_rand_seed(dos_seed_with({{0, kEvenFactor}}));
        const std::uint32_t expected = c.category == Category::bounty ? (3500 * 2 + 3600) * 2 : c.pay;
        EXPECT_EQ(compute_pay(offer, c.board, ctx, 10, rng), expected);
    }
}

TEST(OfferPay, CargoFloorAndFactors) {
    const test::RandModeGuard dos(true);
    MissionTestUniverse u;
    const GenerationContext ctx = u.context();
    GeneratedOffer offer;
    offer.category = Category::cargo;
    sim::Rng rng(1);
    sim::set_dos_rand_seed(dos_seed_with({{1, kEvenFactor}}));
    EXPECT_EQ(compute_pay(offer, BoardKind::terminal, ctx, 10, rng), 1300u);
    offer.category = Category::scout;
    sim::set_dos_rand_seed(dos_seed_with({{0, {32767, 32768}}}));  // u = 20
    EXPECT_EQ(compute_pay(offer, BoardKind::terminal, ctx, 10, rng), 3000u * 231 / 256);
    sim::set_dos_rand_seed(dos_seed_with({{0, {0, 1}}}));  // u = 0
    EXPECT_EQ(compute_pay(offer, BoardKind::terminal, ctx, 10, rng), 3000u * 281 / 256);
}

TEST(OfferPay, DifficultyScalingAndLabels) {
    EXPECT_EQ(difficulty_scaled_pay(1000, 18), 1000u);
    EXPECT_EQ(difficulty_scaled_pay(1000, 78), 2200u);
    EXPECT_EQ(difficulty_scaled_pay(1000, 500), 2200u);
    EXPECT_EQ(difficulty_scaled_pay(6'000'000, 90), 10'000'000u);
    EXPECT_EQ(difficulty_scaled_pay(20'000'000, 0), 10'000'000u);
    EXPECT_EQ(expected_encounter_difficulty(BoardKind::merchants, {0, -1, 0}), (30u + 0 + 0 + 19) / 5);
    EXPECT_EQ(expected_encounter_difficulty(BoardKind::bar, {500000, 49, 2}), (100u + 100 + 100 + 75) / 5);
    EXPECT_EQ(expected_encounter_difficulty(BoardKind::terminal, {1999, -5, 9}), (50u + 1 + 9) / 5);
    BonusRule rule;
    rule.kind = 7;
    EXPECT_EQ(bonus_label(rule), "Bonus");
    rule.kind = 4;
    EXPECT_EQ(bonus_label(rule), "Done in time");
    rule.label = "Own";
    EXPECT_EQ(bonus_label(rule), "Own");
}

TEST(OfferGenerator, SameSeedSameOffers) {
    const test::RandModeGuard twister(false);
    for (const BoardKind board : {BoardKind::bar, BoardKind::merchants, BoardKind::mercenaries, BoardKind::terminal}) {
        SCOPED_TRACE(static_cast<int>(board));
        MissionTestUniverse a;
        MissionTestUniverse b;
        sim::Rng ra(99);
        sim::Rng rb(99);
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(generate_board_offer(board, a.context(), ra), generate_board_offer(board, b.context(), rb));
        }
        EXPECT_EQ(a.claims, b.claims);
    }
}

TEST(OfferGenerator, MerchantsPostCargoAndBountyForTheFirstClient) {
    const test::RandModeGuard twister(false);
    MissionTestUniverse u;
    sim::Rng rng(7);
    std::set<Category> seen;
    for (int i = 0; i < 200; ++i) {
        const GeneratedOffer o = generate_board_offer(BoardKind::merchants, u.context(), rng);
        seen.insert(o.category);
        EXPECT_NE(o.board_text.find("client Acme"), std::string::npos) << o.board_text;
        if (o.category == Category::cargo) {
            EXPECT_TRUE(o.has_commodity);
            EXPECT_GE(o.cargo_amount, 5);
            EXPECT_LE(o.cargo_amount, 20);
            EXPECT_NE(o.base, 10);
        }
    }
    EXPECT_EQ(seen, (std::set<Category>{Category::cargo, Category::bounty}));
}

TEST(OfferGenerator, DefendAvoidsPirateBasesAndClaimedNavPoints) {
    const test::RandModeGuard twister(false);
    MissionTestUniverse u;
    sim::Rng rng(11);
    std::set<std::pair<std::uint8_t, std::uint8_t>> used;
    for (int i = 0; i < 3; ++i) {
        const std::optional<GeneratedOffer> o = generate_fixer_offer(u.context(), rng, {Category::attack});
        ASSERT_TRUE(o);
        EXPECT_EQ(o->category, Category::attack);
    }
    u.claims.clear();
    for (int i = 0; i < 300; ++i) {
        // Only the defend offers keep their claims, as if the pilot took each of them.
        const NavPointClaims before = u.claims;
        const GeneratedOffer o = generate_board_offer(BoardKind::mercenaries, u.context(), rng);
        if (o.category != Category::defend) u.claims = before;
        if (o.category != Category::defend || o.nav == 0) continue;
        EXPECT_NE(o.base, 8);
        EXPECT_TRUE(used.insert({o.system, o.nav}).second) << "nav point offered twice";
    }
    EXPECT_FALSE(used.empty());
    EXPECT_FALSE(generate_fixer_offer(u.context(), rng, {Category::patrol}));
}

TEST(OfferGenerator, TokensAndTexts) {
    const test::RandModeGuard twister(false);
    MissionTestUniverse u;
    u.catalog.clients = {"Pay $PY", "Also $PY"};
    u.catalog.enemies[2] = "Raiders of $CL";
    sim::Rng rng(5);
    for (int i = 0; i < 100; ++i) {
        const GeneratedOffer o = generate_board_offer(BoardKind::terminal, u.context(), rng);
        ASSERT_FALSE(o.tokens.empty());
        EXPECT_EQ(o.summary.find("$DS"), std::string::npos);
        if (o.board_text.rfind("Go to", 0) == 0) {
            // The pay token inside a client name stays; the client token inside an enemy name does not.
            EXPECT_NE(o.board_text.find("for " + std::to_string(o.pay) + ", client "), std::string::npos);
            EXPECT_NE(o.board_text.find(" $PY, enemy"), std::string::npos) << o.board_text;
            if (o.enemy == 5) {
                EXPECT_NE(o.board_text.find("enemy Raiders of Pay $PY"), std::string::npos) << o.board_text;
            }
        }
        if (o.enemy == 5) {
            EXPECT_EQ(o.tokens.front().first, "$EN");
        }
        if (o.category == Category::bounty) {
            EXPECT_EQ(o.tokens[1].first, "$D1");
            EXPECT_GE(o.bounty_systems, 1);
            EXPECT_LE(o.bounty_systems, 3);
        }
    }
    std::string text = "$CL and $CL";
    replace_token(text, "$CL", "x$CLx");
    EXPECT_EQ(text, "x$CLx and x$CLx");
    EXPECT_EQ(join_names({"A", "B", "C"}, " or "), "A, B or C");
    EXPECT_EQ(join_names({}, " or "), "");
}

TEST(OfferGenerator, BountyAreaAndFledPhrase) {
    const test::RandModeGuard twister(false);
    MissionTestUniverse u;
    sim::Rng rng(2);
    std::array<std::uint8_t, 2> area{};
    EXPECT_EQ(draw_bounty_area(u.context(), 0, area, rng), 2u);  // one neighbour
    EXPECT_EQ(area, (std::array<std::uint8_t, 2>{1, 255}));
    EXPECT_EQ(draw_bounty_area(u.context(), 9, area, rng), 1u);
    const std::vector<const sectors::System*> one{&u.systems[0]};
    const std::vector<const sectors::System*> two{&u.systems[0], &u.systems[1]};
    const std::vector<const sectors::System*> three{&u.systems[0], &u.systems[1], &u.systems[2]};
    EXPECT_EQ(bounty_fled_phrase(one), "adjacent");
    EXPECT_EQ(bounty_fled_phrase(two), "Beta system");
    EXPECT_EQ(bounty_fled_phrase(three), "Beta or Gamma systems");
}

TEST(OfferGenerator, SabotageStaysAndSpyLeaves) {
    const test::RandModeGuard twister(false);
    MissionTestUniverse u;
    sim::Rng rng(4);
    for (int i = 0; i < 100; ++i) {
        u.claims.clear();
        const GeneratedOffer s = generate_offer(Category::sabotage, BoardKind::bar, u.context(), rng);
        EXPECT_EQ(s.system, 0);
        EXPECT_EQ(s.enemy, 4);
        const GeneratedOffer spy = generate_offer(Category::spy, BoardKind::bar, u.context(), rng);
        EXPECT_NE(spy.system, 0);
    }
    // An origin base without a system stands in system 0.
    const GeneratedOffer o = generate_offer(Category::scout, BoardKind::terminal, u.context(200), rng);
    EXPECT_LE(o.system, 2);
}

// An attempt refused for distance keeps the nav point it claimed: Beta cannot be reached from
// Alpha, yet boards rolled at Alpha claim Beta's nav points, and later boards at Beta offer
// none of those.
TEST(OfferGenerator, RefusedAttemptsKeepTheirClaims) {
    const test::RandModeGuard twister(false);
    MissionTestUniverse u;
    u.systems.pop_back();
    u.base_systems.erase(8);
    u.skipped = {{0, 1}};
    for (auto& q : u.quadrants) q.systems.pop_back();
    u.rebuild();
    sim::Rng rng(21);
    std::set<std::uint8_t> far;  // Beta's claim numbers held
    for (int slot = 0; slot < 60 && far.empty(); ++slot) {
        generate_board_offer(BoardKind::terminal, u.context(10), rng);
        for (const std::uint16_t key : u.claims) {
            if (key / 256 == 1) far.insert(static_cast<std::uint8_t>(key % 256));
        }
    }
    ASSERT_FALSE(far.empty());
    ASSERT_LT(far.size(), 5u);
    int offered = 0;
    for (int board = 0; board < 20; ++board) {
        const NavPointClaims before = u.claims;
        for (int slot = 0; slot < 6; ++slot) {
            const GeneratedOffer o = generate_board_offer(BoardKind::terminal, u.context(12), rng);
            if (o.system != 1 || o.nav == 0 || o.category == Category::cargo) continue;
            ++offered;
            // Beta's nav points 1 to 5 are its spheres 10 to 14, claim numbers 0 to 4.
            EXPECT_EQ(far.count(static_cast<std::uint8_t>(o.nav - 1)), 0u) << "nav " << int(o.nav);
        }
        u.claims = before;
    }
    EXPECT_GT(offered, 0);
}

// A remote destination lies in quadrant position 3 with 75 %, in positions 1 and 2 with 10 %
// each and in position 0 with 5 %: after the category draw, the preference order's draw
// (its low bit swaps positions 1 and 2), then r mod 100 (0-74, 75-84, 85-94, 95-99).
TEST(OfferGenerator, RemoteQuadrantsSplit75101005) {
    const test::RandModeGuard twister(false);
    MissionTestUniverse u;
    for (std::uint8_t q = 0; q < 4; ++q) u.quadrants[q].systems = {{static_cast<std::uint8_t>(20 + q), 0, 0, "Q", {}}};
    u.rebuild();
    constexpr int kDraws = 4000;
    sim::Rng rng(31);
    sim::Rng replay(31);
    std::array<int, 4> counts{};
    std::array<int, 4> expected{};
    for (int i = 0; i < kDraws; ++i) {
        const std::optional<ResolvedDestination> d = resolve_destination(Category::spy, u.context(), 0, rng);
        ASSERT_TRUE(d);
        ASSERT_GE(d->system, 20);
        ASSERT_LE(d->system, 23);
        ++counts[d->system - 20];
        sim::rand15(replay);  // the remote-or-local draw
        const bool low_bit = (sim::rand15(replay) & 1) != 0;
        const std::int64_t p = sim::rand15(replay) % 100;
        sim::rand15(replay);  // the pick inside the quadrant
        const int position = p < 75 ? 0 : p < 85 ? 1 : p < 95 ? 2 : 3;
        const std::array<int, 4> order = low_bit ? std::array<int, 4>{3, 2, 1, 0} : std::array<int, 4>{3, 1, 2, 0};
        ++expected[static_cast<std::size_t>(order[static_cast<std::size_t>(position)])];
    }
    EXPECT_EQ(counts, expected);
    EXPECT_NEAR(counts[3], kDraws * 0.75, kDraws * 0.02);
    EXPECT_NEAR(counts[1], kDraws * 0.10, kDraws * 0.02);
    EXPECT_NEAR(counts[2], kDraws * 0.10, kDraws * 0.02);
    EXPECT_NEAR(counts[0], kDraws * 0.05, kDraws * 0.02);
}

TEST(OfferGenerator, CategoryTable) {
    EXPECT_EQ(category_for_type_id(9), Category::smuggle);
    EXPECT_EQ(category_for_type_id(0), Category::cargo);
    EXPECT_EQ(type_id_for_category(Category::sabotage), 7);
    EXPECT_EQ(type_id_for_category(static_cast<Category>(12)), 6);
    GeneratedOffer o;
    o.system = 3;
    EXPECT_FALSE(offer_requires_jump(o, 3));
    o.extra_systems[1] = 4;
    EXPECT_TRUE(offer_requires_jump(o, 3));
}

}  // namespace
}  // namespace voidhaul::misntext
