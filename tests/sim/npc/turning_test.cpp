#include "sim/npc/turning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "sim/npc/ship.h"
#include "support/alloc/allocation_counter.h"
#include "sim/vector_math.h"

namespace voidhaul::sim {
namespace {

constexpr float kDegToRad = 0.017453292f;

NpcShip turner(float rate_dps) {
    NpcShip s;
    s.flight.pitch_rate = rate_dps * kDegToRad;
    s.flight.yaw_rate = rate_dps * kDegToRad;
    s.flight.roll_rate = rate_dps * kDegToRad;
    return s;
}

float yaw_of(const NpcShip& s) { return std::atan2(s.orientation.row(2).x, s.orientation.row(2).z) * 57.29578f; }

TEST(FixedCosTable, ValuesPairsAndAngles) {
    const auto& c = detail::fixed_cos_table();
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[240], 127);
    EXPECT_EQ(c[360], 0);
    EXPECT_EQ(c[1], 255);
    EXPECT_EQ(detail::fixed_cos_sin(0), std::make_pair(256, 0));
    EXPECT_EQ(detail::fixed_cos_sin(360), std::make_pair(0, 256));
    EXPECT_EQ(detail::fixed_cos_sin(720), std::make_pair(-256, 0));
    EXPECT_EQ(detail::fixed_cos_sin(1080), std::make_pair(0, -256));
    EXPECT_EQ(detail::fixed_cos_sin(-1), detail::fixed_cos_sin(1439));
    EXPECT_EQ(detail::fixed_cos_sin(1), std::make_pair(255, static_cast<std::int32_t>(c[359])));
    EXPECT_NEAR(detail::fixed_table_angle(1), 0.22469f, 1e-5f);
    EXPECT_NEAR(detail::fixed_table_angle(2), 0.44937f, 1e-5f);
    EXPECT_NEAR(detail::fixed_table_angle(-2), -0.44937f, 1e-5f);
    // Built once even when first asked from several threads.
    const std::array<std::int16_t, 361>* seen[4] = {};
    std::thread threads[4];
    for (int i = 0; i < 4; ++i) threads[i] = std::thread([&seen, i] { seen[i] = &detail::fixed_cos_table(); });
    for (std::thread& t : threads) t.join();
    for (const auto* p : seen) EXPECT_EQ(p, &c);
}

TEST(NpcTurning, WholeStepsAndCarry) {
    // 10 degrees a second: two quarter-degree steps a stock frame.
    NpcShip full = turner(10.0f);
    full.ai.yaw_cmd = 256.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(apply_npc_deflections(full, 0.0515f), std::make_pair(1, 0));
        EXPECT_EQ(full.yaw_carry, 0.0f);
    }
    EXPECT_NEAR(yaw_of(full), 3 * detail::fixed_table_angle(2), 1e-3f);

    NpcShip half = turner(10.0f);
    half.ai.yaw_cmd = 256.0f;
    apply_npc_deflections(half, 0.02575f);
    EXPECT_EQ(half.orientation, Matrix3x3{});  // nothing yet
    EXPECT_NEAR(half.yaw_carry, 0.22468f, 1e-5f);
    EXPECT_LT(half.yaw_carry, detail::fixed_table_angle(1));
    apply_npc_deflections(half, 0.02575f);
    EXPECT_EQ(half.yaw_carry, 0.0f);
    EXPECT_NEAR(yaw_of(half), detail::fixed_table_angle(2), 1e-4f);
}

TEST(NpcTurning, SuppressionReversalAndDamage) {
    NpcShip slow = turner(4.2f);  // below 0.21875 degree a stock frame
    slow.ai.yaw_cmd = 256.0f;
    slow.yaw_carry = 0.1f;
    EXPECT_EQ(apply_npc_deflections(slow, 0.0515f), std::make_pair(1, 1));
    EXPECT_EQ(slow.yaw_carry, 0.0f);
    EXPECT_EQ(slow.orientation, Matrix3x3{});

    NpcShip reversing = turner(10.0f);
    reversing.ai.yaw_cmd = -256.0f;
    reversing.yaw_carry = 0.2f;  // left over from turning the other way
    apply_npc_deflections(reversing, 0.02575f);
    EXPECT_NEAR(reversing.yaw_carry, -0.22468f, 1e-5f);

    NpcShip idle = turner(10.0f);
    idle.pitch_carry = 0.1f;
    EXPECT_EQ(apply_npc_deflections(idle, 0.0515f), std::make_pair(0, 0));
    EXPECT_EQ(idle.pitch_carry, 0.0f);

    // Control damage 100 in the governing member stops that direction only.
    for (const float cmd : {256.0f, -256.0f}) {
        SCOPED_TRACE(cmd);
        NpcShip hurt = turner(10.0f);
        hurt.damage_model = 1;
        hurt.equipment.mobility.damage[3] = 100;  // yaw, second member: deflection 0 or more
        hurt.ai.yaw_cmd = cmd;
        apply_npc_deflections(hurt, 0.0515f);
        EXPECT_EQ(hurt.orientation == Matrix3x3{}, cmd > 0.0f);
    }
}

TEST(NpcTurning, AllocatesNothing) {
    NpcShip s = turner(30.0f);
    s.ai.pitch_cmd = 100.0f;
    s.ai.yaw_cmd = -256.0f;
    s.ai.roll_cmd = 200.0f;
    apply_npc_deflections(s, 0.0515f);  // the table is built before counting
    const long before = test::allocations();
    for (int i = 0; i < 100; ++i) apply_npc_deflections(s, 0.03f);
    EXPECT_EQ(test::allocations(), before);
}

TEST(NpcTurning, LongStepsReturnAndTheAxisTurnsAgain) {
    NpcShip s = turner(90.0f);
    s.ai.pitch_cmd = 256.0f;
    EXPECT_EQ(apply_npc_deflections(s, 60.0f), std::make_pair(1, 0));
    EXPECT_EQ(s.orientation, Matrix3x3{});  // half a turn or more: nothing
    EXPECT_EQ(s.pitch_carry, 0.0f);         // and no remainder left to stall the axis
    apply_npc_deflections(s, 0.0515f);
    EXPECT_NE(s.orientation, Matrix3x3{});
    EXPECT_GT(s.orientation.row(2).y, 0.0f);  // positive pitch raises the nose
    EXPECT_NEAR(length(s.orientation.row(2)), 1.0f, 1e-5f);
    EXPECT_NEAR(dot(s.orientation.row(1), s.orientation.row(2)), 0.0f, 1e-5f);
    const Vector3 handed = cross(s.orientation.row(0), s.orientation.row(1));
    EXPECT_NEAR(dot(handed, s.orientation.row(2)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace voidhaul::sim
