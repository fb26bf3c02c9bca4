#include "screens/mfd/flight_setup.h"

#include <algorithm>

#include "screens/mfd/pages.h"

namespace voidhaul::screens {

FlightMfdSetup build_flight_mfd_setup(const CockpitHullAssets* cockpit, std::span<const cockpit::SoftwarePage> pages,
                                      bool scanner_fitted, const MfdPageLists* layout_lists) {
    FlightMfdSetup setup;
    const bool generic = cockpit != nullptr && cockpit->twin_layout != nullptr;
    if (generic) {
        setup.defs.push_back(shields_page_def());
        setup.kinds.push_back(MfdPage::kShields);
    }
    for (const cockpit::SoftwarePage& page : pages) {
        const MfdPage kind = mfd_page_for_software_tag(page.tag);
        if (kind == MfdPage::kNone || (page.optional && !scanner_fitted)) continue;
        mfd::PageDef def;
        def.side = page.side;
        for (const std::uint8_t scancode : page.keys)
            if (const std::uint32_t key = mfd::key_for_xt_scancode(scancode); key != 0) def.keys.push_back(key);
        def.allowed = {page.first_flag, page.second_flag, page.third_flag};
        def.holds = kind == MfdPage::kIncomingComm;
        def.cycles = kind != MfdPage::kIncomingComm;
        setup.defs.push_back(std::move(def));
        setup.kinds.push_back(kind);
    }
    mfd::PageDef notice;
    notice.side = 'l';
    notice.allowed = {true, true, true};
    notice.cycles = false;
    setup.defs.push_back(std::move(notice));
    setup.kinds.push_back(MfdPage::kNotAvailable);

    if (cockpit == nullptr) return setup;
    for (const cockpit::MfdSlot& slot : cockpit->mfd_slots)
        setup.mfds.push_back({slot.view_group, mfd::key_for_xt_scancode(slot.cycle_scancode), slot.side, {}});
    const MfdPageLists& lists = generic && layout_lists != nullptr ? *layout_lists : cockpit->mfd_page_lists;
    apply_mfd_page_lists(lists, setup.kinds, setup.defs, setup.mfds);
    return setup;
}

int flight_mfd_entry_of(const std::vector<MfdPage>& kinds, MfdPage kind) {
    const auto at = std::find(kinds.begin(), kinds.end(), kind);
    return at == kinds.end() ? mfd::kNoPage : static_cast<int>(at - kinds.begin());
}

std::vector<int> flight_mfd_launch_entries(const CockpitHullAssets& cockpit, const std::vector<MfdPage>& kinds,
                                           const MfdPageLists* layout_lists) {
    std::vector<MfdPage> launch;
    if (cockpit.twin_layout != nullptr)
        launch = mfd_list_launch_pages(layout_lists != nullptr ? *layout_lists : MfdPageLists{}, kinds,
                                       MfdPage::kShields, MfdPage::kTarget);
    else if (cockpit.mfd_page_lists.lists_given)
        launch = mfd_list_launch_pages(cockpit.mfd_page_lists, kinds, MfdPage::kNone, MfdPage::kNone);
    std::vector<int> entries;
    for (const MfdPage kind : launch) entries.push_back(flight_mfd_entry_of(kinds, kind));
    return entries;
}

bool incoming_comm_pops_up(int experience, int external_mode, int view, bool flyby) {
    const bool classic = experience == 0;
    const bool side_view = external_mode == 0 && view >= 1 && view <= 3;
    if (!classic) return !side_view || flyby;
    if (side_view || (external_mode >= 1 && external_mode <= 3)) return false;
    return !flyby;
}

}  // namespace voidhaul::screens
