#include "sim/npc/maneuver.h"

#include <gtest/gtest.h>

#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "sim/sim_test_support.h"

namespace voidhaul::sim {
namespace {

constexpr float kDt = 0.0515f;

NpcShip pilot() {
    NpcShip s;
    s.id = 3;
    s.radius = 40.0f;
    s.flight.max_speed = 300.0f;
    s.flight.afterburner_speed = 600.0f;
    s.flight.accel = 100.0f;
    s.flight.pitch_rate = 1.0f;
    s.flight.yaw_rate = 1.0f;
    s.flight.roll_rate = 2.0f;
    s.defence.armour.fill(100.0f);
    return s;
}

GameObject target_at(const Vector3& at) {
    GameObject t;
    t.id = 9;
    t.position = at;
    return t;
}

TEST(ManeuverChoice, RowsAndCondition) {
    const maneuver::Row wanted{kCondHostile, kCondImminent, {7, 8, 9}};
    const maneuver::Row last{0, 0, {5, 5, 5}};
    const struct {
        const char* name;
        std::vector<maneuver::Row> rows;
        std::uint32_t condition;
        std::uint8_t opcode;
    } kCases[] = {
        {"one row never matches", {last}, kCondHostile, 0},
        {"hostile and afterburner match", {wanted, last}, kCondHasTarget | kCondHostile | kCondAfterburner, 8},
        {"imminent forbids it", {wanted, last}, kCondImminent | kCondHasTarget | kCondAfterburner, 0},
        {"the last row is never tried", {wanted, last}, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose_maneuver_opcode(c.rows, c.condition, 1), c.opcode);
    }
    EXPECT_EQ(kCondHasTarget | kCondHostile | kCondAfterburner, 0x0088u | 0x2000u);
}

TEST(ManeuverChoice, ConditionWordOfAnEngagedStep) {
    // A row that needs exactly the word of a hostile target with an afterburner fitted.
    maneuver::Tables tables;
    tables.by_morale[0] = {{0x0088 | 0x2000, 0x0001, {6, 6, 6}}, {0, 0, {5, 5, 5}}};
    NpcShip s = pilot();
    GameObject t = target_at({0, 0, 3000});
    Rng rng{1};
    update_engaged_npc(s, t, true, true, 3000.0f, 300.0f, 30.0f, kDt, rng, tables, false);
    EXPECT_EQ(s.ai.opcode, 6);
    EXPECT_EQ(s.ai.maneuver, kManeuverCombatTurn);
    EXPECT_EQ(s.ai.lead_target, 1);  // straight ahead at 3000
    // Imminent: the row no longer matches.
    s.ai.imminent = 1;
    update_engaged_npc(s, t, true, true, 3000.0f, 300.0f, 30.0f, kDt, rng, tables, false);
    EXPECT_EQ(s.ai.opcode, 0);
    // At 5000 the target is not led.
    s.ai.reselect = 1;
    t.position = {0, 0, 5000};
    update_engaged_npc(s, t, true, true, 5000.0f, 300.0f, 30.0f, kDt, rng, tables, false);
    EXPECT_EQ(s.ai.lead_target, 0);
}

TEST(ManeuverChoice, CombatTurnIsNotRestartedAndOpcodeNineWarnsOnce) {
    maneuver::Tables tables;
    tables.by_morale[0] = {{0, 0, {6, 6, 6}}, {0, 0, {0, 0, 0}}};
    NpcShip s = pilot();
    const GameObject t = target_at({0, 0, 3000});
    Rng rng{2};
    update_engaged_npc(s, t, true, true, 3000.0f, 300.0f, 30.0f, kDt, rng, tables, false);
    const float duration = s.ai.duration;
    s.ai.reselect = 1;
    update_engaged_npc(s, t, true, true, 3000.0f, 300.0f, 30.0f, kDt, rng, tables, false);
    EXPECT_FLOAT_EQ(s.ai.duration, duration - kDt);  // the timers ran on

    testing::SimLogCapture log(1);
    tables.by_morale[0][0].opcodes = {9, 9, 9};
    for (int i = 0; i < 2; ++i) {
        s.ai.reselect = 1;
        update_engaged_npc(s, t, true, true, 3000.0f, 300.0f, 30.0f, kDt, rng, tables, false);
        EXPECT_EQ(s.ai.maneuver, kManeuverPursuit);
    }
    std::vector<std::string> warnings;
    for (const auto& line : testing::SimLogCapture::lines())
        if (line.severity == 1) warnings.push_back(line.text);
    ASSERT_EQ(warnings.size(), 1u);  // no other test of this program picks opcode 9
    EXPECT_EQ(warnings[0],
              "ship=3 selected opcode 9, whose own real body is not ported -- falling back to the pursuit run. Further "
              "selections of this opcode are not repeated.");
}

TEST(Maneuvers, KillJinkTimingsAndWander) {
    const testing::DosRandMode twister(false);  // these count the seeded generator's draws
    NpcShip s = pilot();
    const GameObject t = target_at({0, 0, 3000});
    Rng rng{3};
    force_ai_kill_jink(s, rng);
    const maneuver::Tables tables;
    const float pitch = s.ai.jink_pitch;
    const float roll = s.ai.jink_roll;
    int pitched = 0, rolled = 0, steps = 0;
    while (!s.ai.reselect && steps < 100) {
        update_engaged_npc(s, t, true, false, 3000.0f, 300.0f, 30.0f, kDt, rng, tables, false);
        ++steps;
        pitched += s.ai.pitch_cmd == pitch ? 1 : 0;
        rolled += s.ai.roll_cmd == roll ? 1 : 0;
    }
    EXPECT_EQ(pitched, 9);  // below 0.5 s
    EXPECT_EQ(steps, 39);    // 2 s of 0.0515 s steps
    EXPECT_EQ(rolled, 29);

    // A wander point 5000 away: a sign and a magnitude draw for x, y and z.
    NpcShip w = pilot();
    w.position = {10, 20, 30};
    Rng wander{4};
    const Rng fresh = wander;
    seed_wander_maneuver(w, wander);
    EXPECT_EQ(testing::draws_between(wander, fresh), 6);
    Rng jink = fresh;
    NpcShip jinker = pilot();
    force_ai_kill_jink(jinker, jink);
    EXPECT_EQ(testing::draws_between(jink, fresh), 2);
    EXPECT_NEAR(distance(w.ai.wander_point, w.position), 5000.0f, 0.5f);
    EXPECT_FLOAT_EQ(w.ai.phase, 8.0f);
    // All magnitudes 0 (DOS draws from state 0 give small numbers, so pick the state) put the
    // point along world z.
    {
        testing::DosRandMode dos(true);
        std::uint32_t state = 0;
        for (;; ++state) {
            std::uint32_t probe = state;
            bool zero = true;
            for (int k = 0; k < 6 && zero; ++k) {
                probe = probe * 22695477u + 1u;
                const int r = static_cast<int>((probe >> 16) & 0x7FFF);
                if (k % 2 == 1) zero = ((r * 101) >> 15) == 0;
            }
            if (zero) break;
        }
        detail::set_dos_rand_state(state);
        NpcShip z = pilot();
        seed_wander_maneuver(z, wander);
        EXPECT_EQ(z.ai.wander_point, (Vector3{0, 0, 5000}));
    }
    // Unengaged with no tables: Wander.
    NpcShip u = pilot();
    update_unengaged_npc(u, 300.0f, true, kDt, rng, tables);
    EXPECT_EQ(u.ai.maneuver, kManeuverWander);
    EXPECT_GE(u.ai.commanded_speed, 100.0f);
}

TEST(Maneuvers, EmptyTablesFallBackByDistance) {
    const maneuver::Tables tables;
    Rng rng{5};
    for (const float d : {4000.0f, 6000.0f}) {
        NpcShip s = pilot();
        const GameObject t = target_at({0, 0, d});
        update_engaged_npc(s, t, true, true, d, 300.0f, 30.0f, kDt, rng, tables, false);
        EXPECT_EQ(s.ai.opcode, d <= 5000.0f ? 4 : 3);
    }
}

}  // namespace
}  // namespace voidhaul::sim
