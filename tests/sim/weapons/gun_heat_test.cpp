#include "sim/weapons/gun_heat.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "sim/weapons/ordnance_families.h"

namespace voidhaul::sim {
namespace {

TEST(CoolHeat, DelayCrossedMidStep) {
    guns::GunHeat heat;
    heat.cool_per_s = 10.0f;
    heat.cool_delay_s = 0.5f;
    GunMountState m;
    m.heat = 20.0f;
    for (int i = 0; i < 9; ++i) cool_heat(m, heat, 0.05f);  // 0.45 s: still waiting
    EXPECT_EQ(m.heat, 20.0f);
    cool_heat(m, heat, 0.1f);  // crosses 0.5 at half the step
    EXPECT_NEAR(m.heat, 19.5f, 1e-5f);
    EXPECT_EQ(m.since_shot, 0.5f);
    cool_heat(m, heat, 0.1f);
    EXPECT_NEAR(m.heat, 18.5f, 1e-5f);
}

TEST(CoolHeat, BurstDropsToZeroAfterTheDelay) {
    guns::GunHeat heat;
    heat.burst = true;
    heat.cool_delay_s = 0.1f;
    GunMountState m;
    m.heat = 7.0f;
    cool_heat(m, heat, 0.0515f);
    EXPECT_EQ(m.heat, 7.0f);
    cool_heat(m, heat, 0.0515f);
    EXPECT_EQ(m.heat, 0.0f);
}

TEST(CoolHeat, NeverBelowZero) {
    guns::GunHeat heat;
    heat.cool_per_s = 1000.0f;
    GunMountState m;
    m.heat = 1.0f;
    cool_heat(m, heat, 0.0515f);
    EXPECT_EQ(m.heat, 0.0f);
}

struct ChargeRig {
    std::vector<savegame::GunMount> mounts{{0, 1, 0}};
    std::vector<guns::GunType> guns = std::vector<guns::GunType>(1);
    PlayerHardpointLayout layout;
    std::array<GunMountState, 1> states{};
    std::array<ChargeState, 1> charges{};
    std::vector<GunRounds> rounds;

