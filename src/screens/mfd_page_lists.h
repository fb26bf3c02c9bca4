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

}  // namespace voidhaul::screens
