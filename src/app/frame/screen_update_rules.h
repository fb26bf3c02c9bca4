#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "formats/tables/comodtyp.h"
#include "sim/values/rng.h"

// The screen updates' bookkeeping over plain data: widget entries, the title timer and the
// commodity market of the base the exchange was entered at.
namespace voidhaul::app {

// A widget is entered in the frame in which the current screen is its screen and was not
// at the previous frame; leaving and coming back enters it again.
struct WidgetEntry {
    std::int32_t previous = std::numeric_limits<std::int32_t>::min();
};
bool widget_entered(WidgetEntry& entry, std::int32_t current_screen, std::int32_t widget_screen);

// The title screen's timer, in ticks of 70.086 a second.
struct TitleTimer {
    std::int32_t previous_screen = std::numeric_limits<std::int32_t>::min();
    bool rearm = false;  // set when a session ends
    bool running = false;
    std::uint64_t start_ns = 0;
    std::int32_t length_ticks = 0;  // loaded with the title screen
};
void title_timer_step(TitleTimer& timer, std::int32_t current_screen, std::uint64_t now_ns);

// The exchange's prices and stocks, rolled once a base: entering again at the same base keeps
// them, another base rolls new ones. Commodities 40 to 49 are never offered.
struct CommodityMarket {
    bool rolled = false;
    std::uint8_t base = 0;
    comodtyp::Category category = 0;
    std::vector<bool> offered;
    std::vector<std::int32_t> cost;
    std::vector<std::int32_t> stock;
};
// True when the market was rolled now.
bool roll_commodity_market(CommodityMarket& market, std::uint8_t base, bool expansion,
                           const std::vector<comodtyp::CommodityEntry>& entries, sim::Rng& rng);

}  // namespace voidhaul::app
