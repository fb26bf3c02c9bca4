#include "formats/tables/sectors_queries.h"

#include "formats/tables/quadrant.h"
#include "formats/tables/sectors.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/quadrant_writer.h"
#include "fixtures/sectors_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace voidhaul::sectors {
namespace {

using fixtures::Bytes;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::JumpSpec;
using fixtures::SphereSpec;
using fixtures::WandSpec;
using mission::JumpInfo;

IffNode system_form(const char* label, const std::vector<SphereSpec>& spheres, const std::vector<JumpSpec>& jumps,
                    const std::vector<JumpSpec>& optional = {}) {
    std::vector<IffNode> kids{iff_chunk("LABL", label),
                              iff_chunk("SPHR", fixtures::records(spheres, fixtures::sphr_bytes))};
    if (!jumps.empty()) kids.push_back(iff_chunk("JUMP", fixtures::records(jumps, fixtures::jump_bytes)));
    if (!optional.empty()) kids.push_back(iff_chunk("OJMP", fixtures::records(optional, fixtures::jump_bytes)));
    return iff_form("SYST", std::move(kids));
}

// Six systems in four quadrants. Always-open links 0-1, 1-3, 4->2 (listed one way only);
// an optional link 0<->2; system 5 has a self-link and a link to a system that does not exist.
std::vector<System> small_sector() {
    return iter_systems(fixtures::write_sectors({
        system_form("Alpha",
                    {{0, 0, 0, 0, 0, 4000, 1, 30, 1}, {10, 0, 0, 0, 0, 6000}, {1, 0, 5000, 0, 0, 800, 2, 0, 2},
                     {2, 0, -5000, 0, 0, 800, 2, 0, 3}},
                    {{1, 0, 1}}, {{2, 0, 2}}),
        system_form("Beta", {{1, 1, 100, 0, 0, 800, 2, 0, 2}, {2, 1, 0, 100, 0, 800, 2, 0, 3}},
                    {{1, 1, 0}, {2, 1, 3}}),
        system_form("Gamma", {{1, 2, 0, 0, 700, 800, 2, 0, 2}}, {}, {{1, 2, 0}}),
        system_form("Delta", {{3, 3, 0, 0, 0, 800, 2, 0, 4}}, {{3, 3, 1}}),
        system_form("Epsilon", {{1, 4}}, {{1, 4, 2}}),
        system_form("Zeta", {{1, 5}}, {{1, 5, 5}, {1, 5, 200}}),
    }));
}

std::vector<quadrant::Quadrant> small_quadrants() {
    return quadrant::iter_quadrants(fixtures::write_iff(iff_form(
        "UNIV", {fixtures::quad_form(10, 10, "North", {{0, 12, 14, "Alpha", {30, 31}}, {1, 20, 14, "Beta", {32}}}),
                 fixtures::quad_form(100, 10, "East", {{2, 110, 20, "Gamma", {}}}),
                 fixtures::quad_form(10, 100, "South", {{3, 15, 120, "Delta", {33}}, {4, 30, 130, "Epsilon", {}}}),
                 fixtures::quad_form(100, 100, "West", {{5, 140, 140, "Zeta", {31}}})})));
}

TEST(StarSystemQueries, SmallSectorInFourQuadrants) {
    const auto systems = small_sector();
    const auto quadrants = small_quadrants();
    ASSERT_EQ(systems.size(), 6u);
    ASSERT_EQ(quadrants.size(), 4u);

    // Every system sits in the quadrant that lists it, under the name both files give it.
    for (const auto& s : systems) {
        SCOPED_TRACE(s.label);
        const auto number = static_cast<std::uint8_t>(s.index);
        const quadrant::System* entry = quadrant::find_system_for_sector(quadrants, number);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, s.label);
    }
    EXPECT_EQ(quadrant::find_quadrant_index_for_sector(quadrants, 4), 2);
    EXPECT_EQ(quadrant::find_quadrant_index_for_sector(quadrants, 5), 3);
    const auto base_index = quadrant::build_base_to_sector_index(quadrants);
    EXPECT_EQ(base_index.at(30), 0);
    EXPECT_EQ(base_index.at(31), 5);  // listed again by a later system

