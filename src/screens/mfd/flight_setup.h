#pragma once

#include <span>
#include <vector>

#include "formats/assets/cockpit_views.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/mfd/page.h"
#include "screens/mfd/page_lists.h"
#include "screens/mfd/selector.h"

// The selector's pages and MFDs for the flown cockpit, the pages it shows at launch, and when
// an incoming comm line pops up its page. Main thread.
namespace voidhaul::screens {

struct FlightMfdSetup {
    std::vector<mfd::PageDef> defs;
    std::vector<mfd::MfdDef> mfds;
    std::vector<MfdPage> kinds;  // the kind of each page definition
};

// Shields first on a generic-HUD cockpit (`layout_lists` are its layout's lists; null for
// other cockpits), then every stock software page of a known kind (the optional ones only
// with a scanner fitted), then the not-available notice; one MFD per cockpit MFD slot.
FlightMfdSetup build_flight_mfd_setup(const CockpitHullAssets* cockpit, std::span<const cockpit::SoftwarePage> pages,
                                      bool scanner_fitted, const MfdPageLists* layout_lists);

// The page indexes to request at launch, in order; -1 for a kind the setup lacks.
std::vector<int> flight_mfd_launch_entries(const CockpitHullAssets& cockpit, const std::vector<MfdPage>& kinds,
                                           const MfdPageLists* layout_lists);

// The first page of the kind, -1 without one.
int flight_mfd_entry_of(const std::vector<MfdPage>& kinds, MfdPage kind);

// Whether a comm line that starts shows its page: `experience` 0 Classic, 1 Enhanced, 2
// Modern; `external_mode` 0 none, 1-3 the external cameras, 4 the chase view; `view` the
// camera view; `flyby` whether the autopilot fly-by shows.
bool incoming_comm_pops_up(int experience, int external_mode, int view, bool flyby);

}  // namespace voidhaul::screens
