#include "game/fitting/ship_fit.h"

#include <gtest/gtest.h>

#include <random>

#include "game/game_state_guard.h"
#include "game/fitting/hull_profile.h"

namespace voidhaul::game {
namespace {

using H = savegame::HullClass;
using Slot = ShipLoadout::TurretSlot;
using Kind = ShipItemKind;
constexpr std::uint8_t K = Slot::kKindRecord;

HullProfile listing_hull(const std::string& key) {
    HullProfile p = test::mod_hull_on(2, key);
    p.own_turret_seats = true;
    p.hardpoints.seat_kinds = {0, 1, 1, 2, -1, -1, -1, -1};
    return p;
}

TEST(FitShipItem, Ordnance) {
    test::GameStateGuard guard;
    ShipLoadout s = test::loadout_of(H::dozeva);
    fit_ship_item(s, Kind::missile, 0, 0);
    fit_ship_item(s, Kind::missile, 1, 0);
    fit_ship_item(s, Kind::missile, 1, 0);
    EXPECT_EQ(s.ordnance.counts, (std::array<std::int32_t, 5>{1, 2, 0, 0, 0}));
    const ShipLoadout before = s;
    for (int bad : {5, 127, 255, -1, 300}) fit_ship_item(s, Kind::missile, bad, 0);
    EXPECT_EQ(s, before);
    fit_ship_item(s, Kind::missile, 140, 0);
    fit_ship_item(s, Kind::missile, 140, 0);
    fit_ship_item(s, Kind::missile, 131, 0);
    EXPECT_EQ(s.ordnance.mod_rounds, (std::vector<guns::OrdnanceHold::Entry>{{140, 2}, {131, 1}}));
}

TEST(FitShipItem, Equipment) {
    test::GameStateGuard guard;
    ShipLoadout s = test::loadout_of(H::dozeva);
    s.generator_damage_pct = {10.0f, 20.0f};
    s.armor = 1;
    s.armor_current = std::array<float, 4>{1, 2, 3, 4};
    s.shield_generator_damage_pct = 40.0f;
    s.drive_damage_pct[8] = 30.0f;
    s.drive_damage_pct[0] = 5.0f;
    s.jump_drive_damage_pct = 50.0f;
    s.jump_fuel = 1;
    detail::jump_drive_tank_storage() = 9;

    fit_ship_item(s, Kind::engine, 3, 0);
    EXPECT_EQ(s.engine_level, 3);
    EXPECT_EQ(s.generators, savegame::engine_energy_components(std::uint8_t{3}));
    EXPECT_TRUE(s.generator_damage_pct.empty());
    fit_ship_item(s, Kind::armour, 1, 0);
    EXPECT_EQ(s.armor, 1);
    EXPECT_FALSE(s.armor_current);
    fit_ship_item(s, Kind::shield, 4, 0);
    EXPECT_EQ(s.shield_tier, 4);
    EXPECT_EQ(s.shield_generator_damage_pct, 0.0f);
    fit_ship_item(s, Kind::afterburner, 0, 0);
    EXPECT_TRUE(s.afterburner);
    EXPECT_EQ(s.drive_damage_pct[8], 0.0f);
    EXPECT_EQ(s.drive_damage_pct[0], 5.0f);
    fit_ship_item(s, Kind::jump_drive, 0, 0);
    EXPECT_TRUE(s.jump_drive);
    EXPECT_EQ(s.jump_drive_damage_pct, 0.0f);
    EXPECT_EQ(s.jump_fuel, 9);
    fit_ship_item(s, Kind::repair_droid, 1, 0);
    fit_ship_item(s, Kind::ecm, 2, 0);
    fit_ship_item(s, Kind::gun_cooler, 0, 0);
    fit_ship_item(s, Kind::shield_regenerator, 0, 0);
    fit_ship_item(s, Kind::speed_enhancer, 0, 0);
    fit_ship_item(s, Kind::thrust_enhancer, 0, 0);
    EXPECT_EQ(s.repair_droid, 1);
    EXPECT_EQ(s.ecm_tier, 2);
    EXPECT_TRUE(s.gun_cooler && s.shield_regenerator && s.speed_enhancer && s.thrust_enhancer);

    const ShipLoadout before = s;
    fit_ship_item(s, Kind::maneuvering_jets, 0, 0);
    fit_ship_item(s, Kind::gun_rounds, 0, 0);
    fit_ship_item(s, static_cast<Kind>(99), 0, 0);
    EXPECT_EQ(s, before);
}

TEST(FitShipItem, GunsAndLaunchers) {
    test::GameStateGuard guard;
    ModGunRegistry guns;
    guns.guns.push_back({"m/rail", 128, 3});
    set_mod_gun_registry(guns);
    ModOrdnanceRegistry ordnance;
    ModLauncher flare;
    flare.key = "m/flares";
    flare.id = 140;
    flare.dispenser = true;
    ordnance.launchers.push_back(flare);
    set_mod_ordnance_registry(ordnance);

    ShipLoadout s = test::loadout_of(H::dozeva);
    fit_ship_item(s, Kind::gun, 128, 2);
    fit_ship_item(s, Kind::gun, 5, 3);
    EXPECT_EQ(s.guns, (std::vector<savegame::GunMount>{{128, 2, 0}, {5, 3, 0}}));
    EXPECT_EQ(s.mod_guns, (std::vector<ShipLoadout::ModGunSlot>{{2, "m/rail"}}));
    fit_ship_item(s, Kind::gun, 4, 2);  // a stock gun only clears the hardpoint's record
    EXPECT_TRUE(s.mod_guns.empty());
    EXPECT_EQ(s.guns.size(), 3u);

    fit_ship_item(s, Kind::launcher, 140, 255);
    fit_ship_item(s, Kind::launcher, 50, 1);
    EXPECT_EQ(s.launchers, (std::vector<savegame::LauncherMount>{{50, 1, 0}, {140, 255, 0}}));
    EXPECT_EQ(s.mod_launchers, (std::vector<ShipLoadout::ModLauncherSlot>{{255, "m/flares"}}));
}

TEST(FitShipItem, CargoExpansion) {
    test::GameStateGuard guard;
    HullProfile big = test::mod_hull_on(0, "m/barge");
    big.cargo_capacity = 43691;
    test::register_hull(big);
    const struct {
        const char* name;
        ShipLoadout s;
        std::uint16_t hold;
    } kCases[] = {{"Dozeva 100", test::loadout_of(H::dozeva), 150},
                  {"capacity 43691", test::loadout_of(H::dozeva, "m/barge"), 65535},
                  {"no own hull", test::loadout_of(H::none), 0}};
    for (auto c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stock_param_in_bay(c.s, ItemBay::cargo_expansion), std::nullopt);
        fit_ship_item(c.s, Kind::cargo_expansion, 0, 0);
        EXPECT_EQ(c.s.cargo_capacity, c.hold);
        EXPECT_EQ(stock_param_in_bay(c.s, ItemBay::cargo_expansion),
                  c.hold ? std::optional<int>(0) : std::nullopt);
    }
    // The bay holds an expansion only while the recorded hold exceeds the hull's own 100.
    const struct {
        std::uint16_t hold;
        std::optional<int> expansion;
    } kHolds[] = {{99, std::nullopt}, {100, std::nullopt}, {101, 0}};
    for (const auto& h : kHolds) {
        SCOPED_TRACE(h.hold);
        ShipLoadout s = test::loadout_of(H::dozeva);
        s.cargo_capacity = h.hold;
        EXPECT_EQ(stock_param_in_bay(s, ItemBay::cargo_expansion), h.expansion);
    }
}

TEST(StockParamInBay, EveryBay) {
    ShipLoadout s = test::loadout_of(H::dozeva);
    for (int bay = 0; bay <= 17; ++bay) {
        SCOPED_TRACE(bay);
        EXPECT_EQ(stock_param_in_bay(s, static_cast<ItemBay>(bay)), std::nullopt);
    }
    s.shield_tier = 3;
    s.engine_level = 5;
    s.armor = 0;
    s.ecm_tier = 1;
    s.repair_droid = 0;
    s.gun_cooler = s.shield_regenerator = s.speed_enhancer = s.thrust_enhancer = true;
    s.afterburner = s.jump_drive = true;
    s.scanner = savegame::Scanner{savegame::ScannerType::divu, 1};
    const std::pair<ItemBay, std::optional<int>> kExpected[] = {
        {ItemBay::none, {}},         {ItemBay::shield, 3},         {ItemBay::engine, 5},
        {ItemBay::armour, 0},        {ItemBay::ecm, 1},            {ItemBay::repair_droid, 0},
        {ItemBay::gun_cooler, 0},    {ItemBay::shield_regenerator, 0}, {ItemBay::speed_enhancer, 0},
        {ItemBay::thrust_enhancer, 0}, {ItemBay::cargo_expansion, {}}, {ItemBay::afterburner, 0},
        {ItemBay::jump_drive, 0},    {ItemBay::tail_turret, {}},   {ItemBay::top_turret, {}},
        {ItemBay::bottom_turret, {}}, {ItemBay::scanner, 60}};
    for (const auto& [bay, id] : kExpected) {
        SCOPED_TRACE(static_cast<int>(bay));
        EXPECT_EQ(stock_param_in_bay(s, bay), id);
    }
    s.scanner = savegame::Scanner{savegame::ScannerType::b_and_s, 3};
    EXPECT_EQ(stock_param_in_bay(s, ItemBay::scanner), 68);
    s.engine_level = 0;
    EXPECT_EQ(stock_param_in_bay(s, ItemBay::engine), std::nullopt);
}

TEST(TurretFitting, KindRecords) {
    ShipLoadout s = test::loadout_of(H::zadave);
    set_turret_kind(s, 1, false);
    EXPECT_TRUE(s.turret_slots.empty());
    set_turret_kind(s, 3, true);
    set_turret_kind(s, -1, true);
    EXPECT_TRUE(s.turret_slots.empty());
    fit_ship_item(s, Kind::turret, 2, 0);
    fit_ship_item(s, Kind::turret, 1, 0);
    fit_ship_item(s, Kind::turret, 1, 0);
    EXPECT_EQ(s.turret_slots, (std::vector<Slot>{{K, 1, true, ""}, {K, 2, true, ""}}));

    set_turret_item_key(s, 1, "m/bottom");
    EXPECT_EQ(s.turret_slots[1].item, "m/bottom");
    remove_fitted_turret(s, hull_profile(H::zadave), 2, 1);  // the item goes with its turret
    EXPECT_EQ(s.turret_slots, (std::vector<Slot>{{K, 1, true, ""}}));

    set_turret_item_key(s, 5, "");  // no record, empty key: nothing
    set_turret_item_key(s, 9, "m/x");
    EXPECT_EQ(s.turret_slots, (std::vector<Slot>{{K, 1, true, ""}}));
    set_turret_item_key(s, 1, "m/unfitted");  // an item on an unfitted kind waits in a record
    EXPECT_EQ(s.turret_slots, (std::vector<Slot>{{K, 1, true, ""}, {K, 2, false, "m/unfitted"}}));
    prune_turret_items(s);
    EXPECT_EQ(s.turret_slots, (std::vector<Slot>{{K, 1, true, ""}}));
}

TEST(TurretFitting, ListingHull) {
    test::GameStateGuard guard;
    test::register_hull(listing_hull("m/gunship"));
    detail::hull_profile_registry().ship_mods_in_effect = true;
    const HullProfile* own = mod_hull_profile("m/gunship");
    ShipLoadout s = test::loadout_of(H::zadave, "m/gunship");

    fit_ship_item(s, Kind::turret, 2, 0);
    const ShipLoadout one_bottom = s;
    fit_ship_item(s, Kind::turret, 2, 0);  // no free bottom seat: nothing
    EXPECT_EQ(s, one_bottom);
    fit_ship_item(s, Kind::turret, 1, 0);
    fit_ship_item(s, Kind::turret, 1, 0);
    EXPECT_EQ(s.turret_slots, (std::vector<Slot>{{1, 1, true, ""}, {2, 1, true, ""}, {3, 2, true, ""}}));

    set_turret_item_key(s, 2, "m/top");
    set_flown_turret_item(s, hull_profile(H::zadave), 1, "m/bottom");  // alias seat 1 is own seat 3
    EXPECT_EQ(s.turret_slots,
              (std::vector<Slot>{{1, 1, true, ""}, {2, 1, true, "m/top"}, {3, 2, true, "m/bottom"}}));

    TurretSeats keep;
    keep.fitted[2] = true;
    set_fitted_turret_seats(s, own, keep);
    EXPECT_EQ(s.turret_slots, (std::vector<Slot>{{2, 1, true, "m/top"}}));

    remove_fitted_turret(s, own, 1, 2);
    EXPECT_TRUE(s.turret_slots.empty());
}

TEST(TurretFitting, StockAliasOfAListingHull) {
    test::GameStateGuard guard;
    test::register_hull(listing_hull("m/gunship"));
    ShipLoadout s = test::loadout_of(H::zadave, "m/gunship");
    s.turret_slots = {{1, 1, true, "m/top"}, {3, 2, true, ""}};
    const HullProfile* alias = hull_profile(H::zadave);
    remove_fitted_turret(s, alias, 1, 0);  // alias seat 0 is the own top seat 1
    EXPECT_EQ(s.turret_slots, (std::vector<Slot>{{3, 2, true, ""}}));
    s.turret_slots.insert(s.turret_slots.end(), {K, 2, true, ""});
    remove_fitted_turret(s, alias, 2, 1);  // a fitted kind record is taken first
    EXPECT_EQ(s.turret_slots, (std::vector<Slot>{{3, 2, true, ""}}));
}

// After every operation: records ordered, none empty, one record a seat and one a kind.
void expect_turret_invariants(const ShipLoadout& s) {
    const auto& r = s.turret_slots;
    ASSERT_TRUE(std::is_sorted(r.begin(), r.end(), detail::record_before));
    for (std::size_t i = 0; i < r.size(); ++i) {
        ASSERT_TRUE(r[i].fitted || !r[i].item.empty()) << i;
        if (i > 0) {
            const bool same_seat = r[i].seat != K && r[i].seat == r[i - 1].seat;
            const bool same_kind = r[i].seat == K && r[i - 1].seat == K && r[i].kind == r[i - 1].kind;
            ASSERT_FALSE(same_seat || same_kind) << i;
        }
    }
}

TEST(TurretFitting, RandomSequencesKeepTheRecordInvariants) {
    test::GameStateGuard guard;
    test::register_hull(listing_hull("m/gunship"));
    detail::new_item_registry_storage().items = {test::new_item("m/tail", ItemBay::tail_turret),
                                                 test::new_item("m/top", ItemBay::top_turret)};
    const char* kKeys[] = {"", "m/tail", "m/top", "m/gone"};
    for (std::uint32_t seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
        const ShipLoadout ships[] = {test::loadout_of(H::zadave), test::loadout_of(H::dazivazaz), test::loadout_of(H::zadave, "m/gunship"),
                                     test::loadout_of(H::dozeva)};
        for (ShipLoadout s : ships) {
            auto& registry = detail::hull_profile_registry();
            for (int step = 0; step < 400; ++step) {
                registry.ship_mods_in_effect = pick(4) != 0;
                detail::new_items_in_effect_storage() = pick(2) != 0;
                const HullProfile* shown = pick(2) ? hull_profile_of(s) : owned_hull_profile(s);
                const int kind = pick(4) - (pick(8) == 0 ? 1 : 0);
                const int seat = pick(10) - 1;
                switch (pick(6)) {
                    case 0: fit_ship_item(s, Kind::turret, kind, 0); break;
                    case 1: {
                        TurretSeats seats;
                        for (bool& f : seats.fitted) f = pick(2) != 0;
                        set_fitted_turret_seats(s, shown, seats);
                        break;
                    }
                    case 2: remove_fitted_turret(s, shown, kind, seat); break;
                    case 3: prune_turret_items(s); break;
                    case 4: set_turret_item_key(s, seat, kKeys[pick(4)]); break;
                    case 5: set_flown_turret_item(s, shown, seat, kKeys[pick(4)]); break;
                }
                SCOPED_TRACE(step);
                expect_turret_invariants(s);
                if (HasFatalFailure()) return;
            }
        }
    }
}

}  // namespace
}  // namespace voidhaul::game