    // Nav points of Alpha, sorted, and the base on its body sphere 0.
    const auto points = nav_points(systems[0]);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], (NavPoint{1, 246, 1, 30}));
    EXPECT_EQ(points[1].nav_number, 2);
    EXPECT_EQ(points[2].nav_number, 3);
    EXPECT_EQ(base_nav_number(systems[0], 30), 1);
    EXPECT_EQ(base_nav_number(systems[0], 31), std::nullopt);

    // Jump counts: symmetric, optional links not used, bad links harmless.
    const JumpDistances d = build_jump_distances(systems);
    ASSERT_EQ(d.count, 6u);
    const std::uint8_t kU = JumpDistances::kUnreachable;
    const std::uint8_t want[6][6] = {
        {0, 1, kU, 2, kU, kU}, {1, 0, kU, 1, kU, kU}, {kU, kU, 0, kU, 1, kU},
        {2, 1, kU, 0, kU, kU}, {kU, kU, 1, kU, 0, kU}, {kU, kU, kU, kU, kU, 0},
    };
    for (std::size_t a = 0; a < 6; ++a) {
        for (std::size_t b = 0; b < 6; ++b) {
            SCOPED_TRACE(std::to_string(a) + "->" + std::to_string(b));
            EXPECT_EQ(d.at(a, b), want[a][b]);
        }
    }

    // Route locks: the story's leg 0-2 closes the optional link both ways until it is the open leg.
    const std::vector<JumpInfo> legs{{0, 2}, {1, 3}};
    const RouteLocks locked = story_route_locks(false, &legs, std::nullopt);
    EXPECT_EQ(live_jumps(systems[0], locked).size(), 1u);
    EXPECT_EQ(find_arrival_point(systems[2], 0, locked), nullptr);
    EXPECT_TRUE(route_locked_destination(0, systems, locked));
    EXPECT_TRUE(route_locked_destination(2, systems, locked));
    EXPECT_FALSE(route_locked_destination(1, systems, locked));  // always-open jumps never count

    const RouteLocks open_leg = story_route_locks(false, &legs, JumpInfo{2, 0});
    EXPECT_EQ(open_leg.pairs, (std::vector<JumpInfo>{{1, 3}}));
    EXPECT_EQ(live_jumps(systems[0], open_leg).size(), 2u);
    const SphrRecord* arrival = find_arrival_point(systems[2], 0, open_leg);
    ASSERT_NE(arrival, nullptr);
    EXPECT_EQ(arrival->z, 700);
    EXPECT_FALSE(route_locked_destination(2, systems, open_leg));

    // Arrival over an always-open link, and none where no jump leads back.
    const SphrRecord* at_beta = find_arrival_point(systems[1], 3, locked);
    ASSERT_NE(at_beta, nullptr);
    EXPECT_EQ(at_beta->number, 2);
    EXPECT_EQ(find_arrival_point(systems[3], 0, {}), nullptr);
    EXPECT_EQ(story_route_locks(true, nullptr, std::nullopt), RouteLocks{});
}

System with_spheres(std::vector<SphrRecord> spheres) {
    System s;
    s.spheres = std::move(spheres);
    return s;
}

SphrRecord sphere(std::uint8_t number, std::uint8_t nav_number = 255, std::uint8_t kind = 0, std::uint8_t object = 0) {
    SphrRecord s;
    s.number = number;
    s.nav_number = nav_number;
    s.nav_kind = kind;
    s.nav_object = object;
    return s;
}

TEST(StarSystemQueries, NavPointsSkipSpheresWithoutOne) {
    const System s = with_spheres({sphere(3, 4), sphere(13, 255), sphere(12, 2)});
    const auto points = nav_points(s);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (NavPoint{2, 2, 0, 0}));
    EXPECT_EQ(points[1], (NavPoint{4, 249, 0, 0}));  // no companion: 3 - 10 in 8 bits
}

TEST(StarSystemQueries, BaseNavNumberTakesTheSmallest) {
    const System s = with_spheres({sphere(10, 7, 1, 5), sphere(11, 3, 1, 5), sphere(12, 1, 2, 5)});
    EXPECT_EQ(base_nav_number(s, 5), 3);
}

TEST(StarSystemQueries, ReservedSlotsNeedACompanionAndNoJump) {
    System s = with_spheres({sphere(5), sphere(2), sphere(12), sphere(1), sphere(11, 4, 1, 9), sphere(3), sphere(13, 6, 2, 8),
                             sphere(13, 7, 1, 22)});
    s.jumps = {{0, 0, 1, 2}};  // a jump point on sphere 2
    s.optional_jumps = {{0, 0, 2, 3}};
    const auto slots = reserved_nav_slots(s);
    ASSERT_EQ(slots.size(), 2u);  // sphere 5 has no sphere 15, sphere 2 holds a jump point
    EXPECT_EQ(slots[0].sphere->number, 1);
    EXPECT_TRUE(slots[0].has_base);
    EXPECT_EQ(slots[0].base_code, 9);
    EXPECT_EQ(slots[0].nav_kind, 1);
    EXPECT_EQ(slots[1].sphere->number, 3);  // an optional jump does not take the slot
    EXPECT_TRUE(slots[1].has_base);         // the later nav point decides the kind...
    EXPECT_EQ(slots[1].nav_kind, 1);
    EXPECT_EQ(slots[1].base_code, 22);

    const System bare = with_spheres({sphere(4), sphere(14)});
    const auto bare_slots = reserved_nav_slots(bare);
    ASSERT_EQ(bare_slots.size(), 1u);
    EXPECT_FALSE(bare_slots[0].has_base);
    EXPECT_EQ(bare_slots[0].nav_kind, 255);
    EXPECT_EQ(bare_slots[0].nav_object, 255);
}

