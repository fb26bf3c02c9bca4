#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/tables/shiptype.h"

// The ship mods in effect as the universe model and the NPC hull set see them: the mod ships
// and the stock-type overrides, with what they fly as.
namespace voidhaul::ship_mods {

struct ShipVariant {
    std::string key;         // "<mod>/<key>" for a mod ship; the stock type key for an override
    std::string ship_class;  // the class flown
    std::string stock_type_key;  // the stock type a mod ship is built from
    std::string build_class;     // the stock class a mod ship is built as
    std::string display_name;    // empty: the hull's own
    bool stock_override = false;
    std::optional<shiptype::CargoManifest> cargo;  // its own manifest, drawn anew
};

// One stock (type key, ship class) pair, both upper-cased.
struct StockShipType {
    std::string type_key;
    std::string ship_class;

    bool operator==(const StockShipType&) const = default;
};

struct ShipMods {
    std::vector<ShipVariant> variants;   // the mod ships, in load order
    std::vector<ShipVariant> overrides;  // the stock-type overrides, in load order
};

}  // namespace voidhaul::ship_mods
