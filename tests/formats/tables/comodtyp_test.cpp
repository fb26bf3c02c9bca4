#include "formats/tables/comodtyp.h"

#include "fixtures/byte_writer.h"
#include "fixtures/commodity_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/shp_writer.h"
#include "support/rand_mode.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace voidhaul::comodtyp {
namespace {

using fixtures::Bytes;
using fixtures::CategoryValues;
using fixtures::commodity_form;
using fixtures::commodity_icon_chunk;
using fixtures::commodity_info;
using fixtures::commodity_table;
using fixtures::DestTable;
using fixtures::dest_bytes;
using fixtures::destination_columns;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::write_iff;

template <typename F>
std::string runtime_error_of(F&& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// How many 64-bit outputs separate two generators started from the same seed (up to 4).
int draws_between(sim::Rng used, sim::Rng fresh) {
    const std::uint64_t next = used.next();
    for (int n = 0; n < 4; ++n) {
        if (fresh.next() == next) return n;
    }
    return -1;
}

TEST(Comodtyp, ReadsCommodityRows) {
    const Bytes file = write_iff(iff_form(
        "COMD", {commodity_form("Grain", 1, 40, {{1, 20}, {2, -10}, {31, -1}}, 10, {{1, 140}, {2, -1}}),
                 commodity_form("Tobacco", kContrabandGroup, 65000, {{5, 300}}, -3, {{5, 7}})}));
    const auto rows = parse_comodtyp(file);
    ASSERT_EQ(rows.size(), 2u);
    const CommodityEntry& grain = rows[0];
    EXPECT_EQ(grain.name, "Grain");
    EXPECT_EQ(grain.group, 1);
    EXPECT_EQ(grain.base_price, 40u);
    EXPECT_EQ(grain.category_prices.at(1), 20);
    EXPECT_EQ(grain.category_prices.at(2), -10);
    EXPECT_EQ(grain.category_prices.at(31), -1);
    EXPECT_EQ(grain.category_prices.at(0), -1);  // the padding records
    EXPECT_EQ(grain.category_prices.size(), 4u);
    EXPECT_EQ(grain.base_stock, 10);
    EXPECT_EQ(grain.category_stock.at(1), 140);
    const CommodityEntry& tobacco = rows[1];
    EXPECT_EQ(tobacco.group, kContrabandGroup);
    EXPECT_EQ(tobacco.base_price, 65000u);
    EXPECT_EQ(tobacco.base_stock, -3);
}

TEST(Comodtyp, ChunkRules) {
    CategoryValues nine;
    for (std::uint8_t k = 0; k < 9; ++k) nine.push_back({static_cast<std::uint8_t>(k + 1), static_cast<std::int16_t>(k)});
    const Bytes cost = commodity_table(50, nine);
    const Bytes file = write_iff(iff_form(
        "COMD",
        {
            iff_form("COMM", {iff_chunk("LABL", Bytes{'G', 'r', 'a', 'i', 'n', 0, 0}),
                              iff_chunk("COST", fixtures::truncated(cost, 37)), iff_chunk("INFO", Bytes{1, 2, 3})}),
            iff_form("COMM", {iff_chunk("COST", cost), iff_chunk("COST", commodity_table(60, {{3, 99}, {3, 77}})),
                              iff_chunk("INFO", commodity_info(4)), iff_chunk("INFO", commodity_info(5))}),
            iff_form("COMM", {}),
            iff_chunk("COMM", Bytes{1, 2}),
            iff_form("COMM", {iff_chunk("LABL", Bytes{'O', 'r', 'e'})}),
        }));
    const auto rows = parse_comodtyp(file);
    ASSERT_EQ(rows.size(), 4u);
    // LABL keeps all but one trailing NUL; a COST of 37 bytes and an INFO of 3 are ignored.
    EXPECT_EQ(rows[0].name, std::string("Grain\0", 6));
    EXPECT_EQ(rows[0].base_price, 0u);
    EXPECT_TRUE(rows[0].category_prices.empty());
    EXPECT_EQ(rows[0].group, 0);
    EXPECT_FALSE(commodity_cost_range(rows[0], 1).has_value());
    // A later COST overwrites the categories it names; within one chunk the last record wins.
    EXPECT_EQ(rows[1].base_price, 60u);
    EXPECT_EQ(rows[1].category_prices.at(3), 77);
    EXPECT_EQ(rows[1].category_prices.at(1), 0);
    EXPECT_EQ(rows[1].category_prices.at(9), 8);
    EXPECT_EQ(rows[1].group, 5);
    // Empty forms still take an id; plain chunks do not.
    EXPECT_EQ(rows[2].name, "");
    EXPECT_EQ(rows[3].name, "Ore");
}

TEST(Comodtyp, FilesNotStartingWithComdThrow) {
    const Bytes comm_only = write_iff(commodity_form("Grain", 1, 40, {}, 0, {}));
    const struct {
        const char* name;
        Bytes file;
    } kCases[] = {
        {"empty", {}},
        {"other form first", write_iff({iff_form("MDAT", {}), iff_form("COMD", {})})},
        {"plain chunk first", write_iff({iff_chunk("COMD", Bytes{1, 2, 3, 4}), iff_form("COMD", {})})},
        {"bare COMM", comm_only},
        {"short FORM", Bytes{'F', 'O', 'R', 'M', 0, 0, 0, 2, 'C', 'O'}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runtime_error_of([&] { parse_comodtyp(c.file); }), "COMODTYP.IFF: no top-level FORM COMD");
        EXPECT_EQ(runtime_error_of([&] { parse_commodity_icons(c.file); }), "COMMSTUF.IFF: no top-level FORM COMD");
        EXPECT_TRUE(parse_mission_destination_tables(c.file).from.empty());
    }
}

TEST(Comodtyp, CutShortChunkStopsAtItsForm) {
    // The COST of the first COMM claims the bytes of the form after it.
    IffNode first = iff_form("COMM", {iff_chunk("COST", Bytes(20, 1))});
    first.children[0].declared_size = 38;
    const Bytes file = write_iff(iff_form("COMD", {first, commodity_form("Next", 1, 9, {{1, 5}}, 0, {})}));
    const auto rows = parse_comodtyp(file);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].base_price, 0u);
    EXPECT_TRUE(rows[0].category_prices.empty());
}

