#pragma once

#include "formats/assets/shp.h"
#include "sim/values/rng.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Commodity types (COMODTYP.IFF), the cargo-mission destination tables kept in the same file,
// the commodity pictures (COMMSTUF.IFF) and the market rules that turn a row into a price and
// a stock at a base.
namespace voidhaul::comodtyp {

// Price categories: base types 1 to 5, or the base code of a special base (31, 32, 39, 41).
using Category = std::uint8_t;

// The commodity id is its index in the list.
struct CommodityEntry {
    std::string name;
    std::int16_t group = 0;  // 6 is contraband
    std::uint32_t base_price = 0;
    // Spread per category; -1 or a missing category: not traded there.
    std::map<Category, std::int32_t> category_prices;
    std::int32_t base_stock = 0;
    // Stock level per category; -1 or a missing category: bought there but never in stock.
    std::map<Category, std::int32_t> category_stock;
};

inline constexpr std::int16_t kContrabandGroup = 6;

struct MissionDestinationTables {
    struct Column {
        std::uint8_t key = 0;
        std::vector<std::uint8_t> values;
    };
    std::vector<Column> from;  // key: price category; values: commodity ids carried from there
    std::vector<Column> sell;  // key: commodity id; values: the price categories where it sells
    std::vector<std::uint8_t> dest_categories;  // the five destination slots' categories, once read
    // Per group (4) and slot (5): the base codes a mission may be sent to.
    std::array<std::array<std::vector<std::uint8_t>, 5>, 4> dest_bases;
};

// Throws std::runtime_error "COMODTYP.IFF: no top-level FORM COMD".
std::vector<CommodityEntry> parse_comodtyp(std::span<const std::uint8_t> bytes);

// The last top-level FORM MDAT; all fields empty without one. Never fails.
MissionDestinationTables parse_mission_destination_tables(std::span<const std::uint8_t> bytes);

// One slot per commodity id; empty slots for chunks without a picture. Throws
// std::runtime_error "COMMSTUF.IFF: no top-level FORM COMD".
std::vector<std::optional<shp::Image>> parse_commodity_icons(std::span<const std::uint8_t> bytes);

// The base's type, or its own code for a special base (type 6).
Category commodity_category_code(std::uint8_t base_code, bool expansion);

// Lowest and highest price the roll can give; empty when not traded in the category. Never
// below 0: a negative spread larger than the base price would otherwise reach below zero.
std::optional<std::pair<std::int32_t, std::int32_t>> commodity_cost_range(const CommodityEntry& entry,
                                                                         Category category);

// base_stock plus the category's stock level; empty when not traded or not stocked there.
std::optional<std::int32_t> commodity_stock_capacity(const CommodityEntry& entry, Category category);

// One draw: base_price + spread * r / 32768, kept at 0 or more. Empty (no draw) when not traded.
std::optional<std::int32_t> commodity_roll_cost(const CommodityEntry& entry, Category category, sim::Rng& rng);

// 0 (no draw) without a capacity of 1 or more; else one draw for presence and, when present,
// one for the amount, between capacity / 2 and capacity - 1.
std::int32_t commodity_roll_stock(const CommodityEntry& entry, Category category, sim::Rng& rng);

}  // namespace voidhaul::comodtyp
