#include "screens/base/dealer_screen.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::screens {

namespace {

const shipstuff_mods::DealerBase* find_base(const std::vector<shipstuff_mods::DealerBase>& bases, std::uint8_t code,
                                            const std::string& name) {
    for (const shipstuff_mods::DealerBase& base : bases)
        if (base.code >= 0 ? base.code == code : base.name == name) return &base;
    return nullptr;
}
}  // namespace

shipstuff_mods::DealerBase dealer_base_at(std::uint8_t base_code, const std::string& base_name,
                                          const std::vector<shipstuff_mods::DealerBase>& first,
                                          const std::vector<shipstuff_mods::DealerBase>& second) {
    if (const auto* base = find_base(first, base_code, base_name)) return *base;
    if (const auto* base = find_base(second, base_code, base_name)) return *base;
    shipstuff_mods::DealerBase base;
    base.code = base_code;
    base.name = base_name;
    return base;
}

std::vector<game::DealerRowPrice> dealer_row_prices(const std::vector<VendorItem>& rows) {
    std::vector<game::DealerRowPrice> prices;
    prices.reserve(rows.size());
    for (const VendorItem& row : rows) prices.push_back({row.kind, row.id, row.buy, row.sell, row.label});
    return prices;
}

game::NewItemRegistry build_new_item_registry(const shipstuff_mods::ItemMods& mods, const std::vector<VendorItem>&,
                                              const game::ItemStatTables&, std::string_view) {
    game::NewItemRegistry registry;
    registry.items = mods.items;
    return registry;
}

float vendor_ship_line_width(std::string_view text, const Font& font) { return measure_text(text, font, 0, 0, -1) - 2; }

std::int32_t scanner_frame_index(savegame::ScannerType type, std::uint8_t level) {
    if (level < 1 || level > 3) return -1;
    if (type == savegame::ScannerType::b_and_s) {
        constexpr std::int32_t kFrames[3] = {2, 0, 1};
        return kFrames[level - 1];
    }
    return level - 1;
}

std::vector<std::int32_t> vendor_visible_indices(const std::vector<VendorItem>& rows, const VendorWidgetState& state,
                                                 const game::ShipLoadout&, const shipstuff_mods::DealerBase* dealer_base) {
    stand_ins::note("screens::vendor_visible_indices");
    std::vector<std::int32_t> indices;
    if (state.mode == 0 && dealer_base && dealer_base->repair_only) return indices;
    for (std::size_t i = 0; i < rows.size(); ++i) indices.push_back(static_cast<std::int32_t>(i));
    return indices;
}

void vendor_service_changed(VendorWidgetState&, const std::vector<VendorItem>&, const VendorPlayerRefs&,
                            const VendorRenderRefs&) {
    stand_ins::note("screens::vendor_service_changed");
}

}  // namespace voidhaul::screens
