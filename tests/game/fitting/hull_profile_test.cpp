#include "game/fitting/hull_profile.h"

#include <gtest/gtest.h>

#include "game/game_state_guard.h"
#include "game/session/ship_loadout.h"

namespace voidhaul::game {
namespace {

using H = savegame::HullClass;
using Bytes = std::vector<std::uint8_t>;
using Seat = std::array<std::int8_t, 3>;
constexpr Seat kNoSeat{-1, -1, -1};

TEST(StockHullProfiles, EveryValueOfTheTable) {
    const struct {
        H hull_class;
        std::int32_t save_code;
        const char *key, *display_name, *appearance, *type_key, *appearance_file, *death_file;
        shipart::Category art;
        std::int32_t gauge_bars, skeleton;
        Bytes guns, launchers;
        std::array<std::int32_t, 8> seat_kinds;
        std::uint16_t cargo;
        std::int32_t picker;
        const char *limits, *purchase, *same;
    } kRows[] = {
        {H::dozeva, 0, "dozeva", "Dozeva", "CLUNKER", "TARSTYPE", "CLUNKER.IFF", "CLNKDETH.IFF",
         shipart::Category::kDozeva, 12, 2, {2, 3}, {1, 4}, {-1, -1, -1, -1, -1, -1, -1, -1}, 100, 68, "CLNK", "", ""},
        {H::dazivazaz, 2, "dazivazaz", "Dazivazaz", "FIGHTER", "CENTTYPE", "FIGHTER.IFF", "FITEDETH.IFF",
         shipart::Category::kDazivazaz, 24, 4, {1, 2, 3, 4}, {2, 3}, {0, -1, -1, -1, -1, -1, -1, -1}, 50, 65, "FIGH",
         "buyfight", "samefght"},
        {H::zadave, 3, "zadave", "Zadave", "MERCHANT", "GLXYTYPE", "MERCHANT.IFF", "MRCHDETH.IFF",
         shipart::Category::kZadave, 20, 13, {2, 3}, {2, 3}, {1, 2, -1, -1, -1, -1, -1, -1}, 150, 66, "MRCH",
         "buymerch", "samemrch"},
        {H::zaziz, 1, "zaziz", "Zaziz", "TUG", "ORIOTYPE", "TUG.IFF", "TUGDETH.IFF", shipart::Category::kZaziz, 14, 43,
         {2, 3}, {0}, {0, -1, -1, -1, -1, -1, -1, -1}, 50, 67, "TUGS", "buytug", "sametug"},
    };
    const std::vector<HullProfile> stock = detail::stock_hull_profiles();
    ASSERT_EQ(stock.size(), 4u);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const auto& r = kRows[slot];
        const HullProfile& p = stock[slot];
        EXPECT_EQ(p.stock_slot, slot);
        EXPECT_EQ(p.hull_class, r.hull_class);
        EXPECT_EQ(p.save_code, r.save_code);
        EXPECT_EQ(p.alias_slot, slot);
        EXPECT_STREQ(p.key, r.key);
        EXPECT_STREQ(p.display_name, r.display_name);
        EXPECT_STREQ(p.appearance, r.appearance);
        EXPECT_STREQ(p.type_key, r.type_key);
        EXPECT_STREQ(p.appearance_file, r.appearance_file);
        EXPECT_STREQ(p.death_appearance_file, r.death_file);
        EXPECT_STREQ(p.midgame_ship, r.appearance);
        EXPECT_EQ(p.art_category, r.art);
        EXPECT_EQ(p.energy_gauge_bars, r.gauge_bars);
        EXPECT_EQ(p.cockpit_slot, slot);
        EXPECT_EQ(p.skeleton_index, r.skeleton);
        EXPECT_EQ(p.gun_hardpoints, r.guns);
        EXPECT_EQ(p.launcher_hardpoints, r.launchers);
        EXPECT_EQ(p.hardpoints.seat_kinds, r.seat_kinds);
        EXPECT_FALSE(p.own_turret_seats);
        EXPECT_EQ(p.cargo_capacity, r.cargo);
        EXPECT_EQ(p.picker_scene, r.picker);
        EXPECT_STREQ(p.limits_tag, r.limits);
        EXPECT_STREQ(p.purchase_conversation, r.purchase);
        EXPECT_STREQ(p.same_hull_conversation, r.same);
        EXPECT_EQ(p.mod_hull, nullptr);
        EXPECT_FALSE(p.player_hulls_mark);
        EXPECT_FALSE(p.session_offered);
    }
}

TEST(StockHullProfiles, LayoutsGiveTheStockSeats) {
    const std::vector<HullProfile> stock = detail::stock_hull_profiles();
    const struct {
        Seat seat0, seat1;
    } kSeats[] = {{kNoSeat, kNoSeat}, {{5, 6, 7}, kNoSeat}, {{5, 6, 7}, {8, 9, 10}}, {{5, 6, 7}, kNoSeat}};
    for (std::size_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(stock[slot].hardpoints.seats[0], kSeats[slot].seat0);
        EXPECT_EQ(stock[slot].hardpoints.seats[1], kSeats[slot].seat1);
        EXPECT_EQ(stock[slot].hardpoints.seats[2], kNoSeat);
    }
    EXPECT_EQ(stock[0].hardpoints.gun_turret[2], sim::PlayerHardpointLayout::kForward);
    EXPECT_EQ(stock[0].hardpoints.launcher_turret[4], sim::PlayerHardpointLayout::kForward);
    EXPECT_EQ(stock[3].hardpoints.launcher_turret[0], sim::PlayerHardpointLayout::kForward);
}

TEST(StockHullProfiles, LayoutOfAnotherSlotIsEmptyWithTheKinds) {
    sim::TurretSeatDevices kinds;
    kinds.fill(2);
    const sim::PlayerHardpointLayout layout = detail::stock_hardpoint_layout(4, kinds);
    sim::PlayerHardpointLayout expected;
    expected.seat_kinds = kinds;
    EXPECT_EQ(layout, expected);
}

TEST(HullProfileRegistry, FirstUseHoldsTheStockProfiles) {
    const auto& registry = detail::hull_profile_registry();
    ASSERT_EQ(registry.profiles.size(), 4u);
    const auto stock = detail::stock_hull_profiles();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_STREQ(registry.profiles[i].key, stock[i].key);
    for (const auto& o : registry.overrides) EXPECT_FALSE(o);
    EXPECT_FALSE(registry.ship_mods_in_effect);
    EXPECT_FALSE(registry.multiplayer);
}

TEST(HullProfileLookups, ByClassSaveCodeAndKey) {
    test::GameStateGuard guard;
    test::register_hull(test::mod_hull_on(0, "m/hauler"));
    test::register_hull(test::mod_hull_on(2, "m/hauler"));  // a key registered twice: the first counts
    EXPECT_EQ(hull_profile(H::none), nullptr);
    EXPECT_STREQ(hull_profile(H::zaziz)->key, "zaziz");
    EXPECT_STREQ(hull_profile(H::zadave)->key, "zadave");
    EXPECT_STREQ(hull_profile_by_save_code(1)->key, "zaziz");
    EXPECT_STREQ(hull_profile_by_save_code(2)->key, "dazivazaz");
    EXPECT_EQ(hull_profile_by_save_code(4), nullptr);
    EXPECT_EQ(hull_profile_by_save_code(-1), nullptr);
    EXPECT_EQ(mod_hull_profile(""), nullptr);
    EXPECT_EQ(mod_hull_profile("dozeva"), nullptr);  // stock keys are not looked at
    ASSERT_NE(mod_hull_profile("m/hauler"), nullptr);
    EXPECT_EQ(mod_hull_profile("m/hauler")->hull_class, H::dozeva);
}

TEST(HullProfileLookups, ShipToProfile) {
    test::GameStateGuard guard;
    auto& registry = detail::hull_profile_registry();
    test::register_hull(test::mod_hull_on(3, "m/tug"));
    registry.overrides[1] = test::override_of(1);
    const HullProfile* stock_tug = hull_profile(H::zaziz);
    const HullProfile* mod_tug = mod_hull_profile("m/tug");
    const HullProfile* over = &*registry.overrides[1];

    EXPECT_EQ(owned_hull_profile(test::loadout_of(H::none)), nullptr);
    EXPECT_EQ(hull_profile_of(test::loadout_of(H::none)), nullptr);
    EXPECT_EQ(owned_hull_profile(test::loadout_of(H::zaziz, "m/tug")), mod_tug);
    EXPECT_EQ(owned_hull_profile(test::loadout_of(H::dozeva, "m/tug")), hull_profile(H::dozeva));  // another class
    EXPECT_EQ(owned_hull_profile(test::loadout_of(H::zaziz, "m/none")), stock_tug);

    // Ship mods off: the stock profile whatever the key; overrides ignored.
    EXPECT_EQ(hull_profile_of(test::loadout_of(H::zaziz, "m/tug")), stock_tug);
    EXPECT_EQ(hull_profile_of(test::loadout_of(H::dazivazaz)), hull_profile(H::dazivazaz));
    EXPECT_EQ(ship_hold_profile(test::loadout_of(H::dazivazaz)), hull_profile(H::dazivazaz));

    registry.ship_mods_in_effect = true;
    EXPECT_EQ(hull_profile_of(test::loadout_of(H::zaziz, "m/tug")), mod_tug);
    EXPECT_EQ(hull_profile_of(test::loadout_of(H::dazivazaz)), over);
    EXPECT_EQ(ship_hold_profile(test::loadout_of(H::dazivazaz)), over);
    EXPECT_EQ(owned_hull_profile(test::loadout_of(H::dazivazaz)), hull_profile(H::dazivazaz));
    EXPECT_EQ(hull_profile_of(test::loadout_of(H::zadave)), hull_profile(H::zadave));

    registry.multiplayer = true;
    EXPECT_EQ(hull_profile_of(test::loadout_of(H::zaziz, "m/tug")), stock_tug);  // the session does not run it
    registry.profiles[4].session_offered = true;
    EXPECT_EQ(hull_profile_of(test::loadout_of(H::zaziz, "m/tug")), mod_tug);
}

TEST(HullLayerKey, PlayerHullsMarkAddsThePrefix) {
    const HullProfile stock = detail::stock_hull_profiles()[3];
    const HullProfile over = test::override_of(3);
    const HullProfile mod = test::mod_hull_on(3, "m/tug");
    EXPECT_EQ(hull_layer_key(stock), "zaziz");
    EXPECT_EQ(hull_layer_key(over), "player_hulls.zaziz");
    EXPECT_EQ(hull_layer_key(mod), "m/tug");
    EXPECT_TRUE(is_hull_layer_key("player_hulls.zaziz", over));
    EXPECT_FALSE(is_hull_layer_key("zaziz", over));
    EXPECT_FALSE(is_hull_layer_key("player_hulls.zaziz", stock));
    EXPECT_TRUE(is_hull_layer_key("zaziz", stock));
    EXPECT_TRUE(is_hull_layer_key("m/tug", mod));
}

}  // namespace
}  // namespace voidhaul::game
