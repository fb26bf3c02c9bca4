#pragma once

#include <array>
#include <cstdint>

#include "screens/base/refs.h"
#include "screens/base/widgets.h"

// The Software Booth's fixed catalogue and the grid queries that place its items: fourteen
// stock items (four quadrant maps, the sector map, nine scanners in a three by three grid),
// then the items mods' scanners on pages of nine cells after the first.
namespace voidhaul::screens {

struct SoftwareBoothItem {
    const char* label = "";
    const char* catalog_label = "";  // as the stock software catalogue spells it
    std::int32_t kind = 0;           // 0 quadrant map, 1 sector map, 2 scanner
    std::int32_t quadrant = -1;
    std::int32_t brand = 0;
    std::int32_t level = 1;
    std::array<float, 4> box{};  // x0, y0, x1, y1 in the 320 by 200 scene
    std::int32_t frame = 0;      // the label picture shown while the item is selected, 0-25
    std::int32_t catalog_id = 0;
};

extern const std::array<SoftwareBoothItem, kSoftwareBoothRows> kSoftwareBoothCatalog;

struct BoothPoint {
    float x = 0;
    float y = 0;
};

// The catalog entry of an item: itself for 0-13, a new scanner's stock row from 14 on while
// the list reaches it, else -1.
std::int32_t software_booth_catalog_item(const SoftwareBoothState& state, std::int32_t item);
// The centre of cell 0-8 (catalog entry cell + 5's box, rounded down); (0, 0) otherwise.
BoothPoint software_booth_cell_centre(std::int32_t cell);
// The item cell 0-8 of a page shows, or -1.
std::int32_t software_booth_cell_item(const SoftwareBoothState& state, std::int32_t page, std::int32_t cell);
// The cell an item sits in, or -1 for the maps.
std::int32_t software_booth_item_cell(std::int32_t item);
std::int32_t software_booth_item_page(std::int32_t item);
// A scanner entry's place 0-8 in the scanner tables (brand × 3 + level - 1), or -1.
std::int32_t software_booth_scanner_row(std::int32_t entry);
// The item of the fitted scanner, or -1: the new scanner the scanner bay names when it is
// listed with the fitted brand and level, else the stock scanner of that brand and level.
std::int32_t software_booth_fitted_item(const SoftwareBoothState& state, const SoftwareBoothPlayerRefs& refs);
// Selling or repairing with the fitted scanner selected while that scanner is damaged.
bool software_booth_shows_damaged_row(const SoftwareBoothState& state, const SoftwareBoothPlayerRefs& refs);

}  // namespace voidhaul::screens
