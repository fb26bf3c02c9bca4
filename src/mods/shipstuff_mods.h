#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/fitting/dealer_items.h"
#include "game/fitting/scanner_radar_slots.h"
#include "game/mod_records/shipstuff_mods.h"

// The dealer-items mods (shipstuff.json) in effect, as far as the client's frame reads them:
// their new items, their scanner overrides and the bases whose dealer only repairs.
namespace voidhaul::shipstuff_mods {

// A base selector of the "repair only" rules: a stock base code, or a base name when the
// code is -1.
struct RepairOnlySelector {
    std::int32_t base_code = -1;
    std::string base_name;
};

struct ItemMods {
    std::vector<game::NewItemDef> items;
    game::ScannerOverrides scanner_overrides;
    game::NewScannerOverrides new_scanner_overrides;
    std::vector<RepairOnlySelector> repair_only;
};

// The first repair-only selector that matches the base, or null.
const RepairOnlySelector* repair_only_rule(const ItemMods& mods, const DealerBase& base);

}  // namespace voidhaul::shipstuff_mods
