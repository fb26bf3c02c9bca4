#pragma once

#include <cstddef>
#include <vector>

#include "game/npc/hull_data.h"

namespace voidhaul::game {

// Whether two hulls show the same pictures: equal classes ignoring letter case and the same
// ships-mod frame sets (the flame set counts only beside a view set).
inline bool same_sprite_sets(const NpcHullStats& a, const NpcHullStats& b) {
    if (!same_ship_class(a.ship_class, b.ship_class)) return false;
    const ship_mods::ShipVariant* va = a.variant;
    const ship_mods::ShipVariant* vb = b.variant;
    const void* views_a = va ? va->views.get() : nullptr;
    const void* views_b = vb ? vb->views.get() : nullptr;
    const void* burn_a = va && va->views ? va->burn.get() : nullptr;
    const void* burn_b = vb && vb->views ? vb->burn.get() : nullptr;
    const void* mfd_a = va ? va->mfd_target.get() : nullptr;
    const void* mfd_b = vb ? vb->mfd_target.get() : nullptr;
    return views_a == views_b && burn_a == burn_b && mfd_a == mfd_b;
}

// The last of the first `count` entries (each with its hull `stats`) whose pictures are the
// stats' own; -1 when none.
template <class Entry>
int sprite_set_source_index(const std::vector<Entry>& entries, std::size_t count, const NpcHullStats& stats) {
    const std::size_t n = count < entries.size() ? count : entries.size();
    for (std::size_t i = n; i-- > 0;)
        if (same_sprite_sets(entries[i].stats, stats)) return static_cast<int>(i);
    return -1;
}

}  // namespace voidhaul::game
