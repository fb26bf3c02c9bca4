#include "mods/shipstuff_mods.h"

namespace voidhaul::shipstuff_mods {

const RepairOnlySelector* repair_only_rule(const ItemMods& mods, const DealerBase& base) {
    for (const RepairOnlySelector& selector : mods.repair_only) {
        if (selector.base_code >= 0 ? selector.base_code == base.code : selector.base_name == base.name) return &selector;
    }
    return nullptr;
}

}  // namespace voidhaul::shipstuff_mods
