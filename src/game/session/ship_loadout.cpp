#include "game/session/ship_loadout.h"

#include <algorithm>

namespace voidhaul::game {

const std::string& mod_item_key(const ShipLoadout& loadout, ItemBay bay) {
    static const std::string kNone;
    for (const ShipLoadout::ModItemSlot& slot : loadout.mod_items) {
        if (slot.bay == bay) return slot.item;
    }
    return kNone;
}

namespace detail {

bool record_before(const ShipLoadout::TurretSlot& a, const ShipLoadout::TurretSlot& b) {
    const bool a_kind = a.seat == ShipLoadout::TurretSlot::kKindRecord;
    const bool b_kind = b.seat == ShipLoadout::TurretSlot::kKindRecord;
    if (a_kind != b_kind) return !a_kind;
    return a_kind ? a.kind < b.kind : a.seat < b.seat;
}

void insert_record(ShipLoadout& loadout, ShipLoadout::TurretSlot record) {
    auto& slots = loadout.turret_slots;
    const auto at = std::upper_bound(slots.begin(), slots.end(), record, record_before);
    slots.insert(at, std::move(record));
}

void drop_empty_records(ShipLoadout& loadout) {
    std::erase_if(loadout.turret_slots,
                  [](const ShipLoadout::TurretSlot& s) { return !s.fitted && s.item.empty(); });
}

ShipLoadout::TurretSlot* kind_record(ShipLoadout& loadout, int kind) {
    for (ShipLoadout::TurretSlot& r : loadout.turret_slots) {
        if (r.seat == ShipLoadout::TurretSlot::kKindRecord && r.kind == kind) return &r;
    }
    return nullptr;
}

ShipLoadout::TurretSlot* seat_record(ShipLoadout& loadout, int seat) {
    for (ShipLoadout::TurretSlot& r : loadout.turret_slots) {
        if (r.seat != ShipLoadout::TurretSlot::kKindRecord && r.seat == seat) return &r;
    }
    return nullptr;
}

}  // namespace detail

}  // namespace voidhaul::game
