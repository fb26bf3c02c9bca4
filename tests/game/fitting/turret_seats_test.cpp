#include "game/fitting/turret_seats.h"

#include <gtest/gtest.h>

#include "game/game_state_guard.h"
#include "game/fitting/hull_profile.h"

namespace voidhaul::game {
namespace {

using H = savegame::HullClass;
using Slot = ShipLoadout::TurretSlot;
constexpr std::uint8_t K = Slot::kKindRecord;

TurretSeats seats(std::initializer_list<int> set) {
    TurretSeats s;
    for (int i : set) s.fitted[static_cast<std::size_t>(i)] = true;
    return s;
}

// A ships-mod Zadave that lists its own seats: 0 tail, 1 top, 2 top, 3 bottom.
HullProfile listing_hull() {
    HullProfile p = test::mod_hull_on(2, "m/gunship");
    p.own_turret_seats = true;
    p.hardpoints.seat_kinds = {0, 1, 1, 2, -1, -1, -1, -1};
    return p;
}

TEST(TurretSeats, HullWithoutSeats) {
    const HullProfile* dozeva = hull_profile(H::dozeva);
    ShipLoadout s = test::loadout_of(H::dozeva);
    s.turret_slots = {{K, 0, true, ""}, {K, 1, true, ""}};
    EXPECT_TRUE(hull_turret_params(dozeva).empty());
    EXPECT_TRUE(hull_turret_bays(dozeva, TurretKindFlags{true, true, true}, false).empty());
    EXPECT_TRUE(hull_turret_bays(dozeva, seats({0, 1, 2, 3, 4, 5, 6, 7}), true).empty());
    EXPECT_EQ(turret_seats_of_kinds(dozeva, {true, true, true}), TurretSeats{});
    EXPECT_EQ(fitted_turret_seats(dozeva, s), TurretSeats{});
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_EQ(turret_seat_for_kind(dozeva, s, kind, true), -1);
        EXPECT_EQ(turret_seat_for_kind(dozeva, s, kind, false), -1);
    }
    EXPECT_EQ(fitted_turret_seats(nullptr, s), TurretSeats{});
    EXPECT_EQ(turret_seat_for_kind(nullptr, s, 0, false), -1);
}

TEST(TurretSeats, StockHullQueries) {
    EXPECT_EQ(hull_turret_params(H::zadave), (std::vector<int>{1, 2}));
    EXPECT_EQ(hull_turret_params(H::zaziz), (std::vector<int>{0}));
    EXPECT_TRUE(hull_turret_params(H::none).empty());
    EXPECT_EQ(hull_wing_gun_hardpoints(H::dazivazaz), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_TRUE(hull_wing_gun_hardpoints(H::none).empty());
    EXPECT_EQ(hull_picker_scene(H::dozeva), 68);
    EXPECT_EQ(hull_picker_scene(H::none), -1);
    EXPECT_EQ(hull_turret_bays(H::zadave, {false, true, true}, false),
              (TurretBayList{{1, 5}, {1, 7}, {2, 8}, {2, 10}}));
    EXPECT_EQ(hull_turret_bays(H::zadave, {false, false, true}, true), (TurretBayList{{2, 9}}));
    EXPECT_TRUE(hull_turret_bays(H::none, {true, true, true}, false).empty());
}

TEST(TurretSeats, UnsetBayBytesFollowTheDefaultNumbering) {
    HullProfile p = detail::stock_hull_profiles()[0];
    p.hardpoints.seat_kinds[2] = 1;
    EXPECT_EQ(hull_turret_bays(&p, seats({2}), false), (TurretBayList{{1, 11}, {1, 13}}));
    EXPECT_EQ(hull_turret_bays(&p, seats({2}), true), (TurretBayList{{1, 12}}));
    EXPECT_TRUE(hull_turret_bays(&p, seats({1}), false).empty());  // seat 1 has no kind
}

TEST(TurretSeats, KindRecordsOnAStockHull) {
    const HullProfile* zadave = hull_profile(H::zadave);
    ShipLoadout s = test::loadout_of(H::zadave);
    s.turret_slots = {{K, 1, true, ""}};
    EXPECT_EQ(fitted_turret_seats(zadave, s), seats({0}));
    EXPECT_EQ(turret_seat_for_kind(zadave, s, 2, false), 1);
    EXPECT_EQ(turret_seat_for_kind(zadave, s, 1, true), 0);
    EXPECT_EQ(turret_seat_for_kind(zadave, s, 1, false), -1);
    EXPECT_EQ(turret_seat_for_kind(zadave, s, 0, false), -1);
}

TEST(TurretSeats, UnfittedKindRecordCarriesItsItemOnly) {
    ShipLoadout s = test::loadout_of(H::zadave);
    s.turret_slots = {{K, 2, false, "m/bottom"}};
    EXPECT_EQ(fitted_turret_seats(hull_profile(H::zadave), s), TurretSeats{});
    EXPECT_EQ(turret_item_slots(s), (std::vector<Slot>{{1, 2, false, "m/bottom"}}));
    EXPECT_EQ(turret_item_key(s, 1), "m/bottom");
    EXPECT_EQ(turret_item_key(s, 0), "");
}

TEST(TurretSeats, ListingHullIgnoresKindRecords) {
    test::GameStateGuard guard;
    test::register_hull(listing_hull());
    const HullProfile* own = mod_hull_profile("m/gunship");
    ShipLoadout s = test::loadout_of(H::zadave, "m/gunship");
    s.turret_slots = {{2, 1, true, "m/top"}, {5, 1, false, "m/stray"}, {K, 0, true, "m/tail"}};
    EXPECT_EQ(fitted_turret_seats(own, s), seats({2}));
    EXPECT_EQ(turret_item_slots(s), (std::vector<Slot>{{2, 1, true, "m/top"}, {5, 1, false, "m/stray"}}));
    EXPECT_EQ(turret_item_key(s, 0), "");  // no seat record, and kind records do not count here
    EXPECT_EQ(turret_seat_for_kind(own, s, 1, true), 2);
    EXPECT_EQ(turret_seat_for_kind(own, s, 1, false), 1);
}

TEST(TurretSeats, OwnSeatOfAShownSeat) {
    test::GameStateGuard guard;
    test::register_hull(listing_hull());
    const HullProfile* own = mod_hull_profile("m/gunship");
    const HullProfile* alias = hull_profile(H::zadave);  // seat 0 top, seat 1 bottom
    ShipLoadout s = test::loadout_of(H::zadave, "m/gunship");
    EXPECT_EQ(own_turret_seat(s, own, 5), 5);  // the own hull itself: unchanged, kind or not
    EXPECT_EQ(own_turret_seat(s, own, 8), -1);
    EXPECT_EQ(own_turret_seat(s, nullptr, 0), -1);
    EXPECT_EQ(own_turret_seat(s, alias, 0), 1);  // no top fitted: the first top seat
    s.turret_slots = {{2, 1, true, ""}};
    EXPECT_EQ(own_turret_seat(s, alias, 0), 2);  // the first fitted top seat
    EXPECT_EQ(own_turret_seat(s, alias, 1), 3);
    EXPECT_EQ(own_turret_seat(s, alias, 2), -1);  // no seat 2 on the alias
    EXPECT_EQ(own_turret_seat(test::loadout_of(H::zadave), alias, 1), 1);  // a stock ship: unchanged
}

TEST(TurretSeats, TurretItems) {
    test::GameStateGuard guard;
    detail::new_item_registry_storage().items = {test::new_item("m/top", ItemBay::top_turret),
                                                 test::new_item("m/tail", ItemBay::tail_turret)};
    const HullProfile* zadave = hull_profile(H::zadave);
    ShipLoadout s = test::loadout_of(H::zadave);
    s.turret_slots = {{K, 1, true, "m/top"}, {K, 2, true, "m/tail"}};

    EXPECT_EQ(fitted_turret_item(s, zadave, 0), nullptr);  // new items not in effect
    EXPECT_EQ(own_turret_item(s, 0), nullptr);
    EXPECT_EQ(turret_seat_with_item(zadave, s, 1, "m/top"), -1);
    EXPECT_EQ(turret_seat_with_item(zadave, s, 1, ""), 0);

    detail::new_items_in_effect_storage() = true;
    ASSERT_NE(fitted_turret_item(s, zadave, 0), nullptr);
    EXPECT_EQ(fitted_turret_item(s, zadave, 0)->key, "m/top");
    EXPECT_EQ(effective_turret_item_key(s, zadave, 0), "m/top");
    EXPECT_EQ(fitted_turret_item(s, zadave, 1), nullptr);  // a tail item on a bottom seat
    EXPECT_EQ(effective_turret_item_key(s, zadave, 1), "");
    EXPECT_EQ(turret_seat_with_item(zadave, s, 1, "m/top"), 0);
    EXPECT_EQ(turret_seat_with_item(zadave, s, 1, ""), -1);
    EXPECT_EQ(turret_seat_with_item(zadave, s, 2, ""), 1);
    EXPECT_EQ(fitted_turret_item(s, zadave, 8), nullptr);
    s.turret_slots[0].fitted = false;
    EXPECT_EQ(fitted_turret_item(s, zadave, 0), nullptr);
    EXPECT_EQ(own_turret_item(s, 0), nullptr);
}

}  // namespace
}  // namespace voidhaul::game
