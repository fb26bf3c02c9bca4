#include "game/fleet/service.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

TEST(FleetService, NamesCutTheFirstNameAndLeaveItOutWhenEmpty) {
    EXPECT_EQ(exchange_hold_name({3, "Wolfhound-7X", "Zadave", {}}, "Hold: "), "Hold: Wolfhound-, Zadave");
    EXPECT_EQ(exchange_hold_name({0, "", "Dozeva", {}}, "Hold: "), "Hold: Dozeva");
    EXPECT_EQ(dealer_service_ship_name({7, "Goose", "Dozeva", ""}, "Ship: "), "Ship: Goose, Dozeva");
    EXPECT_EQ(dealer_service_ship_names({7, "Goose", "Dozeva", "Starhopper Prime"}, "Starhopper Prime", "Ship: "),
              (std::vector<std::string>{"Ship: Starhopper Prime, Goose", "Ship: Starhopper Prime", "Ship: Starhopper"}));
    EXPECT_TRUE(dealer_service_ship_names({7, "Goose", "Dozeva", ""}, "", "Ship: ").empty());
}

TEST(FleetService, TheNextShipWrapsAndAnUnlistedOneGivesTheOwn) {
    const std::vector<ExchangeHold> holds = {{0, "", "", {}}, {4, "", "", {}}, {9, "", "", {}}};
    const struct {
        std::uint32_t from;
        std::uint32_t next;
    } kCases[] = {{0, 4}, {4, 9}, {9, 0}, {5, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(next_exchange_hold(holds, c.from), c.next);
    }
    EXPECT_EQ(next_dealer_service_ship({}, 3), 0u);
    EXPECT_EQ(wingman_hold_used({{"Grain", 1, 40000}, {"Ore", 2, 40000}}), 80000u);
}

}  // namespace
}  // namespace voidhaul::game
