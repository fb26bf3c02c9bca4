#include "screens/mfd/page_lists.h"

#include <gtest/gtest.h>

#include <memory>

#include "screens/cockpit/hull_assets.h"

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

using Pages = std::vector<MfdPage>;

struct Applied {
    std::vector<char> sides;
    std::vector<std::vector<int>> orders;  // per MFD
};

Applied apply(const MfdPageLists& lists, const Pages& pages, std::vector<mfd::MfdDef> mfds) {
    std::vector<mfd::PageDef> defs(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        defs[i].side = i % 2 == 0 ? 'l' : 'r';
        defs[i].cycles = pages[i] != MfdPage::kIncomingComm && pages[i] != MfdPage::kNotAvailable;
    }
    apply_mfd_page_lists(lists, pages, defs, mfds);
    Applied out;
    for (const mfd::PageDef& d : defs) out.sides.push_back(d.side);
    for (const mfd::MfdDef& m : mfds) out.orders.push_back(m.pages);
    return out;
}

TEST(MfdPageLists, ListsResideThePagesAndOrderTheCockpitMfds) {
    // Entry sides before: l r l r l r l.
    const Pages pages{MfdPage::kShields, MfdPage::kCommMenu,     MfdPage::kTarget,      MfdPage::kIncomingComm,
                      MfdPage::kCargo,   MfdPage::kNotAvailable, MfdPage::kDestination};
    const std::vector<mfd::MfdDef> mfds{{0, 0, 'l', {}}, {0, 0, 'r', {}}, {1, 0, 'r', {4}}};
    struct Case {
        const char* name;
        MfdPageLists lists;
        std::vector<char> sides;
        std::vector<std::vector<int>> orders;
    };
    const Case cases[] = {
        {"no lists given: nothing changes", {}, {'l', 'r', 'l', 'r', 'l', 'r', 'l'}, {{}, {}, {4}}},
        {"both lists; the incoming comm follows the comm menu, missing entries are skipped",
         {true, Pages{MfdPage::kCargo, MfdPage::kCommMenu}, Pages{MfdPage::kShields, MfdPage::kWeapons}},
         {'r', 'l', 'l', 'l', 'l', 'r', 'l'},
         {{4, 1}, {0}, {4}}},
        {"left list only: the rest keep their sides, the right MFD takes every cycling right page",
         {true, Pages{MfdPage::kTarget}, std::nullopt},
         {'l', 'r', 'l', 'r', 'l', 'r', 'l'},
         {{2}, {1}, {4}}},
        {"an empty list cycles through nothing",
         {true, Pages{}, Pages{MfdPage::kWeapons}},
         {'l', 'r', 'l', 'r', 'l', 'r', 'l'},
         {{mfd::kNoPage}, {mfd::kNoPage}, {4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Applied out = apply(c.lists, pages, mfds);
        EXPECT_EQ(out.sides, c.sides);
        EXPECT_EQ(out.orders, c.orders);
    }
}

TEST(MfdPageLists, ShieldsPageAndWhoDrawsIt) {
    const mfd::PageDef shields = shields_page_def();
    EXPECT_EQ(shields.side, 'l');
    EXPECT_TRUE(shields.keys.empty());
    EXPECT_EQ(shields.allowed, (std::array<bool, 3>{true, false, false}));
    EXPECT_FALSE(shields.holds);
    EXPECT_TRUE(shields.cycles);

    struct Case {
        const char* name;
        bool generic_non_chase;
        int group;
        char mfd_side;
        MfdPage page;
        char shields_side;
        bool draws;
    };
    const Case cases[] = {
        {"shows the shields page", true, 0, 'r', MfdPage::kShields, 'l', true},
        {"empty on the shields side", true, 0, 'l', MfdPage::kNone, 'l', true},
        {"empty on the other side", true, 0, 'r', MfdPage::kNone, 'l', false},
        {"another page on the shields side", true, 0, 'l', MfdPage::kTarget, 'l', false},
        {"a turret view", true, 1, 'l', MfdPage::kShields, 'l', false},
        {"a chase or own cockpit", false, 0, 'l', MfdPage::kShields, 'l', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mfd_draws_shields(c.generic_non_chase, c.group, c.mfd_side, c.page, c.shields_side), c.draws);
    }
}

TEST(MfdPageLists, ChaseDefaultForTheLeftMfd) {
    const Pages pages{MfdPage::kShields, MfdPage::kDestination, MfdPage::kCargo, MfdPage::kTarget};
    struct Case {
        const char* name;
        MfdPageLists lists;
        std::vector<char> sides;
        MfdPage page;
    };
    const Case cases[] = {
        {"the layout's left list first", {true, Pages{MfdPage::kTarget, MfdPage::kDestination, MfdPage::kCargo}, {}},
         {'l', 'l', 'l', 'l'}, MfdPage::kDestination},
        {"a list entry on the right side is passed over", {true, Pages{MfdPage::kDestination}, {}},
         {'l', 'r', 'l', 'l'}, MfdPage::kCargo},
        {"no lists: cargo before destination", {}, {'l', 'l', 'l', 'l'}, MfdPage::kCargo},
        {"cargo on the right", {}, {'l', 'l', 'r', 'l'}, MfdPage::kDestination},
        {"neither on the left", {}, {'l', 'r', 'r', 'l'}, MfdPage::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chase_left_default_page(c.lists, pages, c.sides), c.page);
    }
    EXPECT_EQ(chase_left_default_page({}, {MfdPage::kTarget}, {'l'}), MfdPage::kNone);
}

// Layouts stand in by address only; the lists function maps them.
const int kLayoutTokens[3] = {};
const GenericHudLayout* layout_token(int i) { return reinterpret_cast<const GenericHudLayout*>(&kLayoutTokens[i]); }

MfdPageLists token_lists(const GenericHudLayout& layout) {
    // Layouts 0 and 1 give the same lists, layout 2 others.
    if (&layout == layout_token(2)) return {true, Pages{MfdPage::kCargo}, std::nullopt};
    return {true, std::nullopt, Pages{MfdPage::kShields}};
}

std::shared_ptr<const GenericHudLayout> shared_token(int i) {
    return {std::shared_ptr<const void>{}, layout_token(i)};
}

CockpitHullAssets cockpit_with(std::vector<cockpit::MfdSlot> slots, int layout = -1, MfdPageLists lists = {}) {
    CockpitHullAssets c;
    c.mfd_slots = std::move(slots);
    c.mfd_page_lists = std::move(lists);
    if (layout >= 0) c.twin_layout = shared_token(layout);
    return c;
}

TEST(MfdPageLists, WhenTheMfdSetupDiffers) {
    const cockpit::MfdSlot left{{1, 2, 3, 4}, 0, 0x1A, 'l'};
    const cockpit::MfdSlot right{{5, 6, 7, 8}, 0, 0x1B, 'r'};
    cockpit::MfdSlot moved = left;
    moved.box = {9, 9, 9, 9};
    cockpit::MfdSlot turret = left;
    turret.view_group = 1;
    cockpit::MfdSlot other_key = left;
    other_key.cycle_scancode = 0x1B;
    cockpit::MfdSlot other_side = left;
    other_side.side = 'r';
    const CockpitHullAssets stock = cockpit_with({left, right});
    struct Case {
        const char* name;
        CockpitHullAssets other;
        bool differs;
    };
    const Case cases[] = {
        {"same slots", cockpit_with({left, right}), false},
        {"only a box moved", cockpit_with({moved, right}), false},
        {"one slot fewer", cockpit_with({left}), true},
        {"view group", cockpit_with({turret, right}), true},
        {"cycle key", cockpit_with({other_key, right}), true},
        {"side", cockpit_with({other_side, right}), true},
        {"own lists", cockpit_with({left, right}, -1, {true, Pages{}, std::nullopt}), true},
        {"a generic twin of it", cockpit_with({left, right}, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mfd_setup_differs(&stock, &c.other, token_lists), c.differs);
        EXPECT_EQ(mfd_setup_differs(&c.other, &stock, token_lists), c.differs);
    }

    const CockpitHullAssets twin0 = cockpit_with({left, right}, 0);
    const CockpitHullAssets twin1 = cockpit_with({left, right}, 1);
    const CockpitHullAssets twin2 = cockpit_with({left, right}, 2);
    EXPECT_FALSE(mfd_setup_differs(&twin0, &twin1, token_lists));  // same lists
    EXPECT_TRUE(mfd_setup_differs(&twin0, &twin2, token_lists));
    EXPECT_FALSE(mfd_setup_differs(nullptr, nullptr, token_lists));
    EXPECT_TRUE(mfd_setup_differs(&stock, nullptr, token_lists));
    EXPECT_TRUE(mfd_setup_differs(nullptr, &stock, token_lists));
}

TEST(MfdPageLists, WhenASlotChangeReconfigures) {
    const cockpit::MfdSlot left{{1, 2, 3, 4}, 0, 0x1A, 'l'};
    std::vector<std::optional<CockpitHullAssets>> slots;
    slots.emplace_back(cockpit_with({left}));
    slots.emplace_back(cockpit_with({left}));
    slots.emplace_back(std::nullopt);
    slots.emplace_back(cockpit_with({left}, 0));
    slots.emplace_back(cockpit_with({left}, 1));
    const struct {
        std::int64_t from, to;
        bool needed;
    } kCases[] = {{0, 0, false}, {-1, -1, false}, {2, 2, false}, {0, 1, false}, {0, 3, true}, {3, 4, false},
                  {0, 2, true},  {0, 9, true},    {0, -1, true}, {2, 0, true},  {-1, 0, true}, {7, 0, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_EQ(mfd_reconfigure_needed(slots, c.from, c.to, token_lists), c.needed);
    }
}

}  // namespace
}  // namespace voidhaul::screens
