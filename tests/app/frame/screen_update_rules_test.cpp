#include <gtest/gtest.h>

#include <vector>

#include "app/frame/screen_update_rules.h"

namespace voidhaul {
namespace {

TEST(WidgetEntry, OneFrameEventAlsoOnComingBack) {
    app::WidgetEntry e;
    EXPECT_FALSE(app::widget_entered(e, 3, 7));
    EXPECT_TRUE(app::widget_entered(e, 7, 7));
    EXPECT_FALSE(app::widget_entered(e, 7, 7));
    EXPECT_FALSE(app::widget_entered(e, 4, 7));
    EXPECT_TRUE(app::widget_entered(e, 7, 7));
    app::WidgetEntry missing;
    EXPECT_FALSE(app::widget_entered(missing, -1, -1));  // a screen start-up did not make
}

TEST(TitleTimer, RunsForItsLengthOnTheTitleScreenAndRestartsOnReturn) {
    constexpr std::uint64_t kS = 1'000'000'000;
    app::TitleTimer t;
    t.length_ticks = 701;  // just over 10 s at 70.086 ticks a second
    app::title_timer_step(t, 0, 1 * kS);
    EXPECT_TRUE(t.running);
    app::title_timer_step(t, 0, 10 * kS);
    EXPECT_TRUE(t.running);
    app::title_timer_step(t, 0, 11 * kS + 2 * kS / 100);
    EXPECT_FALSE(t.running);
    app::title_timer_step(t, 0, 12 * kS);
    EXPECT_FALSE(t.running);  // stays stopped on the same screen
    t.rearm = true;
    app::title_timer_step(t, 0, 13 * kS);
    EXPECT_TRUE(t.running);
    EXPECT_FALSE(t.rearm);
    app::title_timer_step(t, 5, 14 * kS);
    EXPECT_FALSE(t.running);
    app::title_timer_step(t, 0, 15 * kS);
    EXPECT_TRUE(t.running);
    app::TitleTimer none;
    app::title_timer_step(none, 0, 0);
    EXPECT_FALSE(none.running);
}

std::vector<comodtyp::CommodityEntry> market_of(std::size_t n, comodtyp::Category category) {
    std::vector<comodtyp::CommodityEntry> entries(n);
    for (comodtyp::CommodityEntry& e : entries) {
        e.base_price = 100;
        e.category_prices[category] = 1000;
        e.base_stock = 100;
        e.category_stock[category] = 100;
    }
    return entries;
}

TEST(CommodityMarket, SameBaseKeepsItsRollAnotherBaseRollsAnew) {
    const comodtyp::Category cat = comodtyp::commodity_category_code(3, false);
    const auto entries = market_of(60, cat);
    sim::Rng rng(7);
    app::CommodityMarket m;
    ASSERT_TRUE(app::roll_commodity_market(m, 3, false, entries, rng));
    const std::vector<std::int32_t> costs = m.cost;
    EXPECT_FALSE(app::roll_commodity_market(m, 3, false, entries, rng));
    EXPECT_EQ(m.cost, costs);
    EXPECT_EQ(m.offered.size(), 60u);
    for (std::size_t i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.offered[i], !(i >= 40 && i <= 49));
    }
    const comodtyp::Category other = comodtyp::commodity_category_code(4, false);
    const auto other_entries = market_of(60, other);
    EXPECT_TRUE(app::roll_commodity_market(m, 4, false, other_entries, rng));
    EXPECT_EQ(m.base, 4);
}

TEST(CommodityMarket, ASmallMarketStillHasArraysOf40) {
    const comodtyp::Category cat = comodtyp::commodity_category_code(3, false);
    sim::Rng rng(1);
    app::CommodityMarket m;
    app::roll_commodity_market(m, 3, false, market_of(12, cat), rng);
    EXPECT_EQ(m.offered.size(), 40u);
    EXPECT_EQ(m.cost.size(), 40u);
    EXPECT_EQ(m.stock.size(), 40u);
    EXPECT_TRUE(m.offered[11]);
    EXPECT_FALSE(m.offered[12]);
}

}  // namespace
}  // namespace voidhaul
