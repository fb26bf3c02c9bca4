#include "sim/world/hull_contacts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/npc/ship.h"
#include "sim/sim_test_support.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {
namespace {

using testing::DosRandMode;

const std::vector<SubVolume> kNoBoxes;

struct Scene {
    World world;
    Rng rng{11};
    std::vector<HullContactParticipant> parts;
    std::vector<HullContactEvent> events;
    int destroyed = 0;

    NpcShip& ship(const Vector3& at, const Vector3& velocity, float radius = 50.0f, float armour = 100.0f) {
        auto s = testing::armoured_ship(at, armour, radius);
        s->velocity = velocity;
        s->faction = kFactionPirate;
        NpcShip& added = world.add(std::move(s));
        HullContactParticipant p;
        p.object = &added;
        p.ship = &added;
        p.defence = &added.defence;
        p.sub_volumes = &kNoBoxes;
        p.radius = radius;
        p.tumble_out = &added.tumble;
        parts.push_back(p);
        return added;
    }
    GameObject& body(const Vector3& at, std::uint8_t kind, float radius, bool fragile, bool immovable, float mass = 0.0f) {
        auto o = std::make_unique<GameObject>();
        o->position = at;
        GameObject& added = world.add(std::move(o));
        HullContactParticipant p;
        p.object = &added;
        p.sub_volumes = &kNoBoxes;
        p.radius = radius;
        p.kind = kind;
        p.fragile = fragile ? 1 : 0;
        p.immovable = immovable ? 1 : 0;
        p.mass = mass;
        parts.push_back(p);
        return added;
    }
    void resolve(float step = 0.0515f, bool no_friendly = false, const HullContactBroadPhase* grid = nullptr) {
        resolve_hull_contacts(world, parts.data(), parts.size(), step, rng, local_player_relations(), events,
                              [this](NpcShip&) { ++destroyed; }, no_friendly, grid);
    }
};

TEST(HullContacts, SweptContactWithinTheStep) {
    DosRandMode mode(false);
    struct Case {
        float gap;
        float closing;
        bool touches;
    };
    for (const Case& c : {Case{400.0f, 10000.0f, true}, Case{1000.0f, 10000.0f, false}, Case{101.0f, 0.9f, false}}) {
        SCOPED_TRACE(c.gap);
        Scene s;
        NpcShip& a = s.ship({0, 0, 0}, {0, 0, c.closing / 2}, 50.0f, 1e6f);
        NpcShip& b = s.ship({0, 0, c.gap}, {0, 0, -c.closing / 2}, 50.0f, 1e6f);
        s.resolve();
        EXPECT_EQ(!s.events.empty(), c.touches);
        EXPECT_EQ(a.velocity.z != c.closing / 2, c.touches);
        (void)b;
    }
}

// Over a long step a slow pair reaches each other; only the speed guard keeps a pair closing
// at less than one unit a second apart, and exactly one unit a second is not below it.
TEST(HullContacts, SlowPairsStopAtTheSpeedGuard) {
    DosRandMode mode(false);
    struct Case {
        float closing;
        bool touches;
    };
    for (const Case& c : {Case{0.9f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.closing);
        Scene s;
        NpcShip& a = s.ship({0, 0, 0}, {0, 0, c.closing / 2}, 50.0f, 1e6f);
        s.ship({0, 0, 101.0f}, {0, 0, -c.closing / 2}, 50.0f, 1e6f);
        s.resolve(200.0f);  // closest approach after 112 s at 0.9, 101 s at 1
        EXPECT_EQ(!s.events.empty(), c.touches);
        EXPECT_EQ(a.velocity.z != c.closing / 2, c.touches);
    }
}

TEST(HullContacts, SameVelocityOverlapPushesWithoutDamage) {
    DosRandMode mode(false);
    Scene s;
    NpcShip& a = s.ship({0, 0, 0}, {0, 0, 100});
    NpcShip& b = s.ship({0, 0, 60}, {0, 0, 100});
    a.tumble = {1, 1, 1};
    s.resolve();
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(a.tumble, Vector3{});
    EXPECT_EQ(b.tumble, Vector3{});
    // Pushed: the velocity is the push, the position moved half the radius along it.
    EXPECT_FLOAT_EQ(a.velocity.z, 100.0f + (50.0f - 100.0f) * 1.0f);
    EXPECT_FLOAT_EQ(a.position.z, 25.0f);
}

TEST(HullContacts, PodBreaksAndTheShipTakesItsMass) {
    DosRandMode mode(false);
    Scene s;
    NpcShip& a = s.ship({0, 0, 0}, {0, 0, 3000});
    GameObject& pod = s.body({0, 0, 80}, kContactKindPod, 10.0f, true, false, 5.0f);
    s.resolve();
    ASSERT_EQ(s.events.size(), 2u);
    EXPECT_FLOAT_EQ(s.events[0].damage, 5.0f);
    EXPECT_EQ(s.events[0].fragile_destroyed, 0);
    EXPECT_EQ(s.events[1].fragile_destroyed, 1);
    EXPECT_EQ(s.events[1].id, pod.id);
    EXPECT_EQ(pod.alive, 0);
    EXPECT_FLOAT_EQ(a.velocity.z, 3000.0f);  // nobody pushed
}

TEST(HullContacts, KindsThatNeverMeet) {
    DosRandMode mode(false);
    Scene s;
    s.body({0, 0, 0}, kContactKindPod, 10.0f, true, false, 5.0f);
    s.body({0, 0, 5}, kContactKindPod, 10.0f, true, false, 5.0f);
    s.body({0, 5, 0}, 9, 30.0f, false, true);
    s.body({5, 0, 0}, 9, 30.0f, false, true);
    s.body({5, 5, 0}, 7, 30.0f, false, true);
    s.resolve();
    EXPECT_TRUE(s.events.empty());
    for (const auto& o : s.world.objects) EXPECT_EQ(o->alive, 1);
    // A ship and a rock: only the ship moves and is hurt.
    Scene r;
    std::uint8_t touched = 0;
    NpcShip& ship = r.ship({0, 0, 0}, {0, 0, 800});
    GameObject& rock = r.body({0, 0, 70}, 9, 30.0f, false, true);
    r.parts.back().touched_flag = &touched;
    r.resolve();
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].id, ship.id);
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(rock.velocity, Vector3{});
}

