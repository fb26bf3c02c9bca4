#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sim/encounter_ship_types.h"

namespace voidhaul::game {
namespace {

sectors::WandRecord wand(std::string variant, std::string ship_class) {
    sectors::WandRecord w;
    w.variant = std::move(variant);
    w.ship_class = std::move(ship_class);
    return w;
}

TEST(EncounterShipTypes, UpperCasedPairsOnceInOrder) {
    sectors::System a;
    a.wanders = {wand("draytype", "talmil"), wand("TARSTYPE", ""), wand("DrayType", "TalMil")};
    sectors::System b;
    b.wanders = {wand("DRAYTYPE", "PIRATE"), wand("tarstype", "")};
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(encounter_ship_types({a, sectors::System{}, b}),
              (Pairs{{"DRAYTYPE", "TALMIL"}, {"TARSTYPE", ""}, {"DRAYTYPE", "PIRATE"}}));
    EXPECT_TRUE(encounter_ship_types({}).empty());
}

}  // namespace
}  // namespace voidhaul::game
