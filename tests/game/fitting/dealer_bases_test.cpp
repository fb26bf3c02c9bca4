#include <gtest/gtest.h>

#include <vector>

#include "formats/saves/savegame_bases.h"
#include "game/fitting/dealer_bases.h"
#include "game/stock_records.h"

namespace voidhaul::shipstuff_mods {
namespace {

TEST(DealerBasesFromSectors, StockCodesOfTheSystems) {
    sectors::System a = test::stock_system(0, "Alpha");
    a.race = {2, 8};
    sectors::BaseRecord b15;
    b15.code = 15;
    sectors::BaseRecord b3;
    b3.code = 3;
    a.bases = {b15, b3};
    sectors::System b = test::stock_system(1, "Beta");
    b.name = "Beta Prime";
    b.race = {9, 255};
    sectors::BaseRecord b59;
    b59.code = 59;
    sectors::BaseRecord b200;
    b200.code = 200;  // a code without a stock name
    b.bases = {b3, b59, b200};

    const std::vector<DealerBase> bases = dealer_bases_from_sectors({a, b}, false);
    ASSERT_EQ(bases.size(), 3u);
    EXPECT_EQ(bases[0].code, 3);
    EXPECT_EQ(bases[0].system, "Alpha");  // the first system listing the code
    EXPECT_EQ(bases[0].faction, 2);
    EXPECT_EQ(bases[0].faction2, 6);
    EXPECT_EQ(bases[0].name, savegame::base_name(3, false));
    EXPECT_EQ(bases[0].type, savegame::base_type(3, false));
    EXPECT_EQ(bases[0].quadrant, savegame::quadrant_name_for_base(3, false));
    EXPECT_TRUE(bases[0].mod_key.empty());
    EXPECT_EQ(bases[1].code, 15);
    EXPECT_EQ(bases[2].code, 59);
    EXPECT_EQ(bases[2].system, "Beta Prime");
    EXPECT_EQ(bases[2].faction, -1);
    EXPECT_EQ(bases[2].faction2, -1);

    // The expansion names its own base 59 and 60.
    EXPECT_EQ(dealer_bases_from_sectors({b}, true).at(1).name, savegame::base_name(59, true));
}

TEST(DealerBasesFromSectors, WithoutSystemsEveryNamedCode) {
    const std::vector<DealerBase> stock = dealer_bases_from_sectors({}, false);
    ASSERT_EQ(stock.size(), static_cast<std::size_t>(savegame::kStockBaseCount));
    EXPECT_EQ(stock[7].system, savegame::system_name_for_base(7, false));
    EXPECT_EQ(dealer_bases_from_sectors({}, true).back().code, 60);
}

TEST(FactionForRace, Table) {
    EXPECT_EQ(faction_for_race(0), 0);
    EXPECT_EQ(faction_for_race(5), 5);
    EXPECT_EQ(faction_for_race(6), -1);
    EXPECT_EQ(faction_for_race(8), 6);
    EXPECT_EQ(faction_for_race(255), -1);
}

}  // namespace
}  // namespace voidhaul::shipstuff_mods
