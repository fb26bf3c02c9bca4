#include "sim/weapons/ordnance_hold.h"

#include <gtest/gtest.h>

#include "sim/weapons/stock_ordnance.h"

namespace voidhaul::guns {
namespace {

using Entries = std::vector<OrdnanceHold::Entry>;

TEST(OrdnanceHold, EmptyHoldListsTheFiveStockRoundsInSlotOrder) {
    EXPECT_EQ(OrdnanceHold{}.entries(), (Entries{{1, 0}, {4, 0}, {2, 0}, {5, 0}, {3, 0}}));
}

TEST(OrdnanceHold, ModRoundsFollowInTheirStoredOrder) {
    OrdnanceHold hold;
    hold.counts = {3, 0, -2, 7, 1};
    hold.mod_rounds = {{200, 4}, {130, 0}, {129, 9}};
    EXPECT_EQ(hold.entries(), (Entries{{1, 3}, {4, 0}, {2, -2}, {5, 7}, {3, 1}, {200, 4}, {130, 0}, {129, 9}}));
}

TEST(StockOrdnance, SlotsAndFamilies) {
    const struct {
        std::uint8_t id;
        std::string_view key;
        std::string_view family;
    } kRows[] = {{1, "torpedo", "torpedo"},
                 {4, "dumbfire", "missile"},
                 {2, "heat_seeker", "missile"},
                 {5, "image_rec", "missile"},
                 {3, "friend_or_foe", "missile"}};
    for (std::size_t slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(kStockOrdnance[slot].id, kRows[slot].id);
        EXPECT_EQ(kStockOrdnance[slot].key, kRows[slot].key);
        EXPECT_EQ(kStockOrdnance[slot].family, kRows[slot].family);
    }
    EXPECT_EQ(kStockLaunchers[0].family, kMissileFamily);
    EXPECT_EQ(kStockLaunchers[1].family, kTorpedoFamily);
    EXPECT_EQ(kStockLaunchers[2].key, "tractor_beam");
    EXPECT_TRUE(kStockLaunchers[2].family.empty());
}

}  // namespace
}  // namespace voidhaul::guns