TEST(StarSystemQueries, BaseSlotNavNumberCountsFromTheLowestFreeSphere) {
    System s = with_spheres({sphere(5), sphere(1), sphere(2), sphere(3), sphere(9), sphere(11)});
    s.jumps = {{0, 0, 1, 2}};
    const struct {
        std::uint64_t slot, count;
        std::optional<std::int32_t> nav;
    } kCases[] = {{0, 2, 4}, {1, 2, 2}, {0, 3, 6}, {2, 3, 2}, {0, 4, std::nullopt}, {2, 2, std::nullopt},
                  {0, 0, std::nullopt}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.slot) + "/" + std::to_string(c.count));
        EXPECT_EQ(base_slot_nav_number(s, c.slot, c.count), c.nav);
    }
    EXPECT_EQ(base_slot_nav_number(System{}, 0, 1), std::nullopt);
}

TEST(StarSystemQueries, SphereLookups) {
    SphrRecord a = sphere(2);
    a.system = 7;
    SphrRecord companion = sphere(12);
    companion.radius = 40000;
    SphrRecord none = sphere(255);
    none.system = 255;
    const System s = with_spheres({a, companion, none, sphere(246)});
    EXPECT_EQ(sphr_for_nav_key(s, 0x0702), &s.spheres[0]);
    EXPECT_EQ(sphr_for_nav_key(s, 0x0802), nullptr);
    EXPECT_EQ(sphr_for_nav_key(s, 0xFFFF), nullptr);
    EXPECT_EQ(sphr_radius(s, a), 40000);
    EXPECT_EQ(sphr_radius(s, s.spheres[3]), std::nullopt);  // 256 is no sphere number
    EXPECT_EQ(sphr_zone_radius(companion), 40000);
    EXPECT_EQ(jump_point_position(s, JumpRecord{0, 0, 0, 12}), &s.spheres[1]);
    EXPECT_EQ(jump_point_position(s, JumpRecord{0, 0, 0, 3}), nullptr);
}

TEST(StarSystemQueries, ZoneSearchUsesTheStockDistanceAndSignedRadius) {
    auto zone = [](std::int32_t x, std::uint16_t radius) {
        SphrRecord s;
        s.x = x;
        s.radius = radius;
        return s;
    };
    // Point (0, 32, 32) from the origin: max 32, mid 32, min 0 -> 32 + 11 = 43.
    const System edge = with_spheres({zone(0, 43)});
    EXPECT_EQ(highest_priority_zone_at(edge, {0, 32, 32}), nullptr);
    const System inside = with_spheres({zone(0, 44)});
    EXPECT_EQ(highest_priority_zone_at(inside, {0, 32, 32}), &inside.spheres[0]);

    const System tie = with_spheres({zone(0, 100), zone(10, 100), zone(0, 200), zone(0, 200)});
    EXPECT_EQ(highest_priority_zone_at(tie, {0, 0, 0}), &tie.spheres[2]);

    const System huge = with_spheres({zone(0, 40000)});
    EXPECT_EQ(highest_priority_zone_at(huge, {0, 0, 0}), nullptr);
    EXPECT_EQ(sphr_zone_radius(huge.spheres[0]), 40000);
    EXPECT_EQ(highest_priority_zone_at(System{}, {0, 0, 0}), nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(highest_priority_zone_at(inside, {nan, 0, 0}), nullptr);
}

TEST(StarSystemQueries, AsteroidFieldsPairBodiesWithSceneGroups) {
    auto scen = [](std::int16_t key, std::int16_t deactivate) {
        ScenRecord r;
        r.nav_key = key;
        r.deactivate_section = deactivate;
        return r;
    };
    System s = with_spheres({sphere(0), sphere(10), sphere(1), sphere(2)});
    s.scenes = {scen(0, -1), scen(-1, 5), scen(1, 4), scen(2, -1)};
    const struct {
        std::uint64_t index;
        bool field;
    } kCases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(sphr_has_asteroid_field(s, c.index), c.field);
    }
    s.scenes.pop_back();  // counts disagree
    EXPECT_FALSE(sphr_has_asteroid_field(s, 2));
}

