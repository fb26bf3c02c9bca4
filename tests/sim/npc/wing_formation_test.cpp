#include "sim/npc/wing_formation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {
namespace {

NpcShip wingman(const Vector3& at) {
    NpcShip s;
    s.position = at;
    s.radius = 50.0f;
    s.flight.accel = 100.0f;
    s.flight.afterburner_speed = 500.0f;
    s.flight.pitch_rate = 1.0f;
    s.flight.yaw_rate = 1.0f;
    s.flight.roll_rate = 1.0f;
    return s;
}

TEST(WingFormation, SlotOffsets) {
    const struct {
        std::uint64_t slot;
        Vector3 offset;
    } kCases[] = {{0, {-300, 0, -400}}, {1, {300, 0, -400}}, {2, {-600, 0, -800}}, {3, {600, 0, -800}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.slot);
        const Vector3 o = wing_formation_slot_offset(c.slot, 100.0f, 50.0f);
        EXPECT_NEAR(o.x, c.offset.x, 1e-3f);
        EXPECT_EQ(o.y, 0.0f);
        EXPECT_NEAR(o.z, c.offset.z, 1e-3f);
    }
    GameObject owner;
    owner.position = {10, 0, 0};
    EXPECT_EQ(wing_formation_slot_point(owner, {-300, 0, -400}), (Vector3{-290, 0, -400}));
}

TEST(WingFormation, CommandOnTheSlotAndSeparation) {
    GameObject owner;
    owner.velocity = {0, 0, 200};
    NpcShip s = wingman({-300, 0, -400});
    s.velocity = {0, 0, 200};
    const WingFormationCommand on_slot = wing_formation_command(s, s.position, {0, 0, 200}, owner, {}, 300.0f, 0.05f);
    EXPECT_FLOAT_EQ(on_slot.speed, 200.0f);
    EXPECT_EQ(on_slot.pitch, 0.0f);
    EXPECT_EQ(on_slot.yaw, 0.0f);
    // Below 25 a second it points along the owner's nose.
    owner.orientation = frame_of_rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    const WingFormationCommand slow = wing_formation_command(s, s.position, {0, 0, 10}, owner, {}, 300.0f, 0.05f);
    EXPECT_GT(slow.yaw, 0.0f);
    // Two wingmen too close are pushed apart at twice the overlap: a gap of 0 pushes at 300.
    owner.orientation = Matrix3x3{};
    const std::vector<WingFormationNeighbour> mate{{{-200, 0, -400}, {0, 0, 200}, 50.0f}};
    const WingFormationCommand pushed = wing_formation_command(s, s.position, {0, 0, 200}, owner, mate, 300.0f, 0.05f);
    const float desired = std::sqrt(300.0f * 300.0f + 200.0f * 200.0f);
    EXPECT_NEAR(pushed.speed, desired * (200.0f / desired) / 0.7f, 0.01f);  // slowed while it turns
    EXPECT_LT(pushed.yaw, 0.0f);  // away from the mate on its right
    // A course behind the ship: no speed while it turns.
    const WingFormationCommand behind = wing_formation_command(s, {-300, 0, -5000}, {}, owner, {}, 300.0f, 0.05f);
    EXPECT_EQ(behind.speed, 0.0f);
}

TEST(WingFormation, LeavePointsAndTheFormationStep) {
    GameObject ship;
    ship.position = {0, 0, 0.5f};
    GameObject base;
    EXPECT_EQ(wing_leave_point(ship, base), (Vector3{0, 0, 20000}));
    ship.position = {0, 300, 0};
    EXPECT_EQ(wing_leave_point(ship, base), (Vector3{0, 20000, 0}));

    World world;
    GameObject owner;
    owner.position = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        auto w = std::make_unique<NpcShip>(wingman({0, 0, -1000.0f * static_cast<float>(i + 1)}));
        w->player_owned = 1;
        w->follows_owner = 1;
        w->stance = 1;
        w->owner_player = 7;
        world.add(std::move(w));
    }
    NpcShip& third = *world.find_npc(3);
    fly_wing_formation(world, third, owner, 100.0f, 300.0f, 0.05f);
    EXPECT_EQ(third.formation_slot_index, 2);
    EXPECT_EQ(third.formation_slot_point, (Vector3{-600, 0, -800}));
    EXPECT_EQ(third.ai.reselect, 1);
    world.find_npc(1)->leaving = 1;  // no longer a mate
    fly_wing_formation(world, third, owner, 100.0f, 300.0f, 0.05f);
    EXPECT_EQ(third.formation_slot_index, 1);
}

}  // namespace
}  // namespace voidhaul::sim
