#include "game/universe/mod_base_fixtures.h"
#include "game/missions/boards.h"

#include "game/missions/mod_offers.h"
#include "game/session/player_session.h"
#include "game/universe/jump_registry.h"
#include "support/mission_universe.h"
#include "support/rand_mode.h"

#include <gtest/gtest.h>

#include <set>

namespace voidhaul::game {
namespace {

using misntext::BoardKind;
using misntext::Category;
using mission_mods::Board;
using mission_mods::Kind;

mission_mods::MissionType type_on(Board board, std::string key, std::int32_t weight, Kind kind = Kind::scout) {
    mission_mods::MissionType t;
    t.mod = "pack";
    t.key = std::move(key);
    t.kind = kind;
    t.weight = weight;
    t.boards[static_cast<std::size_t>(board)] = true;
    t.summary = {{"", "Mod $DS"}, {"de", "Mod auf Deutsch"}};
    t.label = {{"en", "Label"}};
    t.max_jumps = 5;
    return t;
}

class Boards : public ::testing::Test {
protected:
    test::RandModeGuard twister{false};
    test::MissionTestUniverse u;
    sim::Rng rng{31};
    BoardSite site;
    BoardOfferEnv env;

    Boards() {
        site.base = 10;
        site.system = 0;
        site.base_name = "Home";
        env.table_systems = 3;
    }
};

TEST_F(Boards, SlotCountAndPlainStockOffers) {
    const BoardOfferFilter filter;
    EXPECT_TRUE(roll_board_offers(0, BoardKind::terminal, nullptr, false, u.context(), rng, filter).empty());
    EXPECT_TRUE(roll_board_offers(-3, BoardKind::terminal, nullptr, false, u.context(), rng, filter).empty());
    const BoardSlots at_mod = roll_board_offers(4, BoardKind::terminal, nullptr, true, u.context(), rng, filter);
    ASSERT_EQ(at_mod.size(), 4u);
    for (const auto& s : at_mod) EXPECT_FALSE(s);
    const BoardSlots stock = roll_board_offers(6, BoardKind::terminal, nullptr, false, u.context(), rng, filter);
    ASSERT_EQ(stock.size(), 6u);
    for (const auto& s : stock) {
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->mod_type.empty());
        EXPECT_FALSE(s->variant);
    }
}

TEST_F(Boards, TypeWeightAgainstStock) {
    mission_mods::MissionMods mods;
    mods.types = {type_on(Board::terminal, "t", 30)};
    const BoardOffers offers = make_board_offers(mods, BoardKind::terminal, site, env, 0);
    ASSERT_EQ(offers.types.size(), 1u);
    EXPECT_EQ(offers.stock_weight, 100);
    EXPECT_TRUE(offers.stock_enabled);
    // Each slot draws once first: r * 130 / 32768 below 100 is stock, 100 to 129 the type.
    for (int i = 0; i < 200; ++i) {
        u.claims.clear();
        sim::Rng copy = rng;
        const std::int64_t roll = std::int64_t{sim::rand15(copy)} * 130 / 32768;
        const BoardSlots slots = roll_board_offers(1, BoardKind::terminal, &offers, false, u.context(), rng, {});
        ASSERT_TRUE(slots[0]);
        EXPECT_EQ(slots[0]->mod_type.empty(), roll < 100) << roll;
        if (!slots[0]->mod_type.empty()) {
            EXPECT_EQ(slots[0]->summary.substr(0, 4), "Mod ");
            EXPECT_EQ(slots[0]->label, "Label");
        }
    }
}

TEST_F(Boards, StockSwitchedOffAndLocalOnly) {
    mission_mods::MissionMods mods;
    mods.rules[static_cast<std::size_t>(Board::merchants)].kind_weights[static_cast<std::size_t>(Kind::cargo)] = 0;
    mods.rules[static_cast<std::size_t>(Board::merchants)].kind_weights[static_cast<std::size_t>(Kind::bounty)] = -1;
    const BoardOffers off = make_board_offers(mods, BoardKind::merchants, site, env, 0);
    EXPECT_EQ(off.stock_weight, 0);
    EXPECT_FALSE(off.stock_enabled);
    for (const auto& s : roll_board_offers(4, BoardKind::merchants, &off, false, u.context(), rng, {})) EXPECT_FALSE(s);

    BoardOfferFilter none{0, true, 0};
    for (const auto& s : roll_board_offers(4, BoardKind::terminal, nullptr, false, u.context(), rng, none)) EXPECT_FALSE(s);
    BoardOfferFilter local{0, true, 64};
    for (const auto& s : roll_board_offers(6, BoardKind::terminal, nullptr, false, u.context(), rng, local)) {
        if (s) {
            EXPECT_FALSE(misntext::offer_requires_jump(*s, 0));
        }
    }
}

TEST_F(Boards, TypesFilteredByBaseMissionsAndDifficulty) {
    mission_mods::MissionMods mods;
    mods.types = {type_on(Board::terminal, "a", 10), type_on(Board::terminal, "b", 10), type_on(Board::merchants, "c", 10),
                  type_on(Board::terminal, "d", 0), type_on(Board::terminal, "e", 10)};
    mods.types[1].required_missions = 5;
    mods.types[4].offered_bases.deny = {{shipstuff_mods::SelectorKind::base, "", 10}};
    site.dealer_base.code = 10;
    BoardOffers offers = make_board_offers(mods, BoardKind::terminal, site, env, 4);
    ASSERT_EQ(offers.types.size(), 1u);
    EXPECT_EQ(offers.types[0]->key, "a");
    offers = make_board_offers(mods, BoardKind::terminal, site, env, 5);
    ASSERT_EQ(offers.types.size(), 2u);

    mods.types[1].variants.resize(1);
    mods.types[1].variants[0].difficulty = {95, 100};
    offers = make_board_offers(mods, BoardKind::terminal, site, env, 5);
    misntext::GenerationContext ctx = u.context();
    EXPECT_FALSE(without_unfit_types(offers, ctx));  // no pilot: every type fits
    ctx.pilot = misntext::DifficultyPilot{0, 0, 0};
    const std::optional<BoardOffers> fitted = without_unfit_types(offers, ctx);
    ASSERT_TRUE(fitted);
    ASSERT_EQ(fitted->types.size(), 1u);
    EXPECT_EQ(fitted->types[0]->key, "a");
    EXPECT_EQ(fitted->weights, (std::vector<std::int32_t>{10}));
}

TEST_F(Boards, StockKindReweighting) {
    mission_mods::BoardRules even;
    for (auto& w : even.kind_weights) w = 200;
    EXPECT_FALSE(mission_mods::stock_kinds_reweighted(&even, Board::mercenaries));
    mission_mods::BoardRules rules;
    rules.kind_weights[static_cast<std::size_t>(Kind::patrol)] = 0;
    rules.kind_weights[static_cast<std::size_t>(Kind::bounty)] = 200;
    EXPECT_TRUE(mission_mods::stock_kinds_reweighted(&rules, Board::mercenaries));
    std::map<Category, int> seen;
    for (int i = 0; i < 300; ++i) {
        u.claims.clear();
        const std::optional<misntext::GeneratedOffer> o = roll_stock_offer(BoardKind::mercenaries, &rules, u.context(), rng);
        if (o) ++seen[o->category];
    }
    EXPECT_EQ(seen.count(Category::patrol), 0u);
    EXPECT_GT(seen[Category::bounty], seen[Category::scout]);
    EXPECT_GT(seen[Category::scout], 0);
}

TEST_F(Boards, StockEncounterReplacement) {
    mission_mods::BoardRules rules;
    mission_mods::StockEncounterRule rule;
    rule.stock_weight = 0;
    mission_mods::StockEncounterRule::Encounter enc;
    enc.variants.resize(1);
    enc.variants[0].key = "v";
    enc.variants[0].difficulty = {90, 100};
    rule.encounters = {enc};
    rules.stock_encounters[static_cast<std::size_t>(Kind::scout)] = rule;
    misntext::GeneratedOffer offer;
    offer.category = Category::scout;
    offer.board = BoardKind::terminal;
    misntext::GenerationContext ctx = u.context();
    ctx.pilot = misntext::DifficultyPilot{0, 0, 0};
    apply_stock_encounter(offer, &rules, ctx, rng);
    EXPECT_FALSE(offer.variant);  // outside the pilot's band: the stock encounter stays
    ctx.pilot.reset();
    sim::Rng untouched = rng;
    apply_stock_encounter(offer, &rules, ctx, rng);
    ASSERT_TRUE(offer.variant);
    EXPECT_EQ(offer.variant->key, "v");
    EXPECT_EQ(rng.next(), untouched.next());  // one entry: no draw
}

TEST_F(Boards, JumpHopsAndDestroyedBaseFilters) {
    u.systems[1].jumps = {{0, 1, 0, 12}};
    u.systems[1].optional_jumps = {{0, 1, 2, 13}};
    JumpRegistry registry(u.systems);
    sectors::RouteLocks open;
    auto hops = flight_jump_hops(registry, 0, open);
    EXPECT_EQ(hops, (std::unordered_map<std::uint32_t, std::int32_t>{{0, 0}, {1, 1}, {2, 2}}));
    sectors::RouteLocks locked;
    locked.all = true;
    hops = flight_jump_hops(registry, 0, locked);
    EXPECT_EQ(hops, (std::unordered_map<std::uint32_t, std::int32_t>{{0, 0}, {1, 1}}));
    EXPECT_TRUE(flight_jump_hops(registry, 77, open).empty());

    ASSERT_TRUE(registry.register_engine_built_system({2, "sys", "sys", "", ""}));
    SyntheticNavPoint dock = test::base_nav("dock", 3, 0);
    dock.destructible = universe::ModNavDestructible{};
    ASSERT_TRUE(registry.register_nav_point(2, dock));
    const std::vector<DestroyedBase> destroyed{{"base:#12", std::nullopt}, {"modbase:sys#dock", std::nullopt}};
    env.destroyed_bases = &destroyed;
    env.registry = &registry;
    env.stock_base_destroyed = [](std::uint8_t code) { return code == 12; };
    const StockBaseFilter stock = stock_destination_filter(env, {});
    ASSERT_TRUE(stock);
    EXPECT_FALSE(stock(12));
    EXPECT_TRUE(stock(10));
    const ModBaseFilter mod = mod_destination_filter(env, [](const std::string& k) { return k != "other#x"; });
    EXPECT_FALSE(mod("sys#dock"));
    EXPECT_FALSE(mod("other#x"));
    EXPECT_TRUE(mod("sys#pad"));
    env.destroyed_bases = nullptr;
    EXPECT_FALSE(stock_destination_filter(env, {}));
}

TEST_F(Boards, ModOfferDestinations) {
    mission_mods::MissionType t = type_on(Board::terminal, "far", 10);
    t.destinations = {{false, 2}};
    t.max_jumps = 1;
    BoardOffers offers;
    offers.kind = BoardKind::terminal;
    offers.site = site;
    offers.env = env;
    EXPECT_FALSE(generate_mod_offer(t, offers, u.context(), rng));  // two jumps away
    t.max_jumps = 2;
    const std::optional<misntext::GeneratedOffer> o = generate_mod_offer(t, offers, u.context(), rng);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->system, 2);
    EXPECT_EQ(o->jumps, 2);
    EXPECT_EQ(o->mod_type, "pack/far");

