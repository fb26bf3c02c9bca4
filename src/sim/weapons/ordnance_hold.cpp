#include "sim/weapons/ordnance_hold.h"

#include "sim/weapons/stock_ordnance.h"

namespace voidhaul::guns {

std::vector<OrdnanceHold::Entry> OrdnanceHold::entries() const {
    std::vector<Entry> out;
    out.reserve(counts.size() + mod_rounds.size());
    for (std::size_t slot = 0; slot < counts.size(); ++slot) {
        out.push_back({kStockOrdnance[slot].id, counts[slot]});
    }
    out.insert(out.end(), mod_rounds.begin(), mod_rounds.end());
    return out;
}

}  // namespace voidhaul::guns
