// Dealer rows from SHIPSTUF.IFF bytes, and what is built from them: the item-mod context, the
// new-item registry and the rows of weapons-mod guns.
#include "game/fitting/dealer_rows.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::vector<game::DealerRowRef> rows;
    try {
        rows = game::dealer_row_refs(bytes);
    } catch (const std::runtime_error&) {
        return 0;  // no top-level FORM SHPM
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const game::DealerRowRef& row = rows[i];
        check(!row.mod_row);
        if (row.kind == game::ShipItemKind::maneuvering_jets) {
            check(i + 1 == rows.size());
            check(row.repair_index == row.catalog_index);
        } else {
            check(game::ship_item_label_table().count(row.label) == 1);
            check(!row.repair_index || *row.repair_index == row.catalog_index + 1);
        }
        if (i > 0 && row.kind != game::ShipItemKind::maneuvering_jets) {
            check(row.catalog_index > rows[i - 1].catalog_index);
        }
    }
    const auto context = game::item_mods_context(rows, {}, {}, {});
    check(context.rows.size() == rows.size());
    std::vector<shipstuff_mods::NewItem> items;
    for (const game::DealerRowRef& row : rows) {
        shipstuff_mods::NewItem item;
        item.id = "fuzz/" + row.label;
        item.stock_label = row.label;
        items.push_back(std::move(item));
    }
    for (const game::NewItemDef& def : game::new_item_registry_of(items, rows)) {
        check(def.bay != game::ItemBay::none);
    }
    weapons_mods::WeaponMods mods;
    for (std::int32_t like = 0; like < 12; ++like) {
        weapons_mods::WeaponDef gun;
        gun.key = "fuzz/gun";
        gun.base_index = like;
        gun.type_id = 128 + like;
        mods.new_guns.push_back(gun);
    }
    const std::size_t stock = rows.size();
    game::append_mod_gun_row_refs(rows, mods);
    for (std::size_t i = stock; i < rows.size(); ++i) check(rows[i].mod_row);
    return 0;
}
