#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "mods/hud_style.h"
#include "mods/ship_cockpit_layout.h"
#include "screens/mfd/page.h"
#include "screens/mfd/selector.h"

// Which MFD pages live on the left MFD and which on the right, and in which order they come
// up, as a HUD style or a ships-mod cockpit lists them.
namespace voidhaul::screens {

struct CockpitHullAssets;
struct GenericHudLayout;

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

// Only when lists are given: re-sides the page definitions (page i of `pages` is definition
// i's) and rebuilds the cycle orders of the group 0 MFDs from the lists; an MFD left with no
// page cycles through nothing.
void apply_mfd_page_lists(const MfdPageLists& lists, const std::vector<MfdPage>& pages,
                          std::vector<mfd::PageDef>& defs, std::vector<mfd::MfdDef>& mfds);
// The shields page of a generic-HUD cockpit: left, no keys, cockpit views only, cycles.
mfd::PageDef shields_page_def();
// Whether an MFD draws the generic shields diagram: a generic-HUD cockpit that is not a chase
// one, in the cockpit views, showing the shields page or nothing on the shields page's side.
bool mfd_draws_shields(bool generic_non_chase, int view_group, char mfd_side, MfdPage page, char shields_side);
// The page a left MFD that shows nothing takes when the chase view begins, or none. `sides` is
// the side of each of `pages`.
MfdPage chase_left_default_page(const MfdPageLists& layout_lists, const std::vector<MfdPage>& pages,
                                const std::vector<char>& sides);

// The page lists of a generic HUD layout.
using LayoutPageListsFn = MfdPageLists (*)(const GenericHudLayout&);
// Whether two cockpits need different MFD configurations; the slot boxes do not count.
bool mfd_setup_differs(const CockpitHullAssets* a, const CockpitHullAssets* b, LayoutPageListsFn layout_lists);
// Whether switching from one cockpit slot to another must reconfigure the MFDs (-1: none).
bool mfd_reconfigure_needed(const std::vector<std::optional<CockpitHullAssets>>& slots, std::int64_t old_slot,
                            std::int64_t new_slot, LayoutPageListsFn layout_lists);

}  // namespace voidhaul::screens
