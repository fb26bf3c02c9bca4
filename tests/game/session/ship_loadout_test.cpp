#include "game/session/ship_loadout.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

using Slot = ShipLoadout::TurretSlot;
constexpr std::uint8_t K = Slot::kKindRecord;

Slot seat(std::uint8_t s, std::string item = {}) { return {s, 0, item.empty(), item}; }
Slot kind(std::uint8_t k, std::string item = {}) { return {K, k, item.empty(), item}; }

TEST(ShipLoadout, Defaults) {
    const ShipLoadout s;
    EXPECT_EQ(s.id, 0);
    EXPECT_EQ(s.hull, savegame::HullClass::none);
    EXPECT_TRUE(s.mod_hull_key.empty());
    EXPECT_TRUE(s.guns.empty() && s.launchers.empty() && s.generators.empty());
    EXPECT_FALSE(s.scanner || s.engine_level || s.cargo_capacity || s.armor_current);
    EXPECT_FALSE(s.secret_compartment);
    EXPECT_EQ(s.shield_generator_damage_pct, 0.0f);
    EXPECT_EQ(s.scanner_damage_pct, 0.0f);
    for (float d : s.drive_damage_pct) EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(s.jump_drive_damage_pct, 0.0f);
    EXPECT_TRUE(s.generator_damage_pct.empty());
    EXPECT_EQ(s.jump_fuel, 6);
    EXPECT_EQ(s.shield_tier, 0);
    EXPECT_EQ(s.armor, -1);
    EXPECT_EQ(s.ecm_tier, 0);
    EXPECT_EQ(s.repair_droid, -1);
    EXPECT_FALSE(s.afterburner || s.jump_drive || s.gun_cooler || s.shield_regenerator || s.speed_enhancer ||
                 s.thrust_enhancer);
    EXPECT_TRUE(s.turret_slots.empty());
    EXPECT_EQ(s.ordnance, guns::OrdnanceHold{});
    EXPECT_TRUE(s.mod_guns.empty() && s.mod_launchers.empty() && s.gun_rounds.empty() && s.mod_items.empty());
    EXPECT_TRUE(s.name.empty());
}

TEST(TurretRecords, Order) {
    EXPECT_TRUE(detail::record_before(seat(7), kind(0)));
    EXPECT_FALSE(detail::record_before(kind(0), seat(7)));
    EXPECT_TRUE(detail::record_before(seat(1), seat(2)));
    EXPECT_FALSE(detail::record_before(seat(2), seat(2, "a/b")));
    EXPECT_TRUE(detail::record_before(kind(1), kind(2)));
    EXPECT_FALSE(detail::record_before(kind(2), kind(1)));
}

TEST(TurretRecords, Insert) {
    const struct {
        const char* name;
        std::vector<Slot> before;
        Slot added;
        std::vector<Slot> after;
    } kCases[] = {
        {"kind into seats only goes last", {seat(0), seat(3)}, kind(2), {seat(0), seat(3), kind(2)}},
        {"seat into kinds only goes first", {kind(0), kind(1)}, seat(5), {seat(5), kind(0), kind(1)}},
        {"equal seat goes right after", {seat(1), seat(2, "x/one"), seat(4)}, seat(2, "x/two"),
         {seat(1), seat(2, "x/one"), seat(2, "x/two"), seat(4)}},
        {"kind among kinds", {seat(1), kind(0), kind(2)}, kind(1), {seat(1), kind(0), kind(1), kind(2)}},
        {"seat before the kinds", {seat(1), kind(0)}, seat(3), {seat(1), seat(3), kind(0)}},
        {"into nothing", {}, kind(0), {kind(0)}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShipLoadout s;
        s.turret_slots = c.before;
        detail::insert_record(s, c.added);
        EXPECT_EQ(s.turret_slots, c.after);
    }
}

TEST(TurretRecords, DropEmptyKeepsTheRestInOrder) {
    ShipLoadout s;
    const Slot empty_seat{2, 0, false, ""};
    const Slot empty_kind{K, 1, false, ""};
    s.turret_slots = {seat(0), empty_seat, {3, 1, false, "m/item"}, kind(0), empty_kind, {K, 2, true, "m/top"}};
    detail::drop_empty_records(s);
    EXPECT_EQ(s.turret_slots, (std::vector<Slot>{seat(0), {3, 1, false, "m/item"}, kind(0), {K, 2, true, "m/top"}}));
}

TEST(ShipLoadout, ModItemKeyIsTheFirstOfTheBay) {
    ShipLoadout s;
    EXPECT_EQ(mod_item_key(s, ItemBay::jump_drive), "");
    s.mod_items = {{ItemBay::cargo_expansion, "m/hold"}, {ItemBay::jump_drive, "m/one"}, {ItemBay::jump_drive, "m/two"}};
    EXPECT_EQ(mod_item_key(s, ItemBay::jump_drive), "m/one");
    EXPECT_EQ(mod_item_key(s, ItemBay::shield), "");
}

}  // namespace
}  // namespace voidhaul::game
