#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/tables/quadrant.h"
#include "formats/tables/sectors.h"
#include "game/stock_records.h"
#include "game/universe/universe_data.h"
#include "support/log_capture.h"

namespace voidhaul::universe {
namespace {

quadrant::Quadrant quadrant_of(const std::string& name, std::vector<std::uint8_t> numbers) {
    quadrant::Quadrant q;
    q.name = name;
    for (std::uint8_t n : numbers) {
        q.systems.push_back({n, static_cast<std::int16_t>(n * 10), static_cast<std::int16_t>(-n), "table" + std::to_string(n), {}});
    }
    return q;
}

std::vector<std::uint8_t> numbers(std::uint8_t first, std::uint8_t count) {
    std::vector<std::uint8_t> out;
    for (std::uint8_t i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(first + i));
    return out;
}

const UniverseSystem& system_of(const UniverseData& u, std::uint16_t id) { return u.systems.at(u.system_index.at(id)); }

TEST(UniverseLoad, RealSystemsNumberedInQuadrantOrderAcrossTheWalk) {
    const std::vector<quadrant::Quadrant> quads = {quadrant_of("A", numbers(0, 10)), quadrant_of("B", numbers(10, 12)),
                                                   quadrant_of("C", numbers(22, 15)), quadrant_of("D", numbers(37, 12))};
    const UniverseData u = load_universe(quads, {});
    std::uint16_t id = 0;
    for (std::uint16_t q = 0; q < 4; ++q) {
        const UniverseQuadrant& quad = u.quadrants.at(u.quadrant_index.at(q));
        for (std::size_t i = 0; i < quads[q].systems.size(); ++i, ++id) {
            const UniverseSystem& s = system_of(u, id);
            EXPECT_EQ(s.quadrant_id, q);
            EXPECT_TRUE(s.is_stock);
            EXPECT_EQ(s.stock_number, quads[q].systems[i].number);
            EXPECT_EQ(s.name, quads[q].systems[i].name);  // no SECTORS.IFF record: the table's name
            EXPECT_EQ(s.x, static_cast<float>(quads[q].systems[i].x));
        }
        // Appended after the built-in table's own rows of the quadrant.
        EXPECT_EQ(quad.system_ids.back(), id - 1);
    }
    EXPECT_EQ(id, 49);
    EXPECT_EQ(u.system_index.count(49), 0u);
    EXPECT_EQ(u.systems.size(), fictional_universe_data().systems.size() + 49);
}

TEST(UniverseLoad, FactionsCellsAndLookups) {
    const UniverseData u = load_universe({}, {});
    ASSERT_EQ(u.factions.size(), 6u);
    EXPECT_EQ(u.factions[3].key, "stavenmark");
    EXPECT_EQ(u.factions[0].color.b, 205);
    EXPECT_EQ(find_faction_by_key(u, "Terran"), nullptr);
    ASSERT_NE(find_faction_by_key(u, "terran"), nullptr);
    EXPECT_EQ(find_faction_by_key(u, "terran")->id, 0);
    EXPECT_EQ(find_faction(u, 5)->name, "Unexplored");
    EXPECT_EQ(find_faction(u, 6), nullptr);

    EXPECT_EQ(u.sector_cells.size(), 15u);
    const std::optional<SectorCell> last = sector_cell(u, u.sectors[14].id);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->row, 3);
    EXPECT_EQ(last->column, 1);
    EXPECT_EQ(sector_at_cell(u, {1, 2}), std::optional<std::uint16_t>(u.sectors[7].id));
    EXPECT_FALSE(sector_at_cell(u, {3, 3}));

