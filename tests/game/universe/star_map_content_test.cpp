// The built-in star map's content, checked against the compiled table as the universe sees
// it: the shape below is written down independently of the generator that wrote the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/universe/universe_data.h"

namespace voidhaul::universe {
namespace {

struct SectorShape {
    std::uint16_t id;
    std::vector<std::uint16_t> quadrant_ids;  // map order
    std::vector<int> systems_per_quadrant;    // ascending quadrant id
    int systems_with_bases;
    int base_entries;
    std::map<int, int> factions;  // faction -> star systems
};

const std::vector<SectorShape>& sector_shapes() {
    static const std::vector<SectorShape> shapes = {
        {0, {1, 3, 2, 0}, {5, 1, 2, 5}, 0, 0, {{0, 13}}},
        {1, {4, 5, 6, 7}, {12, 18, 16, 5}, 27, 53, {{0, 47}, {5, 4}}},
        {2, {8, 9, 10, 11}, {13, 14, 15, 17}, 29, 67, {{0, 5}, {1, 52}, {4, 2}}},
        {3, {12, 13, 14, 15}, {14, 9, 15, 13}, 26, 66, {{1, 51}}},
        {4, {16}, {1}, 1, 3, {{1, 1}}},
        {5, {17, 18, 19, 20}, {8, 16, 20, 7}, 32, 59, {{0, 47}, {5, 4}}},
        {6, {21, 22, 23, 24}, {15, 16, 15, 18}, 39, 114, {{0, 64}}},
        {7, {25, 26, 27, 28}, {17, 16, 18, 21}, 36, 108, {{0, 48}, {1, 11}, {2, 13}}},
        {8, {29, 30, 31, 32}, {18, 13, 15, 23}, 34, 62, {{1, 69}}},
        {9, {33, 34, 35, 36}, {7, 2, 8, 9}, 17, 33, {{1, 26}}},
        {10, {37, 38, 39, 40}, {6, 17, 18, 8}, 25, 76, {{0, 45}, {5, 4}}},
        {11, {41, 42, 43, 44}, {19, 16, 18, 18}, 41, 101, {{0, 57}, {1, 5}, {2, 9}}},
        {12, {45, 46, 47, 48}, {18, 18, 14, 24}, 37, 102, {{0, 10}, {1, 39}, {2, 23}, {4, 2}}},
        {13, {49, 50, 51, 52}, {11, 9, 14, 16}, 31, 65, {{1, 50}}},
        {14, {53, 54, 55, 56}, {16, 20, 10, 5}, 20, 57,
         {{0, 1}, {1, 29}, {2, 1}, {3, 14}, {4, 1}, {5, 5}}},
    };
    return shapes;
}

const std::vector<std::uint16_t> kSystemBlockOrder = {
    0,  2,  3,  16, 6,  26, 28, 22, 24, 48, 47, 5,  42, 45, 15, 46, 4,  25, 54,
    23, 43, 41, 29, 32, 27, 11, 49, 30, 7,  37, 38, 39, 40, 8,  9,  10, 12, 13,
    14, 17, 18, 19, 20, 21, 31, 33, 34, 36, 35, 44, 50, 51, 52, 53, 55, 56, 1};

const std::map<std::pair<int, int>, int> kSectorLinks = {
    {{0, 1}, 3},   {{0, 2}, 5},   {{0, 6}, 3},   {{1, 5}, 2},  {{2, 3}, 6},   {{2, 7}, 4},
    {{3, 4}, 1},   {{3, 8}, 6},   {{4, 8}, 2},   {{5, 6}, 4},  {{5, 10}, 3},  {{6, 7}, 8},
    {{6, 11}, 4},  {{7, 8}, 14},  {{7, 11}, 1},  {{7, 12}, 17}, {{7, 13}, 1},  {{8, 9}, 1},
    {{8, 11}, 1},  {{8, 13}, 7},  {{9, 13}, 1},  {{10, 11}, 4}, {{11, 12}, 18}, {{11, 14}, 7},
    {{12, 13}, 8}, {{12, 14}, 4}};

class StarMapContent : public ::testing::Test {
protected:
    const UniverseData& u = fictional_universe_data();

