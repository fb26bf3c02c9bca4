#include <gtest/gtest.h>

#include "game/npc/hull_data.h"

namespace voidhaul::game {
namespace {

NpcHullStats stock_hull() {
    NpcHullStats h;
    h.ship_class = "TALPIR";
    h.type_key = "PIRTYPE";
    h.gun_mounts = {{1, 1, 0}, {2, 3, 0}, {1, 4, 0}};
    return h;
}

TEST(ShipVariantApply, PowerLevelsAloneGiveNoShield) {
    NpcHullStats h = stock_hull();
    ship_mods::ShipVariant v;
    v.key = "m/s";
    v.shield.power_levels = 3;
    apply_ship_variant(h, v);
    EXPECT_FALSE(h.has_shield);
    EXPECT_EQ(h.shield_levels, 0);
    EXPECT_EQ(h.type_key, "m/s");
    EXPECT_EQ(h.variant, &v);
    // A capacity gives one, at level 0 of 0; then the levels apply.
    NpcHullStats g = stock_hull();
    v.shield.capacity = std::array<float, 4>{10, 20, 30, 40};
    g.shield_damage_percent = 50.0f;
    apply_ship_variant(g, v);
    EXPECT_TRUE(g.has_shield);
    EXPECT_EQ(g.shield_levels, 3);
    EXPECT_FLOAT_EQ(g.shield[3], 20.0f * 3.0f / 3.0f);
}

TEST(ShipVariantApply, GunChangesByHardpoint) {
    NpcHullStats h = stock_hull();
    ship_mods::ShipVariant v;
    v.stock_override = true;
    v.gun_changes = {{3, 7}, {4, 9}, {3, std::nullopt}};
    apply_ship_variant(h, v);
    EXPECT_EQ(h.gun_mounts, (std::vector<savegame::GunMount>{{1, 1, 0}, {9, 4, 0}}));
    EXPECT_EQ(h.type_key, "PIRTYPE");  // an override keeps the stock key
    v.whole_gun_fit = true;
    apply_ship_variant(h, v);
    EXPECT_EQ(h.gun_mounts, (std::vector<savegame::GunMount>{{7, 3, 0}, {9, 4, 0}}));
}

TEST(ShipVariantApply, FramesRoleFlightAndDispensers) {
    NpcHullStats h = stock_hull();
    h.launcher_mounts = {{50, 1, 0}, {60, 255, 0}, {51, 2, 0}};
    ship_mods::ShipVariant v;
    v.key = "m/s";
    v.ship_class = "DEMON";
    v.frame_count = 17;
    v.ai_role = 3;
    v.flight.yaw_dps = 90.0f;
    v.flight.resolved.yaw_dps = 90.0f;
    v.flight.max_speed = 500.0f;
    v.flight.speed_enhancer = true;
    v.flight.resolved.max_speed = 500.0f;
    v.flight.resolved.afterburner_speed = 500.0f;
    v.dispensers = std::vector<std::uint8_t>{61, 62};
    v.radius = 77;
    apply_ship_variant(h, v);
    EXPECT_EQ(h.appearance_summary.frame_count, 17);
    EXPECT_EQ(h.appearance_summary.pitch_step, 45);
    EXPECT_EQ(h.appearance_summary.yaw_step, 45);
    EXPECT_TRUE(h.station);
    EXPECT_TRUE(h.capital);
    EXPECT_NEAR(h.flight.yaw_rate, 1.5707964f, 1e-6f);
    EXPECT_FLOAT_EQ(h.flight.afterburner_speed, 500.0f);
    EXPECT_EQ(h.ship_class, "DEMON");
    EXPECT_FLOAT_EQ(h.radius, 77.0f);
    EXPECT_EQ(h.launcher_mounts,
              (std::vector<savegame::LauncherMount>{{50, 1, 0}, {51, 2, 0}, {61, 255, 0}, {62, 255, 0}}));
}

// Which figures a variant gives, and its enhancers, decide what changes; the values taken are
// the resolved ones (the given value, or the stock one, with the enhancers applied).
TEST(ShipVariantApply, FlightTakesTheResolvedFigures) {
    struct Given {
        bool max_speed = false;
        bool afterburner_speed = false;
        bool accel = false;
        bool decel = false;
        bool speed_enhancer = false;
        bool thrust_enhancer = false;
    };
    struct Want {
        float max_speed;
        float afterburner_speed;
        float accel;
        float decel;
    };
    // The stock hull flies at 300, 600 on the burner, accelerates by 100 and slows by 50.
    const struct {
        const char* name;
        Given given;
        Want want;
    } kCases[] = {
        {"nothing given", {}, {300, 600, 100, 50}},
        {"max_speed alone", {.max_speed = true}, {585.9375f, 600, 100, 50}},
        {"max_speed and afterburner_speed", {.max_speed = true, .afterburner_speed = true}, {585.9375f, 820, 100, 50}},
        {"max_speed and a speed enhancer", {.max_speed = true, .speed_enhancer = true}, {585.9375f, 820, 100, 50}},
        {"a speed enhancer sets both", {.speed_enhancer = true}, {585.9375f, 820, 100, 50}},
        {"afterburner_speed alone", {.afterburner_speed = true}, {300, 820, 100, 50}},
        {"a thrust enhancer sets accel", {.thrust_enhancer = true}, {300, 600, 117.1875f, 50}},
        {"accel and decel", {.accel = true, .decel = true}, {300, 600, 117.1875f, 40}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        NpcHullStats h = stock_hull();
        h.flight.max_speed = 300.0f;
        h.flight.afterburner_speed = 600.0f;
        h.flight.accel = 100.0f;
        h.flight.decel = 50.0f;
        ship_mods::ShipVariant v;
        v.key = "m/s";
        // Given values as written; the resolved figures differ from them.
        if (c.given.max_speed) v.flight.max_speed = 500.0f;
        if (c.given.afterburner_speed) v.flight.afterburner_speed = 700.0f;
        if (c.given.accel) v.flight.accel = 90.0f;
        if (c.given.decel) v.flight.decel = 40.0f;
        v.flight.speed_enhancer = c.given.speed_enhancer;
        v.flight.thrust_enhancer = c.given.thrust_enhancer;
        v.flight.resolved = {585.9375f, 820.0f, 117.1875f, 0.0f, 0.0f, 0.0f, 40.0f, 0.0f};
        apply_ship_variant(h, v);
        EXPECT_FLOAT_EQ(h.flight.max_speed, c.want.max_speed);
        EXPECT_FLOAT_EQ(h.flight.afterburner_speed, c.want.afterburner_speed);
        EXPECT_FLOAT_EQ(h.flight.accel, c.want.accel);
        EXPECT_FLOAT_EQ(h.flight.decel, c.want.decel);
        EXPECT_FLOAT_EQ(h.flight.yaw_rate, 0.0f);  // no turn rate given
    }
}

TEST(ShipVariantApply, RechargeSpreadOverTheGenerators) {
    NpcHullStats h = stock_hull();
    h.has_generators = true;
    h.generators.resize(2);
    h.generators[0].output = 1.0f;
    h.generators[1].output = 3.0f;
    ship_mods::ShipVariant v;
    v.key = "m/s";
    v.energy.recharge = 10.0f;
    apply_ship_variant(h, v);
    EXPECT_FLOAT_EQ(h.generators[0].output, 2.5f);
    EXPECT_FLOAT_EQ(h.generators[1].output, 7.5f);
    EXPECT_FLOAT_EQ(h.energy_recharge, 10.0f);
    NpcHullStats none = stock_hull();
    none.has_generators = true;
    apply_ship_variant(none, v);
    EXPECT_FALSE(none.has_generators);
}

TEST(ShipVariantApply, TurretHardpointsThatMoveDropTheMounts) {
    NpcHullStats h = stock_hull();
    h.gun_hardpoints = {{6, 0, -20, 5, 3, 1, false, 0, 0}};
    h.turret_mounts.resize(1);
    ship_mods::ShipVariant v;
    v.key = "m/s";
    v.gun_hardpoints = h.gun_hardpoints;
    apply_ship_variant(h, v);
    EXPECT_EQ(h.turret_mounts.size(), 1u);  // the same turret points
    v.gun_hardpoints->front().x = 4;
    apply_ship_variant(h, v);
    EXPECT_TRUE(h.turret_mounts.empty());
    EXPECT_EQ(h.gun_hardpoints.front().x, 4);
}

}  // namespace
}  // namespace voidhaul::game