    // A destination base filter that allows only a destroyed base leaves nothing.
    mission_mods::MissionType cargo = type_on(Board::terminal, "haul", 10, Kind::defend);
    cargo.destinations = {{false, 1}};
    cargo.has_destination_bases = true;
    cargo.destination_bases.allow = {{shipstuff_mods::SelectorKind::base, "", 12}};
    std::vector<shipstuff_mods::DealerBase> stock_bases(1);
    stock_bases[0].code = 12;
    offers.env.stock_bases = &stock_bases;
    EXPECT_TRUE(generate_mod_offer(cargo, offers, u.context(), rng));
    u.claims.clear();
    const std::vector<DestroyedBase> destroyed{{"base:#12", std::nullopt}};
    offers.env.destroyed_bases = &destroyed;
    offers.env.stock_base_destroyed = [](std::uint8_t code) { return code == 12; };
    EXPECT_FALSE(generate_mod_offer(cargo, offers, u.context(), rng));
}

TEST_F(Boards, RecordSideMission) {
    std::vector<sectors::System> systems = u.systems;
    JumpRegistry registry(systems);
    BoardOffers offers;
    offers.env.registry = &registry;
    offers.env.table_systems = 2;
    misntext::GeneratedMissionExtras extras;
    extras.variant_name = "x";

    SideMission side;
    side.save_name = "kept";
    misntext::GeneratedOffer stock;
    record_mod_side_mission(side, stock, &offers, extras);
    EXPECT_TRUE(side.mod_key.empty());
    EXPECT_EQ(side.extras, misntext::GeneratedMissionExtras{});
    stock.variant.emplace();
    record_mod_side_mission(side, stock, &offers, extras);
    EXPECT_EQ(side.extras, extras);

    misntext::GeneratedOffer mod;
    mod.mod_type = "pack/t";
    mod.mod_base_key = "sys#dock";
    mod.system = 2;
    mod.extra_systems = {2, 1};
    record_mod_side_mission(side, mod, &offers, extras);
    EXPECT_EQ(side.mod_key, "pack/t");
    EXPECT_EQ(side.mod_base, "sys#dock");
    ASSERT_EQ(side.flight_systems.size(), 1u);
    EXPECT_EQ(side.flight_systems[0].first, 2);
    EXPECT_EQ(side.flight_systems[0].second, registry.key_for_handle(2));
    EXPECT_EQ(side.save_name, "kept");
    offers.env.table_systems = 3;
    record_mod_side_mission(side, mod, &offers, extras);
    EXPECT_TRUE(side.flight_systems.empty());
}