    const UniverseSector& sector(std::uint16_t id) const { return u.sectors.at(u.sector_index.at(id)); }
    const UniverseQuadrant& quadrant(std::uint16_t id) const {
        return u.quadrants.at(u.quadrant_index.at(id));
    }
    const UniverseSystem& system(std::uint16_t id) const { return u.systems.at(u.system_index.at(id)); }
    int sector_of(const UniverseSystem& s) const { return quadrant(s.quadrant_id).sector_id; }
    int sector_of(std::uint16_t system_id) const { return sector_of(system(system_id)); }
};

TEST_F(StarMapContent, CountsAndIdBlocks) {
    ASSERT_EQ(u.sectors.size(), 15u);
    ASSERT_EQ(u.quadrants.size(), 57u);
    ASSERT_EQ(u.systems.size(), 752u);
    EXPECT_EQ(u.sector_index.size(), 15u);
    EXPECT_EQ(u.quadrant_index.size(), 57u);
    EXPECT_EQ(u.system_index.size(), 752u);

    std::uint16_t next_quadrant = 0;
    for (const SectorShape& shape : sector_shapes()) {
        SCOPED_TRACE(shape.id);
        const UniverseSector& s = sector(shape.id);
        EXPECT_EQ(s.quadrant_ids, shape.quadrant_ids);
        // Consecutive quadrant ids, in blocks that follow the sector ids.
        std::vector<std::uint16_t> ascending = s.quadrant_ids;
        std::sort(ascending.begin(), ascending.end());
        for (std::uint16_t q : ascending) {
            EXPECT_EQ(q, next_quadrant++);
        }
        // Star systems from 100 x (s + 2) without gaps, quadrant by quadrant.
        std::uint16_t next_system = static_cast<std::uint16_t>(100 * (shape.id + 2));
        for (std::size_t i = 0; i < ascending.size(); ++i) {
            const UniverseQuadrant& q = quadrant(ascending[i]);
            EXPECT_EQ(q.sector_id, shape.id);
            ASSERT_EQ(q.system_ids.size(), static_cast<std::size_t>(shape.systems_per_quadrant[i]));
            for (std::uint16_t id : q.system_ids) {
                EXPECT_EQ(id, next_system++);
            }
        }
        EXPECT_LT(next_system, 100 * (shape.id + 3));
    }
    EXPECT_EQ(next_quadrant, 57);
    for (const UniverseSystem& s : u.systems) {
        EXPECT_GE(s.id, 200);
        EXPECT_LE(s.id, 1650);
    }
}

TEST_F(StarMapContent, RowOrder) {
    std::vector<std::uint16_t> sectors;
    for (const auto& s : u.sectors) sectors.push_back(s.id);
    EXPECT_EQ(sectors, (std::vector<std::uint16_t>{1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

    std::vector<std::uint16_t> quadrants;
    for (const auto& q : u.quadrants) quadrants.push_back(q.id);
    std::vector<std::uint16_t> want_quadrants = {4, 5, 6, 7, 0, 1, 2, 3};
    for (std::uint16_t q = 8; q < 57; ++q) want_quadrants.push_back(q);
    EXPECT_EQ(quadrants, want_quadrants);

    std::vector<std::uint16_t> systems;
    for (const auto& s : u.systems) systems.push_back(s.id);
    std::vector<std::uint16_t> want_systems;
    for (std::uint16_t q : kSystemBlockOrder) {
        const auto& ids = quadrant(q).system_ids;
        ASSERT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        want_systems.insert(want_systems.end(), ids.begin(), ids.end());
    }
    EXPECT_EQ(systems, want_systems);

    const struct { const char* map; const IdIndex* index;
                   std::uint16_t id; std::uint64_t position; } kPositions[] = {
        {"sector", &u.sector_index, 1, 0},       {"sector", &u.sector_index, 0, 1},
        {"quadrant", &u.quadrant_index, 4, 0},   {"quadrant", &u.quadrant_index, 0, 4},
        {"system", &u.system_index, 200, 0},     {"system", &u.system_index, 205, 751},
    };
    for (const auto& c : kPositions) {
        SCOPED_TRACE(std::string(c.map) + " " + std::to_string(c.id));
        ASSERT_EQ(c.index->count(c.id), 1u);
        EXPECT_EQ(c.index->at(c.id), c.position);
    }
}

TEST_F(StarMapContent, IdMapsFindEveryRecordAndNothingElse) {
    for (std::size_t i = 0; i < u.sectors.size(); ++i) EXPECT_EQ(u.sector_index.at(u.sectors[i].id), i);
    for (std::size_t i = 0; i < u.quadrants.size(); ++i) EXPECT_EQ(u.quadrant_index.at(u.quadrants[i].id), i);
    for (std::size_t i = 0; i < u.systems.size(); ++i) EXPECT_EQ(u.system_index.at(u.systems[i].id), i);
    EXPECT_EQ(u.sector_index.count(15), 0u);
    EXPECT_EQ(u.quadrant_index.count(57), 0u);
    for (std::uint16_t id : {199, 213, 299, 1651}) {
        EXPECT_EQ(u.system_index.count(id), 0u) << id;
    }
}

TEST_F(StarMapContent, ListsOfQuadrantsAndSystemsCoverEachRecordOnce) {
    std::multiset<std::uint16_t> quadrants_listed;
    for (const UniverseSector& s : u.sectors) {
        ASSERT_FALSE(s.quadrant_ids.empty());
        ASSERT_LE(s.quadrant_ids.size(), 4u);
        for (std::uint16_t q : s.quadrant_ids) {
            EXPECT_EQ(quadrant(q).sector_id, s.id);
            quadrants_listed.insert(q);
        }
        if (s.id != 0) {
            EXPECT_TRUE(std::is_sorted(s.quadrant_ids.begin(), s.quadrant_ids.end()));
        }
    }
    EXPECT_EQ(quadrants_listed.size(), 57u);
    EXPECT_EQ(std::set<std::uint16_t>(quadrants_listed.begin(), quadrants_listed.end()).size(), 57u);

    std::map<std::uint16_t, std::vector<std::uint16_t>> naming;
    for (const UniverseSystem& s : u.systems) naming[s.quadrant_id].push_back(s.id);
    std::set<std::uint16_t> systems_listed;
    std::size_t listed = 0;
    for (const UniverseQuadrant& q : u.quadrants) {
        std::vector<std::uint16_t> want = naming[q.id];
        std::sort(want.begin(), want.end());
        EXPECT_EQ(q.system_ids, want) << q.id;
        ASSERT_GE(q.system_ids.size(), 1u);
        ASSERT_LE(q.system_ids.size(), 24u);
        systems_listed.insert(q.system_ids.begin(), q.system_ids.end());
        listed += q.system_ids.size();
    }
    EXPECT_EQ(listed, 752u);
    EXPECT_EQ(systems_listed.size(), 752u);
    EXPECT_EQ(quadrant(1).system_ids, (std::vector<std::uint16_t>{205}));
    EXPECT_EQ(sector(4).quadrant_ids, (std::vector<std::uint16_t>{16}));
    EXPECT_EQ(quadrant(16).system_ids, (std::vector<std::uint16_t>{600}));
    for (std::uint16_t q : {2, 34}) EXPECT_EQ(quadrant(q).system_ids.size(), 2u);
    std::size_t most = 0;
    for (const auto& q : u.quadrants) most = std::max(most, q.system_ids.size());
    EXPECT_EQ(most, 24u);
    EXPECT_EQ(quadrant(48).system_ids.size(), most);
}

TEST_F(StarMapContent, OnlyTheRowsFieldsAreSet) {
    for (const UniverseQuadrant& q : u.quadrants) {
        SCOPED_TRACE(q.id);
        if (q.id < 4) {
            ASSERT_TRUE(q.stock_name.has_value());
            EXPECT_EQ(*q.stock_name, q.name);
        } else {
            EXPECT_FALSE(q.stock_name.has_value());
        }
    }
    for (const UniverseSystem& s : u.systems) {
        EXPECT_EQ(s.stock_number, 0) << s.id;
        EXPECT_FALSE(s.is_stock) << s.id;
        EXPECT_TRUE(s.stock_label.empty()) << s.id;
    }
    EXPECT_TRUE(u.placements.empty());
    EXPECT_TRUE(u.factions.empty());
    EXPECT_TRUE(u.sector_cells.empty());
}

TEST_F(StarMapContent, StockSector) {
    EXPECT_EQ(sector(0).name, "Corvane");
    const struct { std::uint16_t id; const char* name; std::vector<std::uint16_t> systems; } kQuadrants[] = {
        {0, "Cressmere", {200, 201, 202, 203, 204}},
        {1, "Tavonne", {205}},
        {2, "Quillan", {206, 207}},
        {3, "Morwen", {208, 209, 210, 211, 212}},
    };
    for (const auto& c : kQuadrants) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quadrant(c.id).name, c.name);
        EXPECT_EQ(quadrant(c.id).sector_id, 0);
        EXPECT_EQ(quadrant(c.id).system_ids, c.systems);
    }
    for (std::uint16_t id = 200; id <= 212; ++id) {
        EXPECT_EQ(system(id).faction, 0) << id;
        EXPECT_TRUE(system(id).bases.empty()) << id;
    }
    for (const UniverseQuadrant& q : u.quadrants) {
        EXPECT_EQ(q.id < 4, q.sector_id == 0) << q.id;
    }

    const UniverseSystem& marker = system(200);
    EXPECT_EQ(marker.name, "Corvane");
    EXPECT_EQ(marker.x, 0.70f);
    EXPECT_EQ(marker.y, 0.22f);
    EXPECT_EQ(marker.links, (std::vector<std::uint16_t>{201, 202, 801}));
    EXPECT_EQ(system(801).name, "Ystrel");
    EXPECT_EQ(system(801).quadrant_id, 21);
    EXPECT_EQ(quadrant(21).name, "Lathmoor");
    EXPECT_EQ(quadrant(21).sector_id, 6);
    EXPECT_EQ(system(201).name, "Dunmere");
    EXPECT_EQ(system(202).name, "Wrenholt");
    EXPECT_EQ(system(201).links, (std::vector<std::uint16_t>{200}));
    EXPECT_EQ(system(202).links, (std::vector<std::uint16_t>{200}));

    // Each of 203-212 has one link, out of the stock sector.
    const struct { std::uint16_t id; int sector; } kOutward[] = {
        {203, 1}, {204, 1}, {205, 1}, {206, 6}, {207, 6},
        {208, 2}, {209, 2}, {210, 2}, {211, 2}, {212, 2},
    };
    std::set<std::uint16_t> ends;
    for (const auto& c : kOutward) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(system(c.id).links.size(), 1u);
        EXPECT_EQ(sector_of(system(c.id).links[0]), c.sector);
        ends.insert(system(c.id).links[0]);
    }
    EXPECT_EQ(system(209).links, system(212).links);
    EXPECT_EQ(ends.size(), 9u);  // 209 and 212 share theirs; the rest differ

    // These eleven are all that join the stock sector to the rest of the map.
    std::map<int, int> outward;
    for (std::uint16_t id = 200; id <= 212; ++id) {
        for (std::uint16_t w : system(id).links) {
            if (sector_of(w) != 0) ++outward[sector_of(w)];
        }
    }
    EXPECT_EQ(outward, (std::map<int, int>{{1, 3}, {2, 5}, {6, 3}}));
}

TEST_F(StarMapContent, Places) {
    std::map<std::uint16_t, std::set<std::pair<float, float>>> taken;
    int centred = 0;
    for (const UniverseSystem& s : u.systems) {
        SCOPED_TRACE(s.id);
        for (float v : {s.x, s.y}) {
            EXPECT_EQ(static_cast<float>(std::round(v * 100.0) / 100.0), v);  // two decimals
        }
        if (s.x == 0.5f && s.y == 0.5f) {
            ++centred;
            EXPECT_GE(s.id, 201);
            EXPECT_LE(s.id, 212);
            continue;
        }
        EXPECT_TRUE(s.id < 201 || s.id > 212);
        EXPECT_GE(s.x, 0.04f);
        EXPECT_LE(s.x, 0.98f);
        EXPECT_GE(s.y, 0.02f);
        EXPECT_LE(s.y, 0.97f);
        EXPECT_TRUE(taken[s.quadrant_id].insert({s.x, s.y}).second) << "place shared in quadrant";
    }
    EXPECT_EQ(centred, 12);
}

TEST_F(StarMapContent, LinksAreSymmetricAndShaped) {
    std::set<std::pair<std::uint16_t, std::uint16_t>> pairs;
    int within_quadrant = 0, within_sector = 0, between_sectors = 0;
    std::map<std::pair<int, int>, int> sector_links;
    std::map<int, int> buckets;
    int multi = 0, ascending = 0;
    for (const UniverseSystem& s : u.systems) {
        SCOPED_TRACE(s.id);
        ASSERT_GE(s.links.size(), 1u);
        ASSERT_LE(s.links.size(), 24u);
        std::set<std::uint16_t> distinct(s.links.begin(), s.links.end());
        EXPECT_EQ(distinct.size(), s.links.size()) << "a link named twice";
        for (std::uint16_t w : s.links) {
            ASSERT_EQ(u.system_index.count(w), 1u) << w;
            ASSERT_NE(w, s.id);
            const auto& back = system(w).links;
            EXPECT_NE(std::find(back.begin(), back.end(), s.id), back.end()) << "no link back from " << w;
            if (s.id < w && pairs.insert({s.id, w}).second) {
                const UniverseSystem& o = system(w);
                int a = sector_of(s), b = sector_of(o);
                if (s.quadrant_id == o.quadrant_id) {
                    ++within_quadrant;
                } else if (a == b) {
                    ++within_sector;
                } else {
                    ++between_sectors;
                    ++sector_links[{std::min(a, b), std::max(a, b)}];
                }
            }
        }
        std::size_t n = s.links.size();
        ++buckets[n == 1 ? 1 : n == 2 ? 2 : n <= 5 ? 3 : n <= 9 ? 6 : 10];
        if (n > 1) {
            ++multi;
            if (std::is_sorted(s.links.begin(), s.links.end())) ++ascending;
        }
    }
    EXPECT_EQ(pairs.size(), 1131u);
    EXPECT_EQ(within_quadrant, 766);
    EXPECT_EQ(within_sector, 230);
    EXPECT_EQ(between_sectors, 135);
    EXPECT_EQ(sector_links, kSectorLinks);
    EXPECT_EQ(buckets[1] + buckets[2], 360);
    EXPECT_EQ(buckets[3], 323);
    EXPECT_EQ(buckets[6], 62);
    EXPECT_EQ(buckets[10], 7);
    EXPECT_EQ(multi, 569);
    EXPECT_EQ(ascending, 149);
}

TEST_F(StarMapContent, EverySectorAndQuadrantIsReachable) {
    std::set<std::uint16_t> quadrants = {0};
    std::set<int> sectors = {0};
    std::vector<std::uint16_t> todo = quadrant(0).system_ids;
    std::set<std::uint16_t> seen(todo.begin(), todo.end());
    while (!todo.empty()) {
        const UniverseSystem& s = system(todo.back());
        todo.pop_back();
        quadrants.insert(s.quadrant_id);
        sectors.insert(sector_of(s));
        for (std::uint16_t w : s.links) {
            if (seen.insert(w).second) todo.push_back(w);
        }
    }
    EXPECT_EQ(quadrants.size(), 57u);
    EXPECT_EQ(sectors.size(), 15u);
}

TEST_F(StarMapContent, Factions) {
    std::map<int, int> total;
    for (const SectorShape& shape : sector_shapes()) {
        std::map<int, int> got;
        for (std::uint16_t q : shape.quadrant_ids) {
            for (std::uint16_t id : quadrant(q).system_ids) ++got[system(id).faction];
        }
        EXPECT_EQ(got, shape.factions) << "sector " << shape.id;
        for (auto [f, n] : got) total[f] += n;
    }
    EXPECT_EQ(total, (std::map<int, int>{{0, 337}, {1, 333}, {2, 46}, {3, 14}, {4, 5}, {5, 17}}));
}

TEST_F(StarMapContent, BaseEntries) {
    std::map<std::size_t, int> systems_by_count;
    std::map<std::string, int> types;
    int entries = 0, named = 0;
    for (const SectorShape& shape : sector_shapes()) {
        int with = 0, sector_entries = 0;
        for (std::uint16_t q : shape.quadrant_ids) {
            for (std::uint16_t id : quadrant(q).system_ids) {
                const auto& bases = system(id).bases;
                if (bases.empty()) continue;
                ++with;
                sector_entries += static_cast<int>(bases.size());
                ++systems_by_count[bases.size()];
                for (const auto& b : bases) {
                    ++types[b.type];
                    if (!b.name.empty()) {
                        ++named;
                        EXPECT_EQ(id, 819);
                    }
                }
            }
        }
        EXPECT_EQ(with, shape.systems_with_bases) << "sector " << shape.id;
        EXPECT_EQ(sector_entries, shape.base_entries) << "sector " << shape.id;
        entries += sector_entries;
    }
    EXPECT_EQ(entries, 966);
    EXPECT_EQ(named, 3);
    EXPECT_EQ(sector_of(819), 6);
    ASSERT_EQ(system(819).bases.size(), 3u);
    for (const auto& b : system(819).bases) EXPECT_FALSE(b.name.empty());
    EXPECT_EQ(systems_by_count, (std::map<std::size_t, int>{{1, 164}, {2, 97}, {3, 50}, {4, 26}, {5, 25},
                                                            {6, 18}, {7, 6}, {8, 5}, {9, 2}, {10, 1}, {11, 1}}));
    EXPECT_EQ(types, (std::map<std::string, int>{
                         {"Rocky", 484}, {"Oceanic", 116}, {"Oceanic Ammonia", 78}, {"Industrial", 63},
                         {"Volcanic", 57}, {"University", 53}, {"Overgrown", 49}, {"Pleasure", 43},
                         {"Molten", 11}, {"Ice", 7}, {"Arid", 3}, {"Frozen Ammonia", 2}}));
}

bool name_chars_ok(const std::string& name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                  c == '\'' || c == '-' || c == '(' || c == ')';
        if (!ok) return false;
    }
    return true;
}

TEST_F(StarMapContent, NameRules) {
    // Names that other parts look up win over the length ranges: "Stavenmark" is a sector
    // name of ten characters.
    const std::set<std::string> required_sector_names = {"Stavenmark"};
    const struct { const char* kind; std::size_t lo, hi; std::vector<std::string> names; } kKinds[] = {
        {"sector", 3, 9, [&] { std::vector<std::string> v; for (auto& s : u.sectors) v.push_back(s.name); return v; }()},
        {"quadrant", 3, 15, [&] { std::vector<std::string> v; for (auto& q : u.quadrants) v.push_back(q.name); return v; }()},
        {"system", 2, 21, [&] { std::vector<std::string> v; for (auto& s : u.systems) v.push_back(s.name); return v; }()},
    };
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.kind);
        std::set<std::string> seen;
        for (const std::string& name : kind.names) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(name_chars_ok(name));
            if (!required_sector_names.count(name) || std::string(kind.kind) != "sector") {
                EXPECT_GE(name.size(), kind.lo);
                EXPECT_LE(name.size(), kind.hi);
            }
            EXPECT_TRUE(seen.insert(name).second) << "name used twice";
        }
    }
    for (const auto& base : system(819).bases) {
        EXPECT_TRUE(name_chars_ok(base.name)) << base.name;
        EXPECT_GE(base.name.size(), 2u);
        EXPECT_LE(base.name.size(), 21u);
    }
}

