#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "formats/tables/comodtyp.h"
#include "game/fitting/dealer_items.h"
#include "game/fitting/scanner_radar_slots.h"
#include "screens/base/refs.h"

// The Commodity Exchange and the Software Booth as the application reaches them. The widgets
// themselves arrive with their subsystem.
namespace voidhaul::screens {

using SoftwareBoothRows = std::array<SoftwareBoothPricing, kSoftwareBoothRows>;

// Resets the exchange after a switch to another hold.
void commodity_hold_changed(CommodityWidgetState& state, const std::vector<comodtyp::CommodityEntry>& market,
                            const CommodityPlayerRefs& player, const CommodityRenderRefs& render);

// The stock scanner k (type × 3 + level - 1) is the row of stock id 60 + k; an override
// replaces that row's label and, when it gives one, its price.
SoftwareBoothRows apply_scanner_booth_rows(const SoftwareBoothRows& stock, const game::ScannerOverrides* overrides,
                                           std::string_view language);
// One row per new scanner, priced like the stock row of its stock id (-1 when none).
std::vector<SoftwareBoothNewScanner> software_booth_new_scanner_rows(const std::vector<const game::NewItemDef*>& items,
                                                                     const SoftwareBoothRows& stock);
// Replaces the booth's new scanners when they differ.
void software_booth_set_new_scanners(SoftwareBoothState& state, std::vector<SoftwareBoothNewScanner> rows);

}  // namespace voidhaul::screens
