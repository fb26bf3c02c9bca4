// The built-in table and a session universe merged from a small synthetic archive, every
// member written out in a fixed order and pinned by a digest recorded once: however the
// universe is stored or copied, what it holds must not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "formats/tables/quadrant.h"
#include "formats/tables/sectors.h"
#include "game/stock_records.h"
#include "game/universe/universe_data.h"
#include "util/sha256.h"

namespace voidhaul::universe {
namespace {

struct Writer {
    sha256::Hasher hasher;
    void u64(std::uint64_t v) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
        hasher.update(bytes, 8);
    }
    void f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        u64(bits);
    }
    void text(const std::string& s) {
        u64(s.size());
        hasher.update(reinterpret_cast<const unsigned char*>(s.data()), s.size());
    }
    template <typename List>
    void ids(const List& list) {
        u64(list.size());
        for (auto id : list) u64(id);
    }
    template <typename Map, typename Each>
    void by_id(const Map& map, Each each) {
        std::vector<std::uint16_t> keys;
        for (const auto& entry : map) keys.push_back(entry.first);
        std::sort(keys.begin(), keys.end());
        u64(keys.size());
        for (std::uint16_t k : keys) {
            u64(k);
            each(map.at(k));
        }
    }
};

std::string digest_of(const UniverseData& u) {
    Writer w;
    w.u64(u.sectors.size());
    for (const UniverseSector& s : u.sectors) {
        w.u64(s.id);
        w.text(s.name);
        w.ids(s.quadrant_ids);
    }
    w.u64(u.quadrants.size());
    for (const UniverseQuadrant& q : u.quadrants) {
        w.u64(q.id);
        w.text(q.name);
        w.u64(q.sector_id);
        w.ids(q.system_ids);
        w.u64(q.stock_name ? 1 : 0);
        if (q.stock_name) w.text(*q.stock_name);
    }
    w.u64(u.systems.size());
    for (const UniverseSystem& s : u.systems) {
        w.u64(s.id);
        w.text(s.name);
        w.u64(s.quadrant_id);
        w.ids(s.links);
        w.f32(s.x);
        w.f32(s.y);
        w.u64(s.stock_number);
        w.u64(s.is_stock ? 1 : 0);
        w.u64(s.faction);
        w.u64(s.bases.size());
        for (const UniverseSystemBase& b : s.bases) {
            w.text(b.name);
            w.text(b.type);
        }
        w.text(s.stock_label);
    }
    // Every id of every index, in id order.
    for (const auto* index : {&u.sector_index, &u.quadrant_index, &u.system_index}) {
        w.u64(index->size());
        for (std::uint32_t id = 0; id <= 0xFFFF; ++id) {
            if (index->count(static_cast<std::uint16_t>(id)) == 0) continue;
            w.u64(id);
            w.u64(index->at(static_cast<std::uint16_t>(id)));
        }
    }
    w.by_id(u.highest_stock_nav, [&](std::int32_t n) { w.u64(static_cast<std::uint64_t>(n)); });
    w.by_id(u.nav_zones, [&](const std::vector<RealNavZone>& zones) {
        w.u64(zones.size());
        for (const RealNavZone& z : zones) {
            w.u64(static_cast<std::uint64_t>(z.nav));
            w.u64(z.sphere);
            w.f32(z.center.x);
            w.f32(z.center.y);
            w.f32(z.center.z);
            w.u64(static_cast<std::uint64_t>(z.radius));
            w.u64(z.record_count);
        }
    });
    w.by_id(u.stock_records, [&](const std::vector<RealStockRecord>& records) {
        w.u64(records.size());
        for (const RealStockRecord& r : records) {
            w.u64(r.record);
            w.u64(static_cast<std::uint64_t>(r.nav));
            w.u64(static_cast<std::uint64_t>(r.chance));
            w.text(r.ship);
        }
    });
    w.by_id(u.placements, [&](std::uint8_t index) { w.u64(index); });
    w.u64(u.factions.size());
    for (const FactionInfo& f : u.factions) {
        w.u64(f.id);
        w.text(f.key);
        w.text(f.name);
        w.u64(f.color.r * 65536u + f.color.g * 256u + f.color.b);
        w.u64(static_cast<std::uint64_t>(f.pilots_like));
    }
    w.by_id(u.sector_cells, [&](SectorCell c) {
        w.u64(static_cast<std::uint64_t>(c.row));
        w.u64(static_cast<std::uint64_t>(c.column));
    });
    w.by_id(u.sector_keys, [&](const std::string& k) { w.text(k); });
    w.by_id(u.system_keys, [&](const std::string& k) { w.text(k); });
    return sha256::to_hex(w.hasher.finish());
}