TEST(StarSystemQueries, OptionalJumpsUnderLocks) {
    System s;
    s.index = 7;
    s.jumps = {{0, 7, 1, 1}};
    s.optional_jumps = {{0, 7, 3, 2}, {0, 7, 4, 3}};
    const struct {
        const char* name;
        RouteLocks locks;
        std::size_t live;
    } kCases[] = {
        {"no locks", {}, 3},
        {"all", {true, {}}, 1},
        {"pair 3,7 closes 7->3", {false, {{3, 7}}}, 2},
        {"pair 7,4", {false, {{7, 4}}}, 2},
        {"unrelated pair", {false, {{1, 2}}}, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(live_jumps(s, c.locks).size(), c.live);
    }
}

TEST(StarSystemQueries, RouteLocksFromLegs) {
    EXPECT_EQ(route_locks_from_legs(nullptr, std::nullopt), (RouteLocks{true, {}}));
    const std::vector<JumpInfo> legs{{1, 2}, {2, 1}, {2, 5}};
    EXPECT_EQ(route_locks_from_legs(&legs, JumpInfo{1, 2}), (RouteLocks{false, {{2, 5}}}));
    EXPECT_EQ(route_locks_from_legs(&legs, std::nullopt), (RouteLocks{false, legs}));
    const std::vector<JumpInfo> none;
    EXPECT_EQ(route_locks_from_legs(&none, std::nullopt), RouteLocks{});
}

TEST(StarSystemQueries, FirstLiveJumpBackDecidesTheArrival) {
    System s = with_spheres({sphere(4)});
    s.jumps = {{0, 0, 9, 3}, {0, 0, 9, 4}};  // the first one's sphere is missing
    EXPECT_EQ(find_arrival_point(s, 9, {}), nullptr);
}

TEST(StarSystemQueries, JumpDistancesOnBadLinks) {
    // A cycle, self-links, duplicates and links past the list.
    std::vector<System> systems(4);
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i].index = static_cast<std::int32_t>(i);
    systems[0].jumps = {{0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}};
    systems[1].jumps = {{0, 1, 2, 0}, {0, 1, 250, 0}};
    systems[2].jumps = {{0, 2, 0, 0}};
    systems[3].optional_jumps = {{0, 3, 0, 0}};
    const auto d = build_jump_distances(systems);
    for (std::size_t a = 0; a < 4; ++a) {
        for (std::size_t b = 0; b < 4; ++b) EXPECT_EQ(d.at(a, b), d.at(b, a));
    }
    EXPECT_EQ(d.at(0, 2), 1);
    EXPECT_EQ(d.at(0, 3), 255);
    EXPECT_EQ(d.at(3, 3), 0);
    EXPECT_EQ(build_jump_distances({}).hops.size(), 0u);
    EXPECT_EQ(d.at(0, 4), 255);  // past the table: unreachable, never read out of range
}

TEST(StarSystemQueries, JumpDistanceTableStaysBounded) {
    std::vector<System> systems(5000);
    systems[4999].jumps = {{0, 0, 1, 0}};
    const auto d = build_jump_distances(systems);
    EXPECT_EQ(d.count, kMaxJumpSystems);
    EXPECT_EQ(d.hops.size(), kMaxJumpSystems * kMaxJumpSystems);
    EXPECT_EQ(d.at(4999, 1), JumpDistances::kUnreachable);
    EXPECT_EQ(d.at(255, 255), 0);
}

TEST(StarSystemQueries, LongChainsNeverReadAsUnreachable) {
    std::vector<System> systems(300);
    for (std::size_t i = 0; i + 1 < 256; ++i) systems[i].jumps = {{0, 0, static_cast<std::uint8_t>(i + 1), 0}};
    const auto d = build_jump_distances(systems);
    EXPECT_EQ(d.at(0, 200), 200);
    EXPECT_EQ(d.at(0, 255), 254);
    EXPECT_EQ(d.at(0, 299), 255);
}

