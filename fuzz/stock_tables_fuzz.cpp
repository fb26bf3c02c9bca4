// The IFF tables of commodities, comm faces, eyes and close-up backgrounds on the same bytes.
#include "formats/tables/comodtyp.h"
#include "formats/assets/cu.h"
#include "formats/assets/faces.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace comodtyp = voidhaul::comodtyp;
    namespace faces = voidhaul::faces;
    namespace cu = voidhaul::cu;
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const auto rows = comodtyp::parse_comodtyp(bytes);
        check(rows.size() <= size / 12);
        voidhaul::sim::Rng rng(1);
        for (const auto& row : rows) {
            check(row.name.size() <= size);
            for (const auto& [category, spread] : row.category_prices) {
                const auto range = comodtyp::commodity_cost_range(row, category);
                const auto price = comodtyp::commodity_roll_cost(row, category, rng);
                check(range.has_value() == price.has_value());
                if (price) check(*price >= 0 && *price >= range->first && *price <= range->second);
                const auto capacity = comodtyp::commodity_stock_capacity(row, category);
                const auto stock = comodtyp::commodity_roll_stock(row, category, rng);
                check(stock >= 0 && (stock == 0 || (capacity && stock < *capacity)));
            }
        }
    } catch (const std::runtime_error&) {
    }
    try {
        for (const auto& icon : comodtyp::parse_commodity_icons(bytes)) {
            if (icon) check(icon->pixels.size() <= voidhaul::shp::kMaxImagePixels);
        }
    } catch (const std::runtime_error&) {
    }
    const auto tables = comodtyp::parse_mission_destination_tables(bytes);
    for (const auto& col : tables.from) check(col.values.size() <= 255);
    for (const auto& group : tables.dest_bases)
        for (const auto& list : group) check(list.size() <= 255);

    for (const auto& [name, ch] : faces::parse_faces_iff(bytes)) check(!name.empty() && name.size() <= size);
    (void)faces::parse_faces_random_templates(bytes);
    check(faces::parse_faces_palt_bytes(bytes).size() <= size);
    for (const auto& e : faces::parse_eye_expressions(bytes)) check(e.name.size() <= 8 && e.entries.size() <= size / 12);
    for (const auto& d : faces::parse_eyes_defs(bytes)) check(d.name.size() <= 9);

    voidhaul::pal::Palette base{};
    for (const auto& [name, bg] : cu::parse_cu_iff(bytes, base)) check(!name.empty() && name.size() <= 8);
    return 0;
}