TEST(HullContacts, ShieldBreakSplitsTheDamage) {
    // Shield 10, factor 512, rolled damage 8: absorbed 5, through 3.
    const int r = [] {
        Rng probe(0);
        DosRandMode first(true, 0);
        return rand15(probe);
    }();
    DosRandMode mode(true, 0);
    Scene s;
    NpcShip& a = s.ship({0, 0, 0}, {});
    NpcShip& b = s.ship({0, 0, 90}, {});
    s.parts[0].tumble_out = s.parts[1].tumble_out = nullptr;  // no tumble draws before the roll
    a.defence.has_shield = 1;
    a.defence.shield[2] = 10.0f;
    a.defence.shield_damage_factor = 512.0f;
    s.parts[1].mass = 15.0f;
    s.parts[1].fragile = 0;
    // H = |v| x 15 / 400 with v chosen so that D = (r/32768 x H x 0.5 + H + 1) / 2 = 8.
    const float h = 15.0f / (r / 32768.0f * 0.5f + 1.0f);
    b.velocity = {0, 0, -h * 400.0f / 15.0f};
    s.resolve();
    ASSERT_FALSE(s.events.empty());
    const HullContactEvent& e = s.events[0];
    EXPECT_EQ(e.id, a.id);
    EXPECT_EQ(e.facing, 2);
    EXPECT_NEAR(e.shield_absorbed, 5.0f, 1e-3f);
    EXPECT_NEAR(e.armour_damage, 3.0f, 1e-3f);
    EXPECT_EQ(a.defence.shield[2], 0.0f);
    EXPECT_NEAR(a.defence.armour[2], 97.0f, 1e-3f);
}

