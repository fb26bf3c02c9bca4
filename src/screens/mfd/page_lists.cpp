#include "screens/mfd/page_lists.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "screens/cockpit/hull_assets.h"

namespace voidhaul::screens {
namespace {

bool holds(const std::optional<std::vector<MfdPage>>& pages, MfdPage page) {
    return pages && std::find(pages->begin(), pages->end(), page) != pages->end();
}

MfdPage first_offered(const std::optional<std::vector<MfdPage>>& pages, const std::vector<MfdPage>& offered) {
    if (!pages) return MfdPage::kNone;
    for (const MfdPage page : *pages)
        if (page != MfdPage::kNone && std::find(offered.begin(), offered.end(), page) != offered.end()) return page;
    return MfdPage::kNone;
}

}  // namespace

MfdPage mfd_page_for_style(hud_style::Page page) {
    static constexpr std::array<MfdPage, 8> kByStylePage = {
        MfdPage::kShields, MfdPage::kTarget, MfdPage::kWeapons,     MfdPage::kDamageReport,
        MfdPage::kCargo,   MfdPage::kDestination, MfdPage::kCommMenu, MfdPage::kViewObject,
    };
    const auto index = static_cast<std::size_t>(page);
    return index < kByStylePage.size() ? kByStylePage[index] : MfdPage::kNone;
}

MfdPageLists own_mfd_page_lists(const std::vector<ship_mods::CockpitMfd>& mfds) {
    MfdPageLists lists;
    for (const ship_mods::CockpitMfd& mfd : mfds) {
        if (!mfd.pages) continue;
        std::vector<MfdPage> pages;
        pages.reserve(mfd.pages->size());
        for (const hud_style::Page page : *mfd.pages) pages.push_back(mfd_page_for_style(page));
        (mfd.side == 'r' ? lists.right_pages : lists.left_pages) = std::move(pages);
        lists.lists_given = true;
    }
    return lists;
}

char mfd_list_page_side(const MfdPageLists& lists, MfdPage page, char default_side) {
    if (!lists.lists_given) return default_side;
    if (page == MfdPage::kIncomingComm) page = MfdPage::kCommMenu;
    if (holds(lists.left_pages, page)) return 'l';
    if (holds(lists.right_pages, page)) return 'r';
    return default_side;
}

std::vector<MfdPage> mfd_list_launch_pages(const MfdPageLists& lists, const std::vector<MfdPage>& offered,
                                           MfdPage default_left, MfdPage default_right) {
    const auto is_offered = [&](MfdPage page) {
        return page != MfdPage::kNone && std::find(offered.begin(), offered.end(), page) != offered.end();
    };
    MfdPage left = first_offered(lists.left_pages, offered);
    if (left == MfdPage::kNone && is_offered(default_left) && !holds(lists.right_pages, default_left))
        left = default_left;
    MfdPage right = first_offered(lists.right_pages, offered);
    if (right == MfdPage::kNone && is_offered(default_right) && !holds(lists.left_pages, default_right))
        right = default_right;
    if (left == MfdPage::kNone && right == MfdPage::kNone) return {};
    if (left == MfdPage::kNone) return {right};
    if (right == MfdPage::kNone || right == left) return {left};
    return {left, right};
}

void apply_mfd_page_lists(const MfdPageLists& lists, const std::vector<MfdPage>& pages,
                          std::vector<mfd::PageDef>& defs, std::vector<mfd::MfdDef>& mfds) {
    if (!lists.lists_given) return;
    for (std::size_t i = 0; i < defs.size() && i < pages.size(); ++i) {
        const MfdPage page = pages[i] == MfdPage::kIncomingComm ? MfdPage::kCommMenu : pages[i];
        if (holds(lists.left_pages, page))
            defs[i].side = 'l';
        else if (holds(lists.right_pages, page))
            defs[i].side = 'r';
    }
    for (mfd::MfdDef& m : mfds) {
        if (m.group != 0) continue;
        const std::optional<std::vector<MfdPage>>& list = m.side == 'r' ? lists.right_pages : lists.left_pages;
        m.pages.clear();
        if (list) {
            for (const MfdPage wanted : *list) {
                const auto at = std::find(pages.begin(), pages.end(), wanted);
                if (at != pages.end() && static_cast<std::size_t>(at - pages.begin()) < defs.size())
                    m.pages.push_back(static_cast<int>(at - pages.begin()));
            }
        } else {
            for (std::size_t i = 0; i < defs.size(); ++i)
                if (defs[i].cycles && defs[i].side == m.side) m.pages.push_back(static_cast<int>(i));
        }
        // An empty order would mean every page.
        if (m.pages.empty()) m.pages.push_back(mfd::kNoPage);
    }
}

mfd::PageDef shields_page_def() {
    mfd::PageDef def;
    def.side = 'l';
    def.allowed = {true, false, false};
    def.holds = false;
    def.cycles = true;
    return def;
}

bool mfd_draws_shields(bool generic_non_chase, int view_group, char mfd_side, MfdPage page, char shields_side) {
    if (!generic_non_chase || view_group != 0) return false;
    return page == MfdPage::kShields || (page == MfdPage::kNone && mfd_side == shields_side);
}

MfdPage chase_left_default_page(const MfdPageLists& layout_lists, const std::vector<MfdPage>& pages,
                                const std::vector<char>& sides) {
    const auto on_left = [&](MfdPage page) {
        const auto at = std::find(pages.begin(), pages.end(), page);
        const auto i = static_cast<std::size_t>(at - pages.begin());
        return at != pages.end() && i < sides.size() && sides[i] == 'l';
    };
    if (layout_lists.lists_given && layout_lists.left_pages)
        for (const MfdPage page : *layout_lists.left_pages)
            if ((page == MfdPage::kDestination || page == MfdPage::kCargo) && on_left(page)) return page;
    if (on_left(MfdPage::kCargo)) return MfdPage::kCargo;
    if (on_left(MfdPage::kDestination)) return MfdPage::kDestination;
    return MfdPage::kNone;
}

bool mfd_setup_differs(const CockpitHullAssets* a, const CockpitHullAssets* b, LayoutPageListsFn layout_lists) {
    if (a == nullptr || b == nullptr) return a != b;
    if (a->mfd_slots.size() != b->mfd_slots.size()) return true;
    if (a->mfd_page_lists != b->mfd_page_lists) return true;
    if ((a->twin_layout == nullptr) != (b->twin_layout == nullptr)) return true;
    if (a->twin_layout != nullptr && a->twin_layout != b->twin_layout &&
        layout_lists(*a->twin_layout) != layout_lists(*b->twin_layout))
        return true;
    for (std::size_t i = 0; i < a->mfd_slots.size(); ++i) {
        const cockpit::MfdSlot& x = a->mfd_slots[i];
        const cockpit::MfdSlot& y = b->mfd_slots[i];
        if (x.view_group != y.view_group || x.cycle_scancode != y.cycle_scancode || x.side != y.side) return true;
    }
    return false;
}

bool mfd_reconfigure_needed(const std::vector<std::optional<CockpitHullAssets>>& slots, std::int64_t old_slot,
                            std::int64_t new_slot, LayoutPageListsFn layout_lists) {
    if (old_slot == new_slot) return false;
    const auto cockpit_at = [&](std::int64_t slot) -> const CockpitHullAssets* {
        if (slot < 0 || static_cast<std::uint64_t>(slot) >= slots.size()) return nullptr;
        const std::optional<CockpitHullAssets>& entry = slots[static_cast<std::size_t>(slot)];
        return entry ? &*entry : nullptr;
    };
    const CockpitHullAssets* old_cockpit = cockpit_at(old_slot);
    const CockpitHullAssets* new_cockpit = cockpit_at(new_slot);
    if (new_cockpit == nullptr || old_cockpit == nullptr) return true;
    return mfd_setup_differs(old_cockpit, new_cockpit, layout_lists);
}

}  // namespace voidhaul::screens
