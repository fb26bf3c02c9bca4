#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/fitting/item_stat_tables.h"
#include "game/mod_records/mod_guns.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/fitting/dealer_items.h"
#include "game/mod_records/shipstuff_mods.h"
#include "game/economy/trade_in.h"
#include "game/mod_records/weapon_defs.h"
#include "mods/shipstuff_mods.h"
#include "screens/base/refs.h"
#include "screens/combat/mod_weapon_registries.h"

// The equipment dealer as the application reaches it: the dealer base in effect, the rows'
// prices, the registries built from the dealer rows in effect, and the calls that redraw the
// widget. The widget itself arrives with its subsystem.
namespace voidhaul::screens {

// The first base of the first list, then of the second, whose code (or, for a code of -1,
// whose name) matches; else a base of that code and name with no rules.
shipstuff_mods::DealerBase dealer_base_at(std::uint8_t base_code, const std::string& base_name,
                                          const std::vector<shipstuff_mods::DealerBase>& first,
                                          const std::vector<shipstuff_mods::DealerBase>& second);
std::vector<game::DealerRowPrice> dealer_row_prices(const std::vector<VendorItem>& rows);

// The registry of the items mods' new items over the dealer rows in effect: for now the
// items mods' items.
game::NewItemRegistry build_new_item_registry(const shipstuff_mods::ItemMods& mods, const std::vector<VendorItem>& rows,
                                              const game::ItemStatTables& tables, std::string_view language);

// The width of the dealer's ship line in the font, less two pixels.
float vendor_ship_line_width(std::string_view text, const Font& font);
// The frame of a hull's scanner pictures for a scanner type and level: levels 1-3 show frames
// 2, 0, 1 for the B&S scanners and 0, 1, 2 for the others; -1 for a level outside 1-3.
std::int32_t scanner_frame_index(savegame::ScannerType type, std::uint8_t level);
// The indices of the rows the dealer lists in its mode for the serviced ship, in row order.
// Until the dealer's listing rules arrive: nothing when buying at a repair-only dealer, else
// every row.
std::vector<std::int32_t> vendor_visible_indices(const std::vector<VendorItem>& rows, const VendorWidgetState& state,
                                                 const game::ShipLoadout& loadout,
                                                 const shipstuff_mods::DealerBase* dealer_base);

// Recomputes the dealer's rows after the serviced ship changed.
void vendor_service_changed(VendorWidgetState& state, const std::vector<VendorItem>& rows,
                            const VendorPlayerRefs& player, const VendorRenderRefs& render);

}  // namespace voidhaul::screens