// Four archive quadrants of 3, 5, 2 and 4 systems numbered 0-13, each with a record that jumps
// to the next number (optional on odd numbers), a nav sphere and a wandering encounter.
UniverseData merged_session() {
    std::vector<quadrant::Quadrant> quadrants;
    std::vector<sectors::System> records;
    std::uint8_t number = 0;
    for (std::uint8_t count : {3, 5, 2, 4}) {
        quadrant::Quadrant q;
        q.name = "Q" + std::to_string(quadrants.size());
        for (std::uint8_t i = 0; i < count; ++i, ++number) {
            q.systems.push_back({number, static_cast<std::int16_t>(number * 7), static_cast<std::int16_t>(-number),
                                 "Archive " + std::to_string(number), {}});
            sectors::System record = test::stock_system(number, "Label " + std::to_string(number));
            record.name = number % 3 == 0 ? "A stock name longer than sixteen" : "";
            record.spheres.push_back(test::sphere(0, 1000, 0, 0, 4000));
            record.spheres.push_back(test::sphere(10, 0, 0, 0, 2000, 1));
            record.wanders.push_back(test::wand(static_cast<std::uint16_t>(20 + number), 0, 100));
            const auto next = static_cast<std::uint8_t>((number + 1) % 14);
            (number % 2 == 0 ? record.jumps : record.optional_jumps).push_back(test::jump(0, next));
            records.push_back(std::move(record));
        }
        quadrants.push_back(std::move(q));
    }
    return load_universe(quadrants, records);
}

TEST(UniverseDigest, TheBuiltinTableAndItsCopies) {
    const UniverseData& table = fictional_universe_data();
    EXPECT_EQ(digest_of(table), "2514322a3da0dc74a2f65d7b703f32c1a728a5682c022dc5de9c6f95daaee17d");
    const UniverseData copy = table;
    EXPECT_EQ(digest_of(copy), digest_of(table));
    EXPECT_EQ(digest_of(detail::build_fictional_universe()), digest_of(table));
}

TEST(UniverseDigest, ASessionUniverseMergedFromAnArchive) {
    const UniverseData session = merged_session();
    EXPECT_EQ(digest_of(session), "7d19870e7e88028787270065ef0f0b7b83309442603b3341973f26b41e802b65");
    const UniverseData copy = session;
    EXPECT_EQ(digest_of(copy), digest_of(session));

    // Changed the way universe mods change it: a link both ways, a base, a new system.
    UniverseData modded = session;
    const std::uint64_t a = modded.system_index.at(200);
    const std::uint64_t b = modded.system_index.at(3);
    modded.systems[a].links.push_back(3);
    modded.systems[b].links.push_back(200);
    modded.systems[a].bases.push_back({"Outpost", "Rocky"});
    UniverseSystem added;
    added.id = 10000;
    added.name = "Added";
    added.quadrant_id = 4;
    modded.systems.push_back(added);
    modded.system_index.insert_or_assign(10000, modded.systems.size() - 1);
    modded.quadrants[modded.quadrant_index.at(4)].system_ids.push_back(10000);
    EXPECT_EQ(digest_of(modded), "842b8d933eca102c89e1464765781f4371b25fa714edadd354a6576ee2b7db69");
    EXPECT_EQ(digest_of(session), digest_of(merged_session()));
    EXPECT_EQ(digest_of(fictional_universe_data()), digest_of(detail::build_fictional_universe()));
}

}  // namespace
}  // namespace voidhaul::universe
