#include "app/frame/screen_update_rules.h"

#include <algorithm>

namespace voidhaul::app {

bool widget_entered(WidgetEntry& entry, std::int32_t current_screen, std::int32_t widget_screen) {
    const bool entered = widget_screen >= 0 && current_screen == widget_screen && entry.previous != widget_screen;
    entry.previous = current_screen;
    return entered;
}

void title_timer_step(TitleTimer& t, std::int32_t current_screen, std::uint64_t now_ns) {
    if (current_screen != 0) {
        t.running = false;
    } else {
        if (t.previous_screen != 0 || t.rearm) {
            if (t.length_ticks > 0) {
                t.running = true;
                t.start_ns = now_ns;
            }
        }
        if (t.running) {
            const double elapsed = now_ns >= t.start_ns ? static_cast<double>(now_ns - t.start_ns) : 0.0;
            const double ticks = elapsed * 70.086 / 1e9;
            if (t.length_ticks <= 0 || ticks >= t.length_ticks) t.running = false;
        }
    }
    t.rearm = false;
    t.previous_screen = current_screen;
}

bool roll_commodity_market(CommodityMarket& m, std::uint8_t base, bool expansion,
                           const std::vector<comodtyp::CommodityEntry>& entries, sim::Rng& rng) {
    if (m.rolled && m.base == base) return false;
    m.rolled = true;
    m.base = base;
    m.category = comodtyp::commodity_category_code(base, expansion);
    const std::size_t size = std::max<std::size_t>(40, entries.size());
    m.offered.assign(size, false);
    m.cost.assign(size, 0);
    m.stock.assign(size, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i >= 40 && i <= 49) continue;
        const std::optional<std::int32_t> cost = comodtyp::commodity_roll_cost(entries[i], m.category, rng);
        if (!cost) continue;
        m.offered[i] = true;
        m.cost[i] = *cost;
        m.stock[i] = comodtyp::commodity_roll_stock(entries[i], m.category, rng);
    }
    return true;
}

}  // namespace voidhaul::app
