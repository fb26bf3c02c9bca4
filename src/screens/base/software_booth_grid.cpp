#include "screens/base/software_booth_grid.h"

#include <cmath>

namespace voidhaul::screens {

const std::array<SoftwareBoothItem, kSoftwareBoothRows> kSoftwareBoothCatalog{{
    {"Cressmere Quadrant Map", "Cressmere Quad.", 0, 0, 0, 1, {16, 8, 58, 43}, 5, 55},
    {"Tavonne Quadrant Map", "Tavvone Quad.", 0, 1, 0, 1, {76, 8, 120, 43}, 6, 56},
    {"Quillan Quadrant Map", "Quillan Quad.", 0, 2, 0, 1, {137, 8, 181, 43}, 7, 57},
    {"Morwen Quadrant Map", "Morwen Quad.", 0, 3, 0, 1, {199, 8, 243, 43}, 8, 58},
    {"Corvane Sector Map", "All Quadrants", 1, -1, 0, 1, {261, 8, 304, 43}, 9, 59},
    {"Z azu D Ovizoder", "B.S. Tripwire", 2, -1, 2, 1, {137, 61, 187, 102}, 17, 38},
    {"R ado D E.Y.E.", "B.S. E.Y.E.", 2, -1, 2, 2, {195, 61, 246, 102}, 18, 40},
    {"R ado D Omniscience", "B.S. Omni", 2, -1, 2, 3, {255, 61, 306, 102}, 19, 41},
    {"Vozoze ZI-6", "Vozoze ZI-6", 2, -1, 1, 1, {134, 109, 188, 149}, 20, 35},
    {"Vozoze ZI-6i", "Vozoze ZI-6i", 2, -1, 1, 2, {196, 109, 246, 149}, 21, 36},
    {"Huvora AW Infinity", "Huvora AW Inf.", 2, -1, 1, 3, {254, 109, 304, 149}, 22, 37},
    {"Veru Zo. Z", "Divu Mk I", 2, -1, 0, 1, {136, 157, 187, 197}, 23, 32},
    {"Veru Zo. ZI", "Divu Mk II", 2, -1, 0, 2, {195, 157, 246, 197}, 24, 33},
    {"Veru Zo. ZII", "Divu Mk III", 2, -1, 0, 3, {254, 157, 305, 197}, 25, 34},
}};

namespace {
constexpr std::int32_t kStockItems = static_cast<std::int32_t>(kSoftwareBoothRows);
constexpr std::int32_t kFirstScannerItem = 5;
constexpr std::int32_t kCells = 9;

std::int32_t item_count(const SoftwareBoothState& state) {
    return kStockItems + static_cast<std::int32_t>(state.new_scanners.size());
}
}  // namespace

std::int32_t software_booth_catalog_item(const SoftwareBoothState& state, std::int32_t item) {
    if (item >= 0 && item < kStockItems) return item;
    if (item < kStockItems || item >= item_count(state)) return -1;
    return state.new_scanners[static_cast<std::size_t>(item - kStockItems)].stock_row;
}

BoothPoint software_booth_cell_centre(std::int32_t cell) {
    if (cell < 0 || cell >= kCells) return {};
    const auto& box = kSoftwareBoothCatalog[static_cast<std::size_t>(cell + kFirstScannerItem)].box;
    return {std::floor((box[0] + box[2]) / 2.0f), std::floor((box[1] + box[3]) / 2.0f)};
}

std::int32_t software_booth_cell_item(const SoftwareBoothState& state, std::int32_t page, std::int32_t cell) {
    if (cell < 0 || cell >= kCells) return -1;
    if (page == 0) return cell + kFirstScannerItem;
    const std::int32_t item = page * kCells + cell + kFirstScannerItem;
    return item < item_count(state) ? item : -1;
}

std::int32_t software_booth_item_cell(std::int32_t item) {
    if (item >= kStockItems) return (item - kStockItems) % kCells;
    if (item >= kFirstScannerItem) return item - kFirstScannerItem;
    return -1;
}

std::int32_t software_booth_item_page(std::int32_t item) {
    return item < kStockItems ? 0 : (item - kStockItems) / kCells + 1;
}

std::int32_t software_booth_scanner_row(std::int32_t entry) {
    if (entry < 0 || entry >= kStockItems) return -1;
    const SoftwareBoothItem& row = kSoftwareBoothCatalog[static_cast<std::size_t>(entry)];
    return row.kind == 2 ? row.brand * 3 + row.level - 1 : -1;
}

std::int32_t software_booth_fitted_item(const SoftwareBoothState& state, const SoftwareBoothPlayerRefs& refs) {
    if (!refs.scanner || !*refs.scanner) return -1;
    const savegame::Scanner& fitted = **refs.scanner;
    const auto matches = [&](std::int32_t entry) {
        if (entry < 0 || entry >= kStockItems) return false;
        const SoftwareBoothItem& row = kSoftwareBoothCatalog[static_cast<std::size_t>(entry)];
        return row.kind == 2 && row.brand == static_cast<std::int32_t>(fitted.type) && row.level == fitted.level;
    };
    if (refs.mod_item_slots && !state.new_scanners.empty()) {
        for (const game::ShipLoadout::ModItemSlot& slot : *refs.mod_item_slots) {
            if (slot.bay != game::ItemBay::scanner) continue;
            // Only the first slot of the scanner bay counts.
            if (!slot.item.empty())
                for (std::size_t i = 0; i < state.new_scanners.size(); ++i)
                    if (state.new_scanners[i].key == slot.item && matches(state.new_scanners[i].stock_row))
                        return kStockItems + static_cast<std::int32_t>(i);
            break;
        }
    }
    for (std::int32_t entry = 0; entry < kStockItems; ++entry)
        if (matches(entry)) return entry;
    return -1;
}

bool software_booth_shows_damaged_row(const SoftwareBoothState& state, const SoftwareBoothPlayerRefs& refs) {
    if (state.mode == 0 || state.selected == -1) return false;
    if (state.selected != software_booth_fitted_item(state, refs)) return false;
    // Damaged once the damage rounds (half away from zero) to a whole percent or more.
    return refs.scanner_damage && std::round(*refs.scanner_damage) >= 1.0f;
}

}  // namespace voidhaul::screens