TEST(MissionDestinations, ReadsFromSellAndDest) {
    DestTable dest;
    dest.categories = {1, 2, 3, 4, 31};
    dest.maxima[0][0] = 2;
    dest.candidates[0][0][0] = 7;
    dest.candidates[0][1][0] = 255;
    dest.candidates[0][2][0] = 9;
    dest.candidates[0][3][0] = 11;
    dest.maxima[3][4] = 6;
    for (std::uint8_t m = 0; m < 6; ++m) dest.candidates[3][m][4] = static_cast<std::uint8_t>(40 + m);
    dest.candidates[1][0][2] = 5;  // maximum 0: never kept

    const Bytes from = destination_columns(9, {1, 2, 3, 4, 5, 31, 32, 39, 41}, {2, 1}, {{10, 11}, {12, 255}, {13, 14}});
    const Bytes sell = destination_columns(40, {0, 1, 2}, {3, 3}, {{1, 2}, {255, 3}, {4}, {5}});
    const Bytes file = write_iff({iff_form("COMD", {}),
                                  iff_form("MDAT", {iff_chunk("FROM", from), iff_chunk("SELL", sell),
                                                    iff_chunk("DEST", dest_bytes(dest)), iff_chunk("XTRA", Bytes{1})})});
    const auto t = parse_mission_destination_tables(file);
    ASSERT_EQ(t.from.size(), 9u);
    EXPECT_EQ(t.from[0].key, 1);
    EXPECT_EQ(t.from[0].values, (std::vector<std::uint8_t>{10, 12}));
    EXPECT_EQ(t.from[1].values, (std::vector<std::uint8_t>{11}));
    EXPECT_EQ(t.from[8].key, 41);
    EXPECT_TRUE(t.from[8].values.empty());
    ASSERT_EQ(t.sell.size(), 40u);
    EXPECT_EQ(t.sell[0].values, (std::vector<std::uint8_t>{1, 4, 5}));
    EXPECT_EQ(t.sell[1].values, (std::vector<std::uint8_t>{2, 3}));
    EXPECT_EQ(t.dest_categories, (std::vector<std::uint8_t>{1, 2, 3, 4, 31}));
    EXPECT_EQ(t.dest_bases[0][0], (std::vector<std::uint8_t>{7, 9}));
    EXPECT_EQ(t.dest_bases[3][4], (std::vector<std::uint8_t>{40, 41, 42, 43, 44, 45}));
    EXPECT_TRUE(t.dest_bases[1][2].empty());
}

