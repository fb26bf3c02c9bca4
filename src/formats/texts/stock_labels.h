#pragma once

#include "formats/scenes/scene.h"
#include "formats/tables/sectors.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// English stock names for the star systems and scene regions of translated data, given only
// where the data's structure matches the stock files; otherwise the file's own texts stay in
// charge and the report says why.
namespace voidhaul::stock_labels {

struct LabelReport {
    std::uint64_t changed = 0;
    std::vector<std::string> warnings;
    bool operator==(const LabelReport&) const = default;
};

// One labelled region of a stock scene.
struct StockRegion {
    std::uint8_t scene = 0;
    std::uint8_t region = 0;  // position in the scene's rects
    char kind = 'R';          // 'G' polygon, 'R' rectangle, 'S' sprite
    std::uint8_t info = 0;    // 0 for sprite regions
    const char* label = "";
};

struct StockRegionTables {
    std::span<const StockRegion> entries;
    std::span<const std::uint8_t> region_counts;  // stock number of regions per scene index
};

// Sorted by scene, then region.
extern const std::array<StockRegion, 239> kTessRegions;
extern const std::array<StockRegion, 240> kVfRegions;
extern const std::array<std::uint8_t, 70> kTessSceneRegionCounts;
extern const std::array<std::uint8_t, 71> kVfSceneRegionCounts;

StockRegionTables stock_regions(bool expansion);

// 'S' for a region built from a sprite, else 'G' for a polygon region, else 'R'.
char region_kind(const scene::RectInfo& region);

// Sets `name` of each system whose bases name a stock system different from its label.
// The English names are those the user's archive supplied to the base tables; the built-in
// ones are placeholders of our own and never relabel anything.
LabelReport apply_system_labels(std::vector<sectors::System>& systems, bool expansion);

// Sets `alt_label` of the regions of each scene that matches its stock layout.
LabelReport apply_region_labels(std::vector<scene::Scene>& scenes, bool expansion);

}  // namespace voidhaul::stock_labels