TEST(HullContacts, QdroneIsMarkedButNeverHurt) {
    DosRandMode mode(false);
    Scene s;
    NpcShip& drone = s.ship({0, 0, 0}, {}, 50.0f, 1.0f);
    drone.spawn_name = "QDRONE";
    GameObject& player = s.body({0, 0, 90}, kContactKindShip, 50.0f, false, false);
    auto defence = std::make_unique<ShieldArmourState>();
    defence->armour.fill(100.0f);
    s.parts.back().defence = defence.get();
    s.parts.back().is_player = 1;
    for (int i = 0; i < 10; ++i) {
        player.position = {0, 0, 90};
        player.velocity = {0, 0, -2000};
        drone.position = {};
        drone.velocity = {};
        s.resolve();
    }
    EXPECT_EQ(drone.alive, 1);
    EXPECT_EQ(drone.defence.armour[2], 1.0f);
    EXPECT_EQ(drone.relation.player_hits, 6);
    EXPECT_EQ(drone.relation.marked, 1);
    EXPECT_EQ(drone.last_hit_player, player.id);
}

TEST(HullContacts, ArmourGivingOutDestroysTheShip) {
    DosRandMode mode(false);
    Scene s;
    NpcShip& a = s.ship({0, 0, 0}, {}, 50.0f, 1.0f);
    s.ship({0, 0, 90}, {0, 0, -4000});
    a.id = a.id;
    s.resolve();
    EXPECT_EQ(a.alive, 0);
    EXPECT_EQ(a.destroyed, 1);
    EXPECT_EQ(a.destruction.active, 1);
    EXPECT_GE(s.destroyed, 1);
}

TEST(HullContacts, NoFriendlyCollisionLetsFriendsPass) {
    DosRandMode mode(false);
    Scene s;
    NpcShip& a = s.ship({0, 0, 0}, {0, 0, 500});
    NpcShip& b = s.ship({0, 0, 90}, {0, 0, -500});
    std::uint8_t touched = 0;
    s.parts[0].touched_flag = &touched;
    s.resolve(0.0515f, true);
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(touched, 0);
    EXPECT_FLOAT_EQ(a.velocity.z, 500.0f);
    s.resolve(0.0515f, false);
    EXPECT_FALSE(s.events.empty());
    (void)b;
}

TEST(HullContacts, GridSkipsTheUpLeftDiagonal) {
    struct Case {
        Vector3 a;
        Vector3 b;
        bool tested;
    };
    const Vector3 c{};
    for (const Case& k : {Case{{0, 0, 0}, {10, 10, 0}, true}, Case{{0, 0, 0}, {256, 0, 0}, true},
                          Case{{0, 0, 0}, {256, 256, 0}, true}, Case{{0, 0, 0}, {-256, 256, 0}, false},
                          Case{{0, 0, 0}, {512, 0, 0}, false}, Case{{0, 0, 0}, {0, 0, 9000}, true}}) {
        SCOPED_TRACE(k.b.x);
        EXPECT_EQ(classic_grid_pair_tested(k.a, 50.0f, k.b, 50.0f, c), k.tested);
    }
    EXPECT_TRUE(classic_grid_pair_tested({}, 300.0f, {5000, 0, 0}, 50.0f, c));
    EXPECT_FALSE(classic_grid_pair_tested({70000, 0, 0}, 300.0f, {}, 50.0f, c));
    // Overlapping bodies one cell apart up-left are not tested.
    DosRandMode mode(false);
    Scene s;
    s.ship({-10, 10, 0}, {});
    s.ship({10, -10, 0}, {});
    HullContactBroadPhase grid{1, {Vector3{0, -118, 0}}};
    s.parts[0].object->position = {-1, 1, 0};
    s.parts[1].object->position = {1, -1, 0};
    grid.centres = {Vector3{-127.5f, -127.5f, 0}};
    EXPECT_FALSE(classic_grid_pair_tested({1, -1, 0}, 50.0f, {-1, 1, 0}, 50.0f, grid.centres[0]));
    s.resolve(0.0515f, false, &grid);
    EXPECT_EQ(s.parts[0].object->velocity, Vector3{});
}