// Boards rolled for long at one base use up the nav points of a system they cannot reach: the
// attempts refused for distance keep their claims, so the boards of that system offer none of
// its claimed nav points until the claims are given back.
TEST_F(Boards, ThousandBoardsUseUpFarNavPoints) {
    u.systems.pop_back();
    u.base_systems.erase(8);
    u.skipped = {{0, 1}};
    for (auto& q : u.quadrants) q.systems.pop_back();
    u.rebuild();
    for (int board = 0; board < 1000; ++board) {
        roll_board_offers(6, BoardKind::terminal, nullptr, false, u.context(10), rng, {});
    }
    // Beta's five nav points (claim numbers 0 to 4) are all claimed.
    for (std::uint16_t key = 256; key < 261; ++key) EXPECT_EQ(u.claims.count(key), 1u) << key;
    const misntext::NavPointClaims far = u.claims;
    for (int board = 0; board < 20; ++board) {
        for (const auto& slot : roll_board_offers(6, BoardKind::terminal, nullptr, false, u.context(12), rng, {})) {
            ASSERT_TRUE(slot);
            const bool claims = slot->category != Category::cargo && slot->category != Category::smuggle &&
                                slot->category != Category::bounty;
            EXPECT_FALSE(slot->system == 1 && slot->nav != 0 && claims) << static_cast<int>(slot->category);
        }
        u.claims = far;
    }
    // With the claims given back, Beta's patrols and defends come again.
    std::set<Category> seen;
    for (int board = 0; board < 20; ++board) {
        u.claims.clear();
        for (const auto& slot : roll_board_offers(6, BoardKind::terminal, nullptr, false, u.context(12), rng, {})) {
            if (slot && slot->system == 1 && slot->nav != 0) seen.insert(slot->category);
        }
    }
    EXPECT_TRUE(seen.count(Category::patrol));
    EXPECT_TRUE(seen.count(Category::defend));
}