    UniverseData modded = u;
    modded.sectors.push_back({10000, "Rim", {}});
    modded.sector_index.emplace(10000, modded.sectors.size() - 1);
    modded.sector_cells.emplace(10000, SectorCell{3, 3});
    modded.sector_keys.emplace(10000, "mod/rim");
    EXPECT_EQ(sector_at_cell(modded, {3, 3}), std::optional<std::uint16_t>(10000));
    EXPECT_EQ(sector_key(modded, modded.sectors.back()), "mod/rim");
    EXPECT_EQ(sector_key(u, u.sectors[0]), u.sectors[0].name);
}

TEST(UniverseLoad, SectorsRecordsGiveNamesLabelsZonesRecordsAndLinks) {
    std::vector<sectors::System> records;
    sectors::System a = test::stock_system(0, "Alpha");
    a.name = "Alpha Prime";
    a.spheres = {test::sphere(0, 100, 200, 300, 9000), test::sphere(10, 0, 0, 0, 0, 1),
                 test::sphere(14, 0, 0, 0, 0, 5),  // nav 5 on body 4, which has no sphere
                 test::sphere(3, 0, 0, 0, 5000, 255)};
    a.jumps = {test::jump(3, 1), test::jump(3, 1), test::jump(3, 7)};  // 7 is in no quadrant
    a.optional_jumps = {test::jump(3, 2)};
    a.wanders = {test::wand(21, 0, 50), test::wand(22, 0, 100), test::wand(23, 4, 100)};
    records.push_back(a);
    records.push_back(test::stock_system(1, "Beta"));  // no nav points
    records.push_back(test::stock_system(2, "Gamma"));
    records.push_back(test::stock_system(7, "Unlisted"));

    const UniverseData u = load_universe({quadrant_of("A", {0, 1}), quadrant_of("B", {2})}, records);
    const UniverseSystem& alpha = system_of(u, 0);
    EXPECT_EQ(alpha.name, "Alpha");
    EXPECT_EQ(alpha.stock_label, "Alpha Prime");
    EXPECT_EQ(system_of(u, 1).stock_label, "");
    // Every JUMP and OJMP record, duplicates kept, unplaced destinations left out.
    EXPECT_EQ(alpha.links, (std::vector<std::uint16_t>{1, 1, 2}));

    EXPECT_EQ(u.highest_stock_nav.at(0), 5);
    EXPECT_EQ(u.highest_stock_nav.at(1), 0);
    ASSERT_EQ(u.nav_zones.at(0).size(), 1u);
    const RealNavZone& zone = u.nav_zones.at(0)[0];
    EXPECT_EQ(zone.nav, 1);
    EXPECT_EQ(zone.sphere, 0);
    EXPECT_EQ(zone.center.y, 200.0f);
    EXPECT_EQ(zone.radius, 9000);
    EXPECT_EQ(zone.record_count, 2u);
    EXPECT_TRUE(u.nav_zones.at(1).empty());
    EXPECT_EQ(u.stock_records.at(0).size(), 3u);

    // The record no quadrant lists has nothing.
    for (const UniverseSystem& s : u.systems) EXPECT_NE(s.name, "Unlisted");
    EXPECT_EQ(u.nav_zones.size(), 3u);
}

TEST(UniverseLoad, UnknownQuadrantIsSkippedWithoutUsingIds) {
    std::vector<quadrant::Quadrant> quads(58);  // the table has quadrants 0-56
    quads[0] = quadrant_of("A", {0});
    quads[57] = quadrant_of("Nowhere", {1, 2});
    quads.push_back(quadrant_of("After", {3}));
    const UniverseData u = load_universe(quads, {});
    EXPECT_EQ(system_of(u, 0).stock_number, 0);
    EXPECT_EQ(u.system_index.count(1), 0u);
}

TEST(UniverseLoad, ArchiveSystemsNeverTakeTheTablesIds) {
    // 255 entries would run the ids into the table's 200 and up.
    std::vector<quadrant::Quadrant> quads = {quadrant_of("A", numbers(0, 255))};
    std::vector<std::string> warnings;
    const UniverseData u = load_universe(quads, {}, &warnings);
    EXPECT_EQ(system_of(u, 199).stock_number, 199);
    const UniverseSystem& table_row = system_of(u, 200);
    EXPECT_FALSE(table_row.is_stock);
    EXPECT_EQ(table_row.name, "Corvane");
    EXPECT_EQ(u.systems.size(), fictional_universe_data().systems.size() + 200);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "stock archive: 55 star systems left out: the built-in star map holds the ids from 200");

    test::LogCapture capture;
    (void)load_universe(quads, {});
    EXPECT_TRUE(capture.contains("55 star systems left out"));
}

}  // namespace
}  // namespace voidhaul::universe
