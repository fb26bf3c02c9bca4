#include "screens/base/trade_screens.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::screens {

namespace {
constexpr std::int32_t kFirstScannerStockId = 60;
}  // namespace

void commodity_hold_changed(CommodityWidgetState& state, const std::vector<comodtyp::CommodityEntry>&,
                            const CommodityPlayerRefs&, const CommodityRenderRefs&) {
    stand_ins::note("screens::commodity_hold_changed");
    state.selected_row = -1;
}

SoftwareBoothRows apply_scanner_booth_rows(const SoftwareBoothRows& stock, const game::ScannerOverrides* overrides,
                                           std::string_view) {
    SoftwareBoothRows rows = stock;
    if (!overrides) return rows;
    for (SoftwareBoothPricing& row : rows) {
        const std::int32_t k = row.stock_id - kFirstScannerStockId;
        if (k < 0 || k >= static_cast<std::int32_t>(overrides->size())) continue;
        const auto& override = (*overrides)[static_cast<std::size_t>(k)];
        if (!override) continue;
        row.label = override->label;
        if (override->price) row.price = *override->price;
    }
    return rows;
}

std::vector<SoftwareBoothNewScanner> software_booth_new_scanner_rows(const std::vector<const game::NewItemDef*>& items,
                                                                     const SoftwareBoothRows& stock) {
    std::vector<SoftwareBoothNewScanner> rows;
    for (const game::NewItemDef* item : items) {
        SoftwareBoothNewScanner row{item->key, -1};
        for (std::size_t i = 0; i < stock.size(); ++i)
            if (stock[i].stock_id == item->base_id) {
                row.stock_row = static_cast<std::int32_t>(i);
                break;
            }
        rows.push_back(std::move(row));
    }
    return rows;
}

void software_booth_set_new_scanners(SoftwareBoothState& state, std::vector<SoftwareBoothNewScanner> rows) {
    if (state.new_scanners != rows) state.new_scanners = std::move(rows);
}

}  // namespace voidhaul::screens