TEST(MissionDestinations, ShortChunksAndRepeats) {
    // FROM of 20 bytes: keys and maxima, no candidate rows.
    Bytes from20 = destination_columns(9, {1, 2, 3, 4, 5, 31, 32, 39, 41}, {5, 5, 5, 5, 5, 5, 5, 5, 5}, {});
    from20.push_back(7);
    from20.push_back(7);
    DestTable d1;
    d1.categories = {1, 1, 1, 1, 1};
    d1.maxima[0][0] = 2;
    d1.candidates[0][0][0] = 20;
    DestTable d2;
    d2.categories = {2, 2, 2, 2, 2};
    d2.maxima[0][0] = 2;
    d2.candidates[0][0][0] = 21;
    d2.candidates[0][1][0] = 22;
    // A DEST cut after its first candidate row of group 0.
    const Bytes dest_cut = fixtures::truncated(dest_bytes(d1), 30);

    const Bytes file = write_iff(
        {iff_form("MDAT", {iff_chunk("FROM", Bytes(30, 1))}),
         iff_form("MDAT", {iff_chunk("FROM", from20), iff_chunk("SELL", Bytes(79, 1)), iff_chunk("DEST", Bytes(24, 1)),
                           iff_chunk("DEST", dest_bytes(d1)), iff_chunk("DEST", dest_bytes(d2))})});
    const auto t = parse_mission_destination_tables(file);
    ASSERT_EQ(t.from.size(), 9u);
    EXPECT_EQ(t.from[5].key, 31);
    for (const auto& col : t.from) EXPECT_TRUE(col.values.empty());
    EXPECT_TRUE(t.sell.empty());
    EXPECT_EQ(t.dest_categories, (std::vector<std::uint8_t>{2, 2, 2, 2, 2}));
    EXPECT_EQ(t.dest_bases[0][0], (std::vector<std::uint8_t>{20, 21}));

    const auto cut = parse_mission_destination_tables(write_iff(iff_form("MDAT", {iff_chunk("DEST", dest_cut)})));
    EXPECT_EQ(cut.dest_bases[0][0], (std::vector<std::uint8_t>{20}));

    const auto none = parse_mission_destination_tables(write_iff(iff_form("COMD", {})));
    EXPECT_TRUE(none.from.empty());
    EXPECT_TRUE(none.sell.empty());
    EXPECT_TRUE(none.dest_categories.empty());
}

TEST(CommodityIcons, OneSlotPerChunk) {
    fixtures::ShpImage image;
    image.right = 3;
    image.rows = {fixtures::shp_raw_row(0, 0, {7, 8})};
    const Bytes pic = fixtures::write_shp_image(image);
    fixtures::ShpImage huge = fixtures::shp_solid_image((1u << 20) + 1, 4);
    const Bytes file = write_iff(iff_form(
        "COMD", {iff_form("ITRN", {commodity_icon_chunk(pic)}),
                 iff_form("ITRN", {iff_chunk("INFO", Bytes(8, 1)), iff_chunk("NAME", Bytes{1}), commodity_icon_chunk(pic)}),
                 iff_chunk("ITRN", Bytes{1}), iff_form("ITRN", {commodity_icon_chunk(fixtures::truncated(pic, 7))}),
                 iff_form("ITRN", {commodity_icon_chunk(fixtures::write_shp_image(huge))})}));
    const auto icons = parse_commodity_icons(file);
    ASSERT_EQ(icons.size(), 6u);
    ASSERT_TRUE(icons[0].has_value());
    EXPECT_EQ(icons[0]->right, 3);
    ASSERT_EQ(icons[0]->pixels.size(), 2u);
    EXPECT_EQ(icons[0]->pixels[1].index, 8);
    EXPECT_FALSE(icons[1].has_value());  // INFO of 8 bytes
    EXPECT_FALSE(icons[2].has_value());  // not INFO
    EXPECT_TRUE(icons[3].has_value());
    EXPECT_FALSE(icons[4].has_value());  // image header cut short
    EXPECT_FALSE(icons[5].has_value());  // past the pixel cap
}

