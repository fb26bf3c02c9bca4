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

TEST(MfdPageLists, PageSideByTheLists) {
    const MfdPageLists lists{true, std::vector<MfdPage>{MfdPage::kCommMenu, MfdPage::kDamageReport},
                             std::vector<MfdPage>{MfdPage::kCargo}};
    const MfdPageLists left_only{true, std::vector<MfdPage>{MfdPage::kTarget}, std::nullopt};
    struct Case {
        const char* name;
        const MfdPageLists& lists;
        MfdPage page;
        char side;
    };
    const Case cases[] = {
        {"on the left list", lists, MfdPage::kDamageReport, 'l'},
        {"on the right list", lists, MfdPage::kCargo, 'r'},
        {"the incoming comm goes with the comm menu", lists, MfdPage::kIncomingComm, 'l'},
        {"on no list: the default", lists, MfdPage::kWeapons, 'x'},
        {"the right list absent", left_only, MfdPage::kCargo, 'x'},
        {"no lists given", MfdPageLists{}, MfdPage::kTarget, 'x'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mfd_list_page_side(c.lists, c.page, 'x'), c.side);
    }
}

TEST(MfdPageLists, LaunchPages) {
    using Pages = std::vector<MfdPage>;
    const Pages offered{MfdPage::kTarget, MfdPage::kCargo, MfdPage::kShields, MfdPage::kDamageReport};
    struct Case {
        const char* name;
        MfdPageLists lists;
        MfdPage default_left, default_right;
        Pages pages;
    };
    const Case cases[] = {
        {"a left page not offered is passed over",
         {true, Pages{MfdPage::kWeapons, MfdPage::kCargo}, std::nullopt},
         MfdPage::kNone,
         MfdPage::kNone,
         {MfdPage::kCargo}},
        {"the right list holds the default left page",
         {true, std::nullopt, Pages{MfdPage::kShields}},
         MfdPage::kShields,
         MfdPage::kTarget,
         {MfdPage::kShields}},
        {"no lists and no defaults", {}, MfdPage::kNone, MfdPage::kNone, {}},
        {"no lists: the defaults", {}, MfdPage::kShields, MfdPage::kTarget, {MfdPage::kShields, MfdPage::kTarget}},
        {"a default not offered", {}, MfdPage::kWeapons, MfdPage::kTarget, {MfdPage::kTarget}},
        {"the left list holds the default right page",
         {true, Pages{MfdPage::kTarget}, std::nullopt},
         MfdPage::kNone,
         MfdPage::kTarget,
         {MfdPage::kTarget}},
        {"both lists begin with the same page",
         {true, Pages{MfdPage::kCargo}, Pages{MfdPage::kCargo, MfdPage::kTarget}},
         MfdPage::kNone,
         MfdPage::kNone,
         {MfdPage::kCargo}},
        {"lists first, defaults where a list offers nothing",
         {true, Pages{MfdPage::kWeapons}, Pages{MfdPage::kDamageReport}},
         MfdPage::kShields,
         MfdPage::kTarget,
         {MfdPage::kShields, MfdPage::kDamageReport}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mfd_list_launch_pages(c.lists, offered, c.default_left, c.default_right), c.pages);
    }
}

}  // namespace
}  // namespace voidhaul::screens
