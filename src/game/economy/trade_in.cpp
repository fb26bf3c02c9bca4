#include "game/economy/trade_in.h"

namespace voidhaul::game {

std::vector<TradeInRow> trade_in_catalog_at_dealer_prices(const TradeInCatalog& catalog,
                                                          const std::vector<DealerRowPrice>& prices) {
    std::vector<TradeInRow> rows = catalog.rows;
    for (TradeInRow& row : rows)
        for (const DealerRowPrice& price : prices)
            if (price.kind == row.kind && price.id == row.id) {
                row.price = price.sell;
                break;
            }
    return rows;
}

}  // namespace voidhaul::game