TEST(CommodityCategory, SpecialBasesAreTheirOwnCategory) {
    const struct {
        std::uint8_t code;
        bool expansion;
        Category category;
    } kCases[] = {
        {0, false, 3}, {12, false, 1}, {8, false, 5}, {31, false, 31}, {32, true, 32}, {39, false, 39},
        {41, false, 41}, {59, false, 59}, {59, true, 4}, {60, true, 4}, {60, false, 0}, {200, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(commodity_category_code(c.code, c.expansion), c.category);
    }
}

CommodityEntry row(std::uint32_t base, std::optional<std::int32_t> spread, std::int32_t base_stock = 0,
                   std::optional<std::int32_t> stock = std::nullopt) {
    CommodityEntry e;
    e.base_price = base;
    if (spread) e.category_prices[1] = *spread;
    e.base_stock = base_stock;
    if (stock) e.category_stock[1] = *stock;
    return e;
}

TEST(CommodityMarket, PricesStayInTheRangeForEverySpread) {
    using Range = std::optional<std::pair<std::int32_t, std::int32_t>>;
    const struct {
        const char* name;
        std::uint32_t base;
        std::optional<std::int32_t> spread;
        Range range;
    } kCases[] = {
        {"missing", 100, std::nullopt, std::nullopt},
        {"untraded", 100, -1, std::nullopt},
        {"zero", 100, 0, std::pair{100, 100}},
        {"one", 100, 1, std::pair{100, 100}},
        {"two", 100, 2, std::pair{100, 101}},
        {"positive", 100, 50, std::pair{100, 149}},
        {"largest stored", 65535, 32767, std::pair{65535, 98301}},
        {"minus two", 100, -2, std::pair{99, 100}},
        {"negative", 100, -50, std::pair{51, 100}},
        {"negative to zero", 100, -101, std::pair{0, 100}},
        // A spread below minus the base price would reach negative prices: kept at 0.
        {"negative past zero", 100, -500, std::pair{0, 100}},
        {"most negative stored", 0, -32768, std::pair{0, 0}},
        {"free", 0, 30, std::pair{0, 29}},
        {"huge modded spread", 10, 100000, std::pair{10, 10 + 99996}},
        {"past 32 bits", 4000000000u, 2000000000, std::pair{2147483647, 2147483647}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const CommodityEntry e = row(c.base, c.spread);
        const Range range = commodity_cost_range(e, 1);
        EXPECT_EQ(range, c.range);
        EXPECT_FALSE(commodity_cost_range(e, 2).has_value());
        sim::Rng rng(1234);
        for (int k = 0; k < 3000; ++k) {
            const auto price = commodity_roll_cost(e, 1, rng);
            ASSERT_EQ(price.has_value(), range.has_value());
            if (!price) break;
            ASSERT_GE(*price, 0);
            ASSERT_GE(*price, range->first);
            ASSERT_LE(*price, range->second);
        }
    }
}

TEST(CommodityMarket, PriceRollDrawsOnlyWhenTraded) {
    const test::RandModeGuard twister(false);
    const struct {
        const char* name;
        std::optional<std::int32_t> spread;
        int draws;
    } kCases[] = {{"missing", std::nullopt, 0}, {"untraded", -1, 0}, {"zero", 0, 1}, {"negative", -5, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        sim::Rng used(99);
        const sim::Rng fresh(99);
        const auto price = commodity_roll_cost(row(70, c.spread), 1, used);
        if (c.spread == 0) {
            EXPECT_EQ(price, std::optional<std::int32_t>(70));
        }
        EXPECT_EQ(draws_between(used, fresh), c.draws);
    }
}

TEST(CommodityMarket, StockCapacity) {
    const struct {
        const char* name;
        std::optional<std::int32_t> spread;
        std::int32_t base_stock;
        std::optional<std::int32_t> level;
        std::optional<std::int32_t> capacity;
    } kCases[] = {
        {"stocked", 5, 10, 140, 150},
        {"level -1", 5, 10, -1, std::nullopt},
        {"no level", 5, 10, std::nullopt, std::nullopt},
        {"untraded price", -1, 10, 140, std::nullopt},
        {"no price", std::nullopt, 10, 140, std::nullopt},
        {"negative total", 5, -20, 3, -17},
        {"saturates", 5, 2147483647, 100, 2147483647},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commodity_stock_capacity(row(10, c.spread, c.base_stock, c.level), 1), c.capacity);
    }
}

TEST(CommodityMarket, StockRollsStayBelowCapacity) {
    const struct {
        const char* name;
        std::int32_t capacity;
        std::int32_t low;  // smallest amount when in stock
        bool always;
    } kCases[] = {
        {"always in stock", 150, 75, true},
        {"exactly 100", 100, 50, true},
        {"sometimes", 40, 20, false},
        {"two", 2, 1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const CommodityEntry e = row(10, 5, 0, c.capacity);
        sim::Rng rng(7);
        int in_stock = 0;
        for (int k = 0; k < 4000; ++k) {
            const std::int32_t amount = commodity_roll_stock(e, 1, rng);
            if (amount == 0) {
                ASSERT_FALSE(c.always);
                continue;
            }
            ++in_stock;
            ASSERT_GE(amount, c.low);
            ASSERT_LE(amount, c.capacity - 1);
        }
        EXPECT_GT(in_stock, 0);
        if (!c.always) {
            EXPECT_LT(in_stock, 4000 * 3 / 4);
        }
    }
}

TEST(CommodityMarket, StockRollDraws) {
    const test::RandModeGuard twister(false);
    const struct {
        const char* name;
        std::optional<std::int32_t> spread;
        std::int32_t base_stock;
        std::optional<std::int32_t> level;
        int draws;
    } kCases[] = {
        {"no capacity", 5, 0, -1, 0},
        {"untraded", -1, 0, 50, 0},
        {"capacity 0", 5, -50, 50, 0},
        {"negative capacity", 5, -60, 50, 0},
        {"always present", 5, 0, 150, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        sim::Rng used(3);
        const sim::Rng fresh(3);
        const std::int32_t amount = commodity_roll_stock(row(1, c.spread, c.base_stock, c.level), 1, used);
        if (c.draws == 0) {
            EXPECT_EQ(amount, 0);
        }
        EXPECT_EQ(draws_between(used, fresh), c.draws);
    }
}

TEST(CommodityMarket, CapacityOfOneYieldsNothing) {
    const CommodityEntry e = row(10, 5, 0, 1);
    sim::Rng rng(11);
    for (int k = 0; k < 2000; ++k) ASSERT_EQ(commodity_roll_stock(e, 1, rng), 0);
}

TEST(CommodityMarket, DosGeneratorKeepsTheRanges) {
    const test::RandModeGuard dos(true);
    const CommodityEntry e = row(100, -500, 10, 140);
    sim::Rng rng(5);
    const sim::Rng untouched(5);
    for (int k = 0; k < 500; ++k) {
        const auto price = commodity_roll_cost(e, 1, rng);
        ASSERT_TRUE(price);
        ASSERT_GE(*price, 0);
        ASSERT_LE(*price, 100);
        const std::int32_t amount = commodity_roll_stock(e, 1, rng);
        ASSERT_GE(amount, 75);
        ASSERT_LE(amount, 149);
    }
    EXPECT_EQ(draws_between(rng, untouched), 0);
}

}  // namespace
}  // namespace voidhaul::comodtyp
