#pragma once

// A small universe for the flight-universe tests, built by hand so that nothing but what a
// test sets decides its results:
//   quadrant 0 "Corvane" (the stock one) holds the real systems 0 "Alpha" and 1 "Beta";
//   quadrant 20 "Rimward" of the mod sector 10000 holds the map system 300 "Drift" and the mod
//   systems 10000 "Far Light" (key haven/far), 10001 "Near Light" (haven/near) and 10002
//   "Empty Light" (haven/empty);
//   faction 1000 "haven/wardens" is a mod faction.
// Stock record 0 "Alpha": bodies 0-5 (spheres 0-5, 5000 wide) with nav points 1-6 on their
// companion spheres 10-15; a refinery (code 22, cast "BASEPILOT") and stock squads 21 (no
// script) and 22 (on_create script) at sphere 2, 30 at sphere 4. Stock record 1 "Beta": a
// mining base (code 15) without a cast entry.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/stock_records.h"
#include "game/universe/universe_data.h"
#include "game/universe/universe_mod_records.h"

namespace voidhaul::test {

inline universe::UniverseData session_test_universe() {
    universe::UniverseData u;
    auto add_quadrant = [&](std::uint16_t id, std::string name, std::uint16_t sector) {
        universe::UniverseQuadrant q;
        q.id = id;
        q.name = std::move(name);
        q.sector_id = sector;
        u.quadrants.push_back(std::move(q));
        u.quadrant_index.insert_or_assign(id, u.quadrants.size() - 1);
    };
    auto add_system = [&](std::uint16_t id, std::string name, std::uint16_t quadrant, bool stock,
                          std::uint16_t faction) {
        universe::UniverseSystem s;
        s.id = id;
        s.name = std::move(name);
        s.quadrant_id = quadrant;
        s.is_stock = stock;
        s.stock_number = stock ? static_cast<std::uint8_t>(id) : 0;
        s.faction = faction;
        u.systems.push_back(std::move(s));
        u.system_index.insert_or_assign(id, u.systems.size() - 1);
        const auto qi = u.quadrant_index.at(quadrant);
        u.quadrants[qi].system_ids.push_back(id);
    };
    universe::UniverseSector core;
    core.id = 0;
    core.name = "Core";
    core.quadrant_ids = {0};
    u.sectors.push_back(core);
    u.sector_index.insert_or_assign(0, 0);
    universe::UniverseSector reach;
    reach.id = 10000;
    reach.name = "Haven Reach";
    reach.quadrant_ids = {20};
    u.sectors.push_back(reach);
    u.sector_index.insert_or_assign(10000, 1);
    u.sector_keys[10000] = "haven/reach";
    u.sector_cells[10000] = {3, 4};

    add_quadrant(0, "Corvane", 0);
    u.quadrants[0].stock_name = "Corvane";
    add_quadrant(20, "Rimward", 10000);
    add_system(0, "Alpha", 0, true, 0);
    add_system(1, "Beta", 0, true, 0);
    add_system(300, "Drift", 20, false, 4);
    add_system(10000, "Far Light", 20, false, 1000);
    add_system(10001, "Near Light", 20, false, 5);
    add_system(10002, "Empty Light", 20, false, 5);
    u.system_keys[10000] = "haven/far";
    u.system_keys[10001] = "haven/near";
    u.system_keys[10002] = "haven/empty";

    u.factions = universe::builtin_factions();
    u.factions.push_back({1000, "haven/wardens", "Wardens", {10, 20, 30}, 4});
    return u;
}

inline sectors::WandRecord scripted(sectors::WandRecord w) {
    w.prog_sections[0] = 0;
    return w;
}

inline std::vector<sectors::System> session_test_records() {
    sectors::System alpha = stock_system(0, "Alpha");
    for (std::uint8_t i = 0; i < 6; ++i) {
        alpha.spheres.push_back(sphere(i, 1000 * i, 0, 0, 5000));
        alpha.spheres.push_back(sphere(static_cast<std::uint8_t>(10 + i), 1000 * i, 0, 0, 0, static_cast<std::uint8_t>(i + 1)));
    }
    alpha.cast = {"PLAYER", "BASEPILOT"};
    sectors::BaseRecord refinery;
    refinery.name = "REFINERY";
    refinery.code = 22;
    refinery.cast_index = 1;
    alpha.bases = {refinery};
    alpha.wanders = {wand(21, 2, 50), scripted(wand(22, 2, 100)), wand(30, 4, 100)};
    alpha.wanders[0].variant = "DRAYTYPE";
    alpha.wanders[0].ship_class = "TALMIL";
    alpha.prog = {0x94, 0x01, 0x00, 0x00};

    sectors::System beta = stock_system(1, "Beta");
    sectors::BaseRecord mine;
    mine.name = "MINEBASE";
    mine.code = 15;
    mine.cast_index = 0xFFFF;
    beta.bases = {mine};
    return {alpha, beta};
}

inline universe::ModNavPoint mod_nav(std::uint16_t system, std::string system_key, std::string key,
                                     universe::NavPointType type, float x, float y, float z,
                                     std::int32_t category = 0) {
    universe::ModNavPoint p;
    p.system = system;
    p.system_key = std::move(system_key);
    p.key = key;
    p.name = std::move(key);
    p.type = type;
    p.x = x;
    p.y = y;
    p.z = z;
    p.category = category;
    return p;
}

inline universe::ModEncounterShip encounter_row(std::string ship, std::string ship_class, std::string pilot,
                                                std::int32_t bucket, std::int32_t count = 2) {
    universe::ModEncounterShip row;
    row.count = count;
    row.ship = std::move(ship);
    row.ship_class = std::move(ship_class);
    row.pilot = std::move(pilot);
    row.bucket = bucket;
    return row;
}

}  // namespace voidhaul::test