    ChargeRig(bool release_at_max, bool auto_charge) {
        guns::GunType& g = guns[0];
        g.charge_gun = true;
        g.charge.min_s = 0.2f;
        g.charge.full_s = 0.5f;
        g.charge.drain_per_s = 10.0f;
        g.charge.release_at_max = release_at_max;
        g.charge.auto_charge = auto_charge;
    }
    PilotChargeStep step(bool held) {
        PilotChargeStep s;
        s.mounts = &mounts;
        s.guns = &guns;
        s.layout = &layout;
        s.pilot_selection = 0xFF;
        s.seat = -1;
        s.fire_held = held;
        s.firing_allowed = true;
        s.mount_states = states.data();
        s.mount_state_count = states.size();
        s.rounds = &rounds;
        s.charges = charges.data();
        s.charge_count = charges.size();
        return s;
    }
};

TEST(PilotCharges, HoldAgainstRelease) {
    for (const bool release_at_max : {false, true}) {
        SCOPED_TRACE(release_at_max ? "release" : "hold");
        ChargeRig rig(release_at_max, false);
        float pool = 100.0f;
        std::int32_t last = -1;
        for (int i = 0; i < 9; ++i) EXPECT_EQ(advance_pilot_gun_charges(rig.step(true), pool, 0.0515f), -1);
        EXPECT_EQ(advance_pilot_gun_charges(rig.step(true), pool, 0.0515f), 0);  // full in the tenth step
        for (int i = 0; i < 2; ++i) last = advance_pilot_gun_charges(rig.step(true), pool, 0.0515f);
        if (release_at_max) {
            // Fired by itself at the maximum; waits for the firing code, draining nothing more.
            EXPECT_EQ(rig.charges[0].release_level, 1.0f);
            EXPECT_NEAR(pool, 100.0f - 10 * 0.0515f * 10.0f, 1e-3f);
        } else {
            EXPECT_EQ(rig.charges[0].release_level, -1.0f);
            EXPECT_TRUE(rig.charges[0].full);
            EXPECT_NEAR(pool, 100.0f - 12 * 0.0515f * 10.0f, 1e-3f);  // drains while held at full
            EXPECT_EQ(last, -1);  // the maximum was reached in an earlier step
            advance_pilot_gun_charges(rig.step(false), pool, 0.0515f);
            EXPECT_EQ(rig.charges[0].release_level, 1.0f);
        }
    }
}

TEST(PilotCharges, EarlyReleaseFiresNothingOrWaitsForTheMinimum) {
    ChargeRig plain(false, false);
    float pool = 100.0f;
    advance_pilot_gun_charges(plain.step(true), pool, 0.0515f);
    advance_pilot_gun_charges(plain.step(false), pool, 0.0515f);
    EXPECT_EQ(plain.charges[0].release_level, -1.0f);
    EXPECT_FALSE(plain.charges[0].charging);
    EXPECT_LT(pool, 100.0f);  // the drained energy is lost

    ChargeRig autoc(false, true);
    pool = 100.0f;
    advance_pilot_gun_charges(autoc.step(true), pool, 0.0515f);
    int steps = 0;
    while (autoc.charges[0].release_level < 0.0f && steps < 10) {
        advance_pilot_gun_charges(autoc.step(false), pool, 0.0515f);
        ++steps;
    }
    EXPECT_EQ(autoc.charges[0].release_level, 0.0f);
    EXPECT_EQ(steps, 3);  // 0.0515 held, then up to 0.206 by itself
}

TEST(PilotCharges, EmptyPoolResetsAndUnselectedGunsDoNotCharge) {
    ChargeRig rig(false, false);
    float pool = 0.1f;
    advance_pilot_gun_charges(rig.step(true), pool, 0.0515f);
    EXPECT_FALSE(rig.charges[0].charging);
    EXPECT_EQ(pool, 0.1f);
    pool = 100.0f;
    PilotChargeStep s = rig.step(true);
    s.pilot_selection = 0;
    advance_pilot_gun_charges(s, pool, 0.0515f);
    EXPECT_FALSE(rig.charges[0].charging);
    rig.guns[0].rounds_per_load = 5;
    rig.guns[0].rounds_per_shot = 1;
    rig.guns[0].ammo_key = "slug";
    advance_pilot_gun_charges(rig.step(true), pool, 0.0515f);
    EXPECT_TRUE(rig.charges[0].charging);  // no pool entry: the fitted loads count
    PilotChargeStep none = rig.step(true);
    none.rounds = nullptr;
    advance_pilot_gun_charges(none, pool, 0.0515f);
    EXPECT_FALSE(rig.charges[0].charging);
}

TEST(GunSelection, SlotRules) {
    PilotChargeStep s;
    PlayerHardpointLayout layout;
    s.layout = &layout;
    s.pilot_selection = 0b0010;
    s.turret_selection = 0b0110;  // seat 0 second gun, seat 1 first gun
    EXPECT_EQ(gun_slot_selection(s, 2).selected, true);
    EXPECT_EQ(gun_slot_selection(s, 1).selected, false);
    EXPECT_EQ(gun_slot_selection(s, 0).selected, false);
    EXPECT_EQ(gun_slot_selection(s, 7).seat, 0);   // side 2
    EXPECT_TRUE(gun_slot_selection(s, 7).selected);
    EXPECT_FALSE(gun_slot_selection(s, 6).selected);  // side 1 never
    EXPECT_EQ(gun_slot_selection(s, 8).seat, 1);
    EXPECT_TRUE(gun_slot_selection(s, 8).selected);
    EXPECT_FALSE(gun_slot_selection(s, 32).selected);
}

TEST(LauncherMatching, FamiliesDecide) {
    guns::MissileType missile;
    guns::MissileType torpedo;
    torpedo.type_name = "TORPTYPE";
    guns::MissileType mine;
    mine.has_family = true;
    mine.family = guns::kFamilyMine;
    mine.phase_decode.present = true;
    EXPECT_TRUE(launcher_fires(50, missile, nullptr));
    EXPECT_FALSE(launcher_fires(50, torpedo, nullptr));
    EXPECT_TRUE(launcher_fires(51, torpedo, nullptr));
    EXPECT_FALSE(launcher_fires(52, missile, nullptr));
    EXPECT_FALSE(launcher_fires(52, torpedo, nullptr));
    EXPECT_FALSE(launcher_fires(77, missile, nullptr));
    std::vector<guns::LauncherType> catalogue(1);
    catalogue[0].id = 77;
    catalogue[0].family = "mine";
    EXPECT_TRUE(launcher_fires(77, mine, &catalogue));
    EXPECT_FALSE(record_decodes(mine));
    torpedo.phase_decode.present = true;
    EXPECT_TRUE(record_decodes(torpedo));
}

}  // namespace
}  // namespace voidhaul::sim