TEST(HullContacts, BoxesDecideTheFacings) {
    const std::vector<SubVolume> hull{{2, {-10, -10, 10}, {10, 10, 30}}, {3, {-10, -10, -30}, {10, 10, -10}},
                                      {7, {-30, -5, -5}, {-10, 5, 5}}};
    const Matrix3x3 id;
    const HullContactFacings f = hull_contact_facings({}, id, hull, {0, 0, 50}, id, hull);
    ASSERT_TRUE(f.found);
    EXPECT_EQ(f.a, 2);
    EXPECT_EQ(f.b, 3);
    EXPECT_FALSE(hull_contact_facings({}, id, hull, {0, 0, 70}, id, hull).found);
    const SphereHullContact sphere = sphere_hull_contact({-40, 0, 0}, id, hull, {}, 12.0f);
    EXPECT_TRUE(sphere.met);
    EXPECT_EQ(sphere.facing, 7);
    EXPECT_FALSE(sphere_hull_contact({-50, 0, 0}, id, hull, {}, 12.0f).met);
    // A facing outside 0-3 damages facing 0 and is reported as it is.
    DosRandMode mode(false);
    Scene s;
    NpcShip& a = s.ship({0, 0, 0}, {});
    s.parts[0].sub_volumes = &hull;
    s.body({-40, 0, 0}, 9, 12.0f, false, false, 50.0f);
    s.world.objects.back()->velocity = {300, 0, 0};
    s.resolve();
    ASSERT_FALSE(s.events.empty());
    EXPECT_EQ(s.events[0].facing, 7);
    EXPECT_LT(a.defence.armour[0], 100.0f);
}

TEST(HullContacts, LaterPushWins) {
    DosRandMode mode(false);
    Scene s;
    NpcShip& a = s.ship({0, 0, 0}, {});
    s.ship({0, 0, 60}, {0, 0, -10});
    s.ship({0, 0, -60}, {0, 0, 40});
    s.resolve();
    // The push of the pair with the third ship: v_a + (v_c x 0.5 - v_a) x 1.
    EXPECT_FLOAT_EQ(a.velocity.z, 20.0f);
}

TEST(HullContacts, EdgeTestClipsAcrossTheBox) {
    const Matrix3x3 id;
    const SubVolume thin{0, {-100, -1, -1}, {100, 1, 1}};
    const SubVolume block{0, {-10, -10, -10}, {10, 10, 10}};
    // The thin box's x edges pass through the block though no corner lies inside it.
    EXPECT_TRUE(box_edges_meet_box(thin, id, {}, block, id, {}));
    EXPECT_FALSE(box_edges_meet_box(thin, id, {0, 50, 0}, block, id, {}));
}

// A block turned about its y axis, met by a thin rod along the world x axis through its
// centre. Steeper than 45 degrees, the rod's edges enter and leave the block through its z
// faces, which lie beyond the x planes where the edges cross: only a clip of each end onto
// its own plane keeps the part inside. No edge of the block touches the rod.
TEST(HullContacts, RodsMeetATurnedBoxAtAnAngle) {
    const Matrix3x3 id;
    const SubVolume rod{1, {-100, -1, -1}, {100, 1, 1}};
    const SubVolume block{2, {-10, -10, -10}, {10, 10, 10}};
    const struct {
        float degrees;
        Vector3 rod_at;
        bool meets;
    } kCases[] = {{30.0f, {}, true},          {60.0f, {}, true},           {120.0f, {}, true},
                  {75.0f, {0, 0, 3}, true},   {60.0f, {0, 50, 0}, false},  {60.0f, {0, 0, 40}, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.degrees);
        const float a = c.degrees * 0.017453292f;
        const Matrix3x3 turned =
            frame_of_rows({std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, {std::sin(a), 0, std::cos(a)});
        EXPECT_EQ(box_edges_meet_box(rod, id, c.rod_at, block, turned, {}), c.meets);
        EXPECT_FALSE(box_edges_meet_box(block, turned, {}, rod, id, c.rod_at));
        // The same pair as two hulls of one box each; the turned rod meets the plain block.
        const HullContactFacings f = hull_contact_facings(c.rod_at, id, {rod}, {}, turned, {block});
        EXPECT_EQ(f.found, c.meets);
        if (c.meets) {
            EXPECT_EQ(f.a, 1);
            EXPECT_EQ(f.b, 2);
        }
        const Matrix3x3 back = frame_of_rows({std::cos(a), 0, std::sin(a)}, {0, 1, 0}, {-std::sin(a), 0, std::cos(a)});
        EXPECT_EQ(box_edges_meet_box(rod, back, to_local(turned, c.rod_at), block, id, {}), c.meets);
    }
}

}  // namespace
}  // namespace voidhaul::sim
