#include "screens/mfd_page_lists.h"

#include <array>

namespace voidhaul::screens {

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

}  // namespace voidhaul::screens