TEST(StarSystemQueries, WanderRolls) {
    System s;
    for (const std::uint8_t t : {30, 30, 70, 100}) {
        WandRecord w;
        w.threshold = t;
        w.sphere = 1;
        w.id = static_cast<std::uint16_t>(s.wanders.size());
        s.wanders.push_back(w);
    }
    WandRecord other;  // another anchor
    other.threshold = 50;
    other.sphere = 2;
    s.wanders.push_back(other);
    auto ids = [](const std::vector<const WandRecord*>& got) {
        std::vector<int> out;
        for (const auto* w : got) out.push_back(w->id);
        return out;
    };
    const struct {
        std::int32_t roll;
        std::vector<int> ids;
    } kCases[] = {{31, {2}}, {30, {0, 1}}, {1, {0, 1}}, {101, {3}}, {100, {3}}, {-5, {0, 1}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.roll);
        EXPECT_EQ(ids(wand_roll(s, 1, c.roll, 0)), c.ids);
    }
    EXPECT_TRUE(wand_roll(s, 1, 50, 3).empty());
    EXPECT_TRUE(wand_roll(s, 9, 50, 0).empty());

    System two;
    for (const std::uint8_t t : {20, 40}) {
        WandRecord w;
        w.threshold = t;
        two.wanders.push_back(w);
    }
    const auto got = wand_roll(two, 0, 90, 0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], &two.wanders[1]);
}

TEST(StarSystemQueries, WanderPlacementAndPilot) {
    const auto systems = iter_systems(fixtures::write_sectors({iff_form(
        "SYST",
        {iff_chunk("SPHR", fixtures::sphr_bytes({4, 0, 1000, -1000, 5})),
         iff_chunk("WAND", fixtures::records(std::vector<WandSpec>{{50, 1, "", "", 1, 4, 0, 10, 20, 30},
                                                                   {50, 2, "", "", 2, 9, 0, -7, 8, 9}},
                                             fixtures::wand_bytes)),
         iff_chunk("CAST", fixtures::concat({fixtures::ByteWriter().fixed_str("ACE", 8).take(),
                                             fixtures::ByteWriter().fixed_str("ROOKIE", 8).take()}))})}));
    const System& s = systems.at(0);
    ASSERT_EQ(s.wanders.size(), 2u);
    std::int32_t x = 0, y = 0, z = 0;
    wand_spawn_position(s, s.wanders[0], x, y, z);
    EXPECT_EQ(std::vector<std::int32_t>({x, y, z}), (std::vector<std::int32_t>{1010, -980, 35}));
    wand_spawn_position(s, s.wanders[1], x, y, z);  // no anchor sphere 9
    EXPECT_EQ(std::vector<std::int32_t>({x, y, z}), (std::vector<std::int32_t>{-7, 8, 9}));
    EXPECT_EQ(wand_nav_point(s, s.wanders[0]), &s.spheres[0]);
    EXPECT_EQ(wand_pilot_template(s, s.wanders[0]), "ROOKIE");
    EXPECT_EQ(wand_pilot_template(s, s.wanders[1]), std::nullopt);
    EXPECT_EQ(wand_group(s, 4, 0).size(), 1u);
}

TEST(StarSystemQueries, TeamFormations) {
    auto offsets = [](std::initializer_list<std::int16_t> v) {
        fixtures::ByteWriter w;
        for (const auto x : v) w.i16_le(x);
        return w.take();
    };
    const Bytes file = fixtures::concat({
        fixtures::write_iff(iff_form("TEAM", {iff_chunk("FRMN", offsets({1, 2, 3, -4, -5, -6})),
                                              iff_chunk("FRMN", Bytes(5, 1)),
                                              iff_form("FRMN", {iff_chunk("FRMN", offsets({9, 9, 9}))}),
                                              iff_chunk("INFO", offsets({8, 8, 8}))})),
        fixtures::write_iff(iff_form("OTHR", {iff_chunk("FRMN", offsets({7, 7, 7}))})),
        fixtures::write_iff(iff_form("TEAM", {iff_chunk("FRMN", offsets({10, 20, 30, 0}))})),
    });
    const TeamFormation f = parse_team_formations(file);
    ASSERT_EQ(f.teams.size(), 3u);
    EXPECT_EQ(f.teams[0].size(), 2u);
    EXPECT_TRUE(f.teams[1].empty());
    EXPECT_EQ(team_formation_offset(f, 1, 1), (TeamFormation::Offset{-4, -5, -6}));
    EXPECT_EQ(team_formation_offset(f, 3, 0), (TeamFormation::Offset{10, 20, 30}));
    const struct {
        std::int32_t team, slot;
    } kZero[] = {{0, 0}, {-1, 0}, {1, -1}, {1, 2}, {2, 0}, {4, 0}};
    for (const auto& c : kZero) {
        SCOPED_TRACE(std::to_string(c.team) + "/" + std::to_string(c.slot));
        EXPECT_EQ(team_formation_offset(f, c.team, c.slot), TeamFormation::Offset{});
    }
    EXPECT_TRUE(parse_team_formations({}).teams.empty());
}

}  // namespace
}  // namespace voidhaul::sectors