TEST_F(StarMapContent, NamesOtherPartsLookUp) {
    const struct { std::uint16_t id; const char* name; } kSectors[] = {
        {0, "Corvane"}, {2, "Grz'Mekt"}, {3, "Skorn Bel"}, {8, "Vorrak"}, {9, "Orvo"}, {14, "Stavenmark"}};
    for (const auto& c : kSectors) EXPECT_EQ(sector(c.id).name, c.name);
    const struct { std::uint16_t id; const char* name; } kQuadrants[] = {
        {0, "Cressmere"}, {1, "Tavonne"}, {2, "Quillan"}, {3, "Morwen"}, {21, "Lathmoor"}, {30, "Kes'a'voth"}};
    for (const auto& c : kQuadrants) EXPECT_EQ(quadrant(c.id).name, c.name);
    const struct { std::uint16_t id; const char* name; std::uint16_t quadrant; } kSystems[] = {
        {200, "Corvane", 0}, {201, "Dunmere", 0}, {202, "Wrenholt", 0}, {801, "Ystrel", 21},
        {1025, "Kes'a'voth (6)", 30}};
    for (const auto& c : kSystems) {
        EXPECT_EQ(system(c.id).name, c.name);
        EXPECT_EQ(system(c.id).quadrant_id, c.quadrant);
    }
    // Sector 4, its one quadrant and its one star system share a name.
    EXPECT_EQ(quadrant(16).name, sector(4).name);
    EXPECT_EQ(system(600).name, sector(4).name);
    // Every sector but sector 12 has a star system of its own name.
    for (const UniverseSector& s : u.sectors) {
        bool namesake = false;
        for (std::uint16_t q : s.quadrant_ids) {
            for (std::uint16_t id : quadrant(q).system_ids) namesake |= system(id).name == s.name;
        }
        EXPECT_EQ(namesake, s.id != 12) << s.id;
    }
}

