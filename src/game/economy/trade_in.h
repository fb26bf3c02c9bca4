#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the dealer pays for equipment handed in: the trade-in rows, priced from the dealer
// rows in effect.
namespace voidhaul::game {

struct DealerRowPrice {
    std::int32_t kind = 0;
    std::int32_t id = 0;
    std::int64_t buy = 0;
    std::int64_t sell = 0;
    std::string name;
};

struct TradeInRow {
    std::int32_t kind = 0;
    std::int32_t id = 0;
    std::int64_t price = 0;
    std::string name;
    bool operator==(const TradeInRow&) const = default;
};

struct TradeInCatalog {
    std::vector<TradeInRow> rows;
};

// The catalogue's rows, each priced at the sell price of the dealer row of the same kind and
// id; a row without one keeps its own price.
std::vector<TradeInRow> trade_in_catalog_at_dealer_prices(const TradeInCatalog& catalog,
                                                          const std::vector<DealerRowPrice>& prices);

}  // namespace voidhaul::game
