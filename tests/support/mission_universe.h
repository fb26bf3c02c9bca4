#pragma once

#include "formats/missions/misntext_offer.h"
#include "formats/missions/misntext_universe.h"

#include <string>
#include <vector>

namespace voidhaul::test {

// A three-system chain for the mission generator: Alpha (0) holds base 10, Beta (1) base 12,
// Gamma (2) the pirate base 8; spheres 10 and up give claim numbers 0 and up.
struct MissionTestUniverse {
    std::vector<sectors::System> systems;
    std::vector<quadrant::Quadrant> quadrants;
    std::unordered_map<std::uint8_t, std::uint8_t> base_systems{{10, 0}, {12, 1}, {8, 2}};
    comodtyp::MissionDestinationTables destinations;
    sectors::JumpDistances jumps;
    std::vector<misntext::NavAnchor> anchors;
    std::vector<mission::JumpInfo> skipped;
    std::vector<comodtyp::CommodityEntry> commodities;
    misntext::MisnTextCatalog catalog;
    misntext::MissionUniverse universe;
    misntext::NavPointClaims claims;

    static sectors::SphrRecord sphere(std::uint8_t number, std::uint8_t nav, std::uint8_t kind, std::uint8_t object) {
        sectors::SphrRecord s;
        s.number = number;
        s.nav_number = nav;
        s.nav_kind = kind;
        s.nav_object = object;
        return s;
    }

    static sectors::System system(std::int32_t index, std::string name, std::array<std::uint8_t, 2> race,
                                  std::vector<sectors::SphrRecord> spheres) {
        sectors::System s;
        s.index = index;
        s.name = std::move(name);
        s.race = race;
        s.spheres = std::move(spheres);
        return s;
    }

    MissionTestUniverse() {
        systems = {
            system(0, "Alpha", {5, 255},
                   {sphere(10, 1, 1, 10), sphere(11, 2, 0, 0), sphere(12, 3, 2, 1), sphere(13, 4, 0, 0)}),
            system(1, "Beta", {3, 8},
                   {sphere(10, 1, 1, 12), sphere(11, 2, 0, 0), sphere(12, 3, 2, 0), sphere(13, 4, 2, 2),
                    sphere(14, 5, 0, 0)}),
            system(2, "Gamma", {5, 255}, {sphere(10, 1, 1, 8), sphere(11, 2, 0, 0), sphere(12, 3, 2, 1)}),
        };
        systems[0].jumps = {{0, 0, 1, 12}};
        systems[1].jumps = {{0, 1, 0, 12}, {0, 1, 2, 13}};
        systems[2].jumps = {{0, 2, 1, 12}};
        for (int q = 0; q < 4; ++q) {
            quadrant::Quadrant quad;
            quad.systems = {{0, 0, 0, "Alpha", {10}}, {1, 0, 0, "Beta", {12}}, {2, 0, 0, "Gamma", {8}}};
            quadrants.push_back(quad);
        }
        destinations.from = {{4, {0, 1}}, {1, {0, 1}}};
        destinations.sell = {{0, {12, 8}}, {1, {12}}};
        commodities.resize(2);
        commodities[0].name = "Grain";
        commodities[0].group = 1;
        commodities[0].base_price = 100;
        commodities[1].name = "Spice";
        commodities[1].group = comodtyp::kContrabandGroup;
        commodities[1].base_price = 400;
        catalog.enemies = {"Merchants", "Hunters", "Pirates", "Vorrakin", "Militia", "Coalition", "Purists"};
        catalog.clients = {"Acme", "Brix", "Cole"};
        for (std::uint32_t c = 0; c < misntext::kCategoryCount; ++c) {
            catalog.entries[c].summary = "Summary " + std::to_string(c) + " $DS";
            catalog.entries[c].copies = {"Go to $DB in $DS nav $DN for $PY, client $CL, enemy $EN",
                                         "Second text $DO $NN, client $CL"};
        }
        rebuild();
    }

    // Points the universe at the tables again; call after changing them.
    void rebuild() {
        jumps = misntext::generator_jump_distances(systems, &skipped);
        universe.systems = &systems;
        universe.quadrants = &quadrants;
        universe.base_systems = &base_systems;
        universe.destinations = &destinations;
        universe.jump_distances = &jumps;
        universe.nav_anchors = &anchors;
        universe.skipped_links = &skipped;
        universe.stock_jump_distances = nullptr;
    }

    misntext::GenerationContext context(std::uint8_t origin_base = 10) {
        misntext::GenerationContext ctx;
        ctx.catalog = &catalog;
        ctx.commodities = &commodities;
        ctx.universe = &universe;
        ctx.claims = &claims;
        ctx.origin_base = origin_base;
        return ctx;
    }
};

}  // namespace voidhaul::test
