#include "game/economy/tractor_cargo.h"

#include <gtest/gtest.h>

#include "game/economy/hold_cargo.h"

namespace voidhaul::game {
namespace {

TEST(TractoredCargo, StacksSaturateAndNewStacksAreNamed) {
    std::vector<savegame::CargoEntry> cargo{{"", 4, 65530, false, 0}};
    const TractorPlacement placed = add_tractored_cargo(cargo, {4, 10, false, 0}, true);
    EXPECT_EQ(placed.unmarked, 10u);
    EXPECT_EQ(cargo[0].quantity, 65535);

    add_tractored_cargo(cargo, {35, 30, true, 0}, true);
    ASSERT_EQ(cargo.size(), 3u);
    EXPECT_TRUE(cargo[1].hidden);
    EXPECT_EQ(cargo[1].quantity, 20);
    EXPECT_EQ(cargo[1].name, savegame::cargo_display_name(35));
    EXPECT_EQ(cargo[1].category, savegame::cargo_category_digit_for_type(35));
    EXPECT_FALSE(cargo[2].hidden);
    EXPECT_EQ(cargo[2].quantity, 10);
}

TEST(TractoredCargo, ContrabandByTableOrStockTypes) {
    cargo_legality::CargoLegality legality(10);
    legality[2] = cargo_legality::CommodityLegality{true, {}};
    const struct {
        const char* name;
        std::uint8_t type;
        const cargo_legality::CargoLegality* table;
        bool contraband;
    } kCases[] = {{"stock 34", 34, nullptr, true},   {"stock 37", 37, nullptr, true},
                  {"stock 38", 38, nullptr, false},  {"table entry", 2, &legality, true},
                  {"no entry, stock rule", 35, &legality, true}, {"empty entry", 3, &legality, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cargo_is_contraband(c.type, c.table), c.contraband);
    }
}

}  // namespace
}  // namespace voidhaul::game
