#include "screens/mfd_page_lists.h"

#include <algorithm>
#include <array>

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

}  // namespace voidhaul::screens
