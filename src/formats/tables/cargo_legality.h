#pragma once

#include <optional>
#include <string>
#include <vector>

// Where the commodity mods make a commodity contraband or illegal, by cargo id.
namespace voidhaul::cargo_legality {

struct CommodityLegality {
    bool contraband = false;
    std::vector<std::string> illegal_regions;

    bool operator==(const CommodityLegality&) const = default;
};

// Indexed by cargo id; an empty element leaves the commodity to the stock rule.
using CargoLegality = std::vector<std::optional<CommodityLegality>>;

}  // namespace voidhaul::cargo_legality
