#include "screens/mfd_page_lists.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

using hud_style::Page;

TEST(MfdPageLists, StylePagesByTheFixedTable) {
    const std::pair<std::uint8_t, MfdPage> cases[] = {
        {0, MfdPage::kShields},  {1, MfdPage::kTarget},      {2, MfdPage::kWeapons},  {3, MfdPage::kDamageReport},
        {4, MfdPage::kCargo},    {5, MfdPage::kDestination}, {6, MfdPage::kCommMenu}, {7, MfdPage::kViewObject},
        {8, MfdPage::kNone},     {255, MfdPage::kNone},
    };
    for (const auto& [style, page] : cases) {
        SCOPED_TRACE(style);
        EXPECT_EQ(mfd_page_for_style(static_cast<Page>(style)), page);
    }
}

TEST(MfdPageLists, OwnListsFromTheCockpitMfds) {
    using Pages = std::vector<MfdPage>;
    struct Case {
        const char* name;
        std::vector<ship_mods::CockpitMfd> mfds;
        MfdPageLists lists;
    };
    const Case cases[] = {
        {"no MFDs", {}, {}},
        {"MFDs without lists", {{'l', std::nullopt}, {'r', std::nullopt}}, {}},
        {"right list only",
         {{'l', std::nullopt}, {'r', std::vector<Page>{Page::kWeapons, Page::kCargo}}},
         {true, std::nullopt, Pages{MfdPage::kWeapons, MfdPage::kCargo}}},
        {"any side but 'r' is the left; an empty list is given",
         {{'x', std::vector<Page>{Page::kComm}}, {'r', std::vector<Page>{}}},
         {true, Pages{MfdPage::kCommMenu}, Pages{}}},
        {"a later MFD of a side replaces an earlier",
         {{'l', std::vector<Page>{Page::kTarget}}, {'l', std::vector<Page>{Page::kDamage, static_cast<Page>(9)}}},
         {true, Pages{MfdPage::kDamageReport, MfdPage::kNone}, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(own_mfd_page_lists(c.mfds), c.lists);
    }
}

}  // namespace
}  // namespace voidhaul::screens