TEST(MissionModRecords, TextsBoardsAndKinds) {
    const mission_mods::LocalText texts{{"", "plain"}, {"en", "english"}, {"fr", "french"}};
    EXPECT_EQ(mission_mods::text_for(texts, "fr"), "french");
    EXPECT_EQ(mission_mods::text_for(texts, "de"), "plain");
    EXPECT_EQ(mission_mods::text_for({{"en", "english"}, {"aa", "first"}}, "de"), "english");
    EXPECT_EQ(mission_mods::text_for({{"zz", "z"}, {"aa", "a"}}, "de"), "a");
    EXPECT_EQ(mission_mods::text_for({}, "de"), "");
    EXPECT_EQ(mission_mods::board_for(BoardKind::bar), Board::bar);
    EXPECT_EQ(mission_mods::board_for(BoardKind::merchants), Board::merchants);
    EXPECT_EQ(mission_mods::board_for(static_cast<BoardKind>(7)), Board::terminal);
    EXPECT_EQ(mission_mods::category_for_kind(static_cast<Kind>(40)), Category::patrol);
    EXPECT_EQ(mission_mods::kind_for_category(Category::smuggle), Kind::smuggle);
    EXPECT_FALSE(mission_mods::kind_for_category(static_cast<Category>(20)));
    mission_mods::MissionMods mods;
    EXPECT_EQ(mods.board_rules(Board::terminal), nullptr);
    mods.rules[0].stock_weight = 50;
    EXPECT_NE(mods.board_rules(Board::terminal), nullptr);
    EXPECT_EQ(mission_mods::effective_stock_weight(mods.board_rules(Board::terminal), Board::terminal), 50);
    EXPECT_EQ(mission_mods::effective_stock_weight(nullptr, Board::terminal), 100);
}

}  // namespace
}  // namespace voidhaul::game
