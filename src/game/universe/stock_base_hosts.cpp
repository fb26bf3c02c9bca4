#include "game/universe/stock_base_hosts.h"

#include <algorithm>
#include <string>

namespace voidhaul::game {

bool stock_base_destroyed_now(const std::vector<StockBaseHost>& hosts, const std::vector<DestroyedBase>& destroyed,
                              std::uint8_t base_code) {
    const bool hosted = std::any_of(hosts.begin(), hosts.end(),
                                    [base_code](const StockBaseHost& h) { return h.base_code == base_code; });
    if (!hosted) return false;
    const std::string key = "base:#" + std::to_string(base_code);
    return std::any_of(destroyed.begin(), destroyed.end(), [&key](const DestroyedBase& d) { return d.base == key; });
}

}  // namespace voidhaul::game
