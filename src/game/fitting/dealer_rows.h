#pragma once

#include "formats/tables/shipart.h"
#include "game/fitting/dealer_items.h"
#include "game/mod_records/shipstuff_mods.h"
#include "game/mod_records/weapon_defs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The Ship Dealer's rows: the stock equipment catalogue SHIPSTUF.IFF matched against the 49
// stock items, with prices and repair twins; rows for weapons-mod guns; the registry of the
// items mods' new items; and the context an items mod is read against.
namespace voidhaul::game {

struct DealerRowRef {
    std::string label;  // English dealer label; a weapons-mod row: "<mod>/<key>"
    ShipItemKind kind = ShipItemKind::gun;
    std::int32_t id = 0;
    bool mod_row = false;  // stands for a weapons-mod gun, not a catalogue entry
    std::uint64_t catalog_index = 0;
    std::optional<std::uint64_t> repair_index;
    std::int32_t buy_price = 0;
    std::int32_t sell_price = 0;
    std::int32_t repair_price = 0;  // the repair twin's second cost
    std::uint8_t row_id = 0;        // the entry's first INFO byte
    std::string catalog_label;      // as the catalogue has it (may be translated)

    bool operator==(const DealerRowRef&) const = default;
};

// Empty bytes give no rows; otherwise the decoder's exception (no top-level FORM SHPM)
// reaches the caller.
std::vector<DealerRowRef> dealer_row_refs(const std::vector<std::uint8_t>& shipstuf);
// In catalogue order, the repair-only "Maneuvering Jets" row last. Matched by INFO when the
// entries allow it, else by English label with one warning per process.
std::vector<DealerRowRef> dealer_row_refs(const std::vector<shipart::EquipmentCatalogEntry>& entries);
// Whether no entry's INFO names another stock item than its label does.
bool dealer_rows_by_info(const std::vector<shipart::EquipmentCatalogEntry>& entries);

// Appends a row for every new weapons-mod gun the dealer offers: one with its own buy price,
// or one standing in for a stock gun that has a catalogue row.
void append_mod_gun_row_refs(std::vector<DealerRowRef>& rows, const weapons_mods::WeaponMods& mods);

// Registry entries for the new items whose stock item has a row and a bay.
std::vector<NewItemDef> new_item_registry_of(const std::vector<shipstuff_mods::NewItem>& items,
                                             const std::vector<DealerRowRef>& rows);

// The 49 stock labels in ascending byte order.
std::vector<std::string> classified_dealer_labels();

// The caller fills player_hulls.
shipstuff_mods::ItemModsContext item_mods_context(const std::vector<DealerRowRef>& rows,
                                                  const std::vector<shipstuff_mods::DealerBase>& dealer_bases,
                                                  const std::vector<shipstuff_mods::DealerBase>& added_bases,
                                                  const std::vector<std::string>& system_names);

}  // namespace voidhaul::game
