// The keys that other parts use to name rows of the built-in table, after a small synthetic
// stock archive is merged into a copy of it by the universe loader: stock systems get ids
// from 0 in archive order, join the quadrant with the archive quadrant's position as id, and
// link only to one another.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/tables/quadrant.h"
#include "formats/tables/sectors.h"
#include "game/universe/universe_data.h"
#include "game/universe/universe_system_keys.h"

namespace voidhaul::universe {
namespace {

struct StockSystem {
    std::string name;
    std::string label;
    std::int16_t x = 0;
    std::int16_t y = 0;
};

struct StockQuadrant {
    std::string name;
    std::vector<StockSystem> systems;
};

// The archive as the stock readers give it: the quadrant table, and one SECTORS.IFF record
// per system numbered in archive order (LABL the name, the English stock name the label).
UniverseData merge_stock(const std::vector<StockQuadrant>& archive) {
    std::vector<quadrant::Quadrant> quadrants;
    std::vector<sectors::System> records;
    for (const StockQuadrant& q : archive) {
        quadrant::Quadrant quad;
        quad.name = q.name;
        for (const StockSystem& s : q.systems) {
            const auto number = static_cast<std::uint8_t>(records.size());
            quad.systems.push_back({number, s.x, s.y, s.name, {}});
            sectors::System record;
            record.index = number;
            record.label = s.name;
            record.name = s.label;
            records.push_back(std::move(record));
        }
        quadrants.push_back(std::move(quad));
    }
    return load_universe(quadrants, records);
}

std::string key_of(const UniverseData& u, std::uint16_t id) { return baked_system_key(u, id); }

std::optional<std::uint16_t> find_by_key(const UniverseData& u, const std::string& key) {
    std::optional<std::uint16_t> found;
    for (const UniverseSystem& s : u.systems) {
        if (key_of(u, s.id) == key) {
            EXPECT_FALSE(found.has_value()) << "two systems with key " << key;
            found = s.id;
        }
    }
    return found;
}

std::vector<StockQuadrant> synthetic_archive(const UniverseData& table) {
    auto row = [&](std::uint16_t id) { return table.systems.at(table.system_index.at(id)).name; };
    return {
        {"Cressmere", {{"Dunmere", "", 10, 20}, {"Wrenholt", "", 30, 40}, {row(203), "", 50, 60}, {"Halvess", "", 5, 5}}},
        {"Tavonne", {{"Obrin", "", 1, 1}, {"Pesk", row(205), 2, 2}}},
        {"Quillan", {{row(206), "", 3, 3}}},
        {"Morwen", {{row(208), "", 4, 4}, {"Tiller", "", 6, 6}}},
        {"Beyond", {{"Nowhere", "", 7, 7}}},  // quadrant 4 exists: merged into sector 1
    };
}

TEST(StarMapKeys, NamedRowsAreFoundByTheirKeysAfterAMerge) {
    const UniverseData& table = fictional_universe_data();
    UniverseData u = merge_stock(synthetic_archive(table));
    ASSERT_EQ(u.systems.size(), 752u + 10u);

    EXPECT_EQ(find_by_key(u, "Cressmere/Corvane"), std::optional<std::uint16_t>(200));
    EXPECT_EQ(find_by_key(u, "Lathmoor/Ystrel"), std::optional<std::uint16_t>(801));
    EXPECT_EQ(find_by_key(u, "Kes'a'voth/Kes'a'voth (6)"), std::optional<std::uint16_t>(1025));
    EXPECT_EQ(key_of(u, 200), "Cressmere/Corvane");

    // The markers of stock systems: the stock system keeps the plain key.
    const struct { std::uint16_t marker; std::string key; } kMarkers[] = {
        {201, "Cressmere/Dunmere"},
        {202, "Cressmere/Wrenholt"},
        {203, "Cressmere/" + key_of(table, 203).substr(10)},
        {205, "Tavonne/" + table.systems.at(table.system_index.at(205)).name},  // matched through a label
        {206, key_of(table, 206)},
        {208, key_of(table, 208)},
    };
    for (const auto& c : kMarkers) {
        SCOPED_TRACE(c.marker);
        EXPECT_EQ(key_of(u, c.marker), c.key + " (marker)");
        std::optional<std::uint16_t> stock = find_by_key(u, c.key);
        ASSERT_TRUE(stock.has_value());
        EXPECT_LT(*stock, 200);
        EXPECT_EQ(find_by_key(u, c.key + " (marker)"), std::optional<std::uint16_t>(c.marker));
    }
    // Markers without a stock twin keep a plain key.
    for (std::uint16_t id : {204, 207, 209, 210, 211, 212}) {
        EXPECT_EQ(key_of(u, id), key_of(table, id)) << id;
        EXPECT_EQ(key_of(u, id).find("(marker)"), std::string::npos) << id;
    }
    // Every key of the merged universe names one system.
    for (const UniverseSystem& s : u.systems) {
        EXPECT_EQ(find_by_key(u, key_of(u, s.id)), std::optional<std::uint16_t>(s.id)) << s.id;
    }
}

TEST(StarMapKeys, StockIdsFollowTheTablesOwnInEachStockQuadrant) {
    UniverseData u = merge_stock(synthetic_archive(fictional_universe_data()));
    const UniverseQuadrant& q0 = u.quadrants.at(u.quadrant_index.at(0));
    EXPECT_EQ(q0.system_ids, (std::vector<std::uint16_t>{200, 201, 202, 203, 204, 0, 1, 2, 3}));
    const UniverseQuadrant& q1 = u.quadrants.at(u.quadrant_index.at(1));
    EXPECT_EQ(q1.system_ids, (std::vector<std::uint16_t>{205, 4, 5}));
    // The built-in object is untouched by the merge.
    EXPECT_EQ(fictional_universe_data().systems.size(), 752u);
}

}  // namespace
}  // namespace voidhaul::universe