TEST_F(StarMapContent, NumberedStarSystemsRunWithoutGaps) {
    std::map<std::uint16_t, std::vector<std::pair<std::uint16_t, int>>> numbered;  // quadrant -> (id, n)
    std::map<std::uint16_t, std::set<std::string>> stems;
    for (const UniverseSystem& s : u.systems) {
        const std::string& n = s.name;
        auto open = n.rfind(" (");
        if (n.empty() || n.back() != ')' || open == std::string::npos) continue;
        std::string digits = n.substr(open + 2, n.size() - open - 3);
        ASSERT_FALSE(digits.empty()) << n;
        ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) << n;
        numbered[s.quadrant_id].push_back({s.id, std::stoi(digits)});
        stems[s.quadrant_id].insert(n.substr(0, open));
    }
    std::size_t total = 0;
    int out_of_id_order = 0;
    for (auto& [q, rows] : numbered) {
        SCOPED_TRACE(q);
        total += rows.size();
        ASSERT_EQ(stems[q].size(), 1u) << "one stem a quadrant";
        // The stem is the quadrant's name or a variant of it.
        const std::string& stem = *stems[q].begin();
        std::string name = quadrant(q).name;
        std::string plain = name;
        plain.erase(std::remove(plain.begin(), plain.end(), '\''), plain.end());
        EXPECT_TRUE(name.find(stem) != std::string::npos || stem.find(name) != std::string::npos || stem == plain)
            << stem << " / " << name;
        std::vector<int> numbers;
        for (auto [id, n] : rows) numbers.push_back(n);
        std::vector<int> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], static_cast<int>(i) + 1);
        if (sorted != numbers) ++out_of_id_order;
    }
    EXPECT_EQ(total, 161u);
    EXPECT_EQ(numbered.size(), 22u);
    EXPECT_GT(out_of_id_order, 0);
}

}  // namespace
}  // namespace voidhaul::universe
