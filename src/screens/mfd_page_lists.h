#pragma once

#include <optional>
#include <vector>

#include "mods/hud_style.h"
#include "mods/ship_cockpit_layout.h"
#include "screens/mfd_page.h"

// Which MFD pages live on the left MFD and which on the right, and in which order they come
// up, as a HUD style or a ships-mod cockpit lists them.
namespace voidhaul::screens {

struct MfdPageLists {
    bool lists_given = false;
    std::optional<std::vector<MfdPage>> left_pages;
    std::optional<std::vector<MfdPage>> right_pages;

    bool operator==(const MfdPageLists&) const = default;
};

// A style's page by the fixed table; a value above 7 gives no page.
MfdPage mfd_page_for_style(hud_style::Page page);
// The page lists of a ships-mod cockpit's MFDs: an MFD with a list gives the right pages on
// side 'r', else the left; a later MFD of a side replaces an earlier one.
MfdPageLists own_mfd_page_lists(const std::vector<ship_mods::CockpitMfd>& mfds);
// The side ('l' or 'r') of the list that holds the page when lists are given, the incoming
// comm counting as the comm menu; else the default side.
char mfd_list_page_side(const MfdPageLists& lists, MfdPage page, char default_side);
// The pages to request at launch, left first, at most two: each list's first offered page,
// else its default when offered and not claimed by the other list.
std::vector<MfdPage> mfd_list_launch_pages(const MfdPageLists& lists, const std::vector<MfdPage>& offered,
                                           MfdPage default_left, MfdPage default_right);

}  // namespace voidhaul::screens
