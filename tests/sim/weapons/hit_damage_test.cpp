#include "sim/weapons/hit_damage.h"

#include <gtest/gtest.h>

#include "sim/npc/ship.h"
#include "sim/sim_test_support.h"

namespace voidhaul::sim {
namespace {

using testing::draws_between;

ShieldArmourState shielded(float shield, float factor = 256.0f) {
    ShieldArmourState s;
    s.has_shield = 1;
    s.shield.fill(shield);
    s.armour.fill(100.0f);
    s.armour_capacity.fill(100.0f);
    s.shield_damage_factor = factor;
    return s;
}

TEST(HitDamage, ShieldThenArmour) {
    const struct {
        const char* name;
        float shield;
        float factor;
        float damage;
        guns::DamageProfile profile;
        float shield_left;
        float absorbed;
        float to_armour;
    } kCases[] = {
        {"factor 256: one for one", 20.0f, 256.0f, 30.0f, {}, 0.0f, 20.0f, 10.0f},
        {"factor 512: two a unit", 20.0f, 512.0f, 30.0f, {}, 0.0f, 10.0f, 20.0f},
        {"factor 0 counts as one", 50.0f, 0.0f, 30.0f, {}, 20.0f, 30.0f, 0.0f},
        {"bypass 0.25, shields x2, armour x1.5", 100.0f, 256.0f, 40.0f, {2.0f, 1.5f, 0.25f}, 40.0f, 30.0f, 15.0f},
        {"bypass with a shield too weak", 10.0f, 256.0f, 40.0f, {2.0f, 1.0f, 0.25f}, 0.0f, 5.0f, 35.0f},
        {"no shield left", 0.0f, 256.0f, 30.0f, {2.0f, 3.0f, 0.5f}, 0.0f, 0.0f, 90.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShieldArmourState s = shielded(c.shield, c.factor);
        const HitOutcome out = apply_hit_to_defence(s, 2, c.damage, c.profile, false, false);
        EXPECT_FLOAT_EQ(s.shield[2], c.shield_left);
        EXPECT_FLOAT_EQ(out.shield_absorbed, c.absorbed);
        EXPECT_FLOAT_EQ(out.armour_damage, c.to_armour);
        EXPECT_FLOAT_EQ(s.armour[2], 100.0f - c.to_armour);
        EXPECT_EQ(s.shield[0], c.shield);  // other facings untouched
    }
}

TEST(HitDamage, AHitHeldByTheShieldNeverDestroys) {
    ShieldArmourState s = shielded(100.0f);
    s.armour[0] = 0.0f;
    EXPECT_FALSE(apply_hit_to_defence(s, 2, 30.0f, {}, false, false).destroyed);
    s.shield[2] = 0.0f;
    EXPECT_TRUE(apply_hit_to_defence(s, 2, 30.0f, {}, false, false).destroyed);
}

TEST(HitDamage, LethalHitsZeroEveryFacing) {
    ShieldArmourState s = shielded(100.0f);
    s.armour[1] = 70.0f;
    const HitOutcome out = apply_hit_to_defence(s, 1, 1.0f, {}, true, false);
    EXPECT_TRUE(out.destroyed);
    EXPECT_EQ(out.armour_damage, 70.0f);
    EXPECT_EQ(s.armour, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(s.shield[1], 100.0f);
}

TEST(HitDamage, PhaseShield) {
    guns::DamageProfile penetrating;
    penetrating.penetrates_phase = true;
    guns::DamageProfile bypassing = penetrating;
    bypassing.bypasses_phase = true;
    const struct {
        const char* name;
        guns::DamageProfile profile;
        bool keyed;
        float shield;
        bool blocked;
        float to_armour;
    } kCases[] = {
        {"an ordinary hit is stopped whole", {}, false, 50.0f, true, 0.0f},
        {"a keyed round goes through to the shield", {}, true, 50.0f, false, 0.0f},
        {"a penetrating hit", penetrating, false, 50.0f, false, 0.0f},
        {"a bypassing hit goes straight to the armour", bypassing, false, 50.0f, false, 30.0f},
        {"with the facing's shield down, hits land", {}, false, 0.0f, false, 30.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShieldArmourState s = shielded(c.shield);
        s.shield_phase = 1;
        const HitOutcome out = apply_hit_to_defence(s, 2, 30.0f, c.profile, false, c.keyed);
        EXPECT_EQ(out.phase_blocked, c.blocked);
        EXPECT_FLOAT_EQ(out.armour_damage, c.to_armour);
        if (c.blocked) {
            EXPECT_EQ(out.shield_absorbed, 30.0f);
            EXPECT_EQ(s.shield[2], c.shield);
        }
    }
    ShieldArmourState down = shielded(50.0f);
    down.shield_phase = 1;
    down.shield_levels = 3;
    down.shield_level = 0;
    EXPECT_FALSE(phase_shield_up(down));
    down.shield_level = 1;
    EXPECT_TRUE(phase_shield_up(down));
    down.shield_damage_percent = 100.0f;
    EXPECT_FALSE(phase_shield_up(down));
}

TEST(HitDamage, RolledShareAndItsDraw) {
    // These count the twister's draws.
    const testing::DosRandMode twister(false);
    Rng rng(9);
    const Rng fresh = rng;
    Rng copy = rng;
    const float r = static_cast<float>(rand15(copy));
    EXPECT_FLOAT_EQ(roll_hit_damage(100.0f, false, rng), ((r / 32768.0f) * 50.0f + 101.0f) / 2.0f);
    EXPECT_EQ(roll_hit_damage(100.0f, true, rng), 100.0f);
    EXPECT_EQ(draws_between(rng, fresh), 2);
}

TEST(EquipmentHit, DrawsInOrderAndOnlyWhereTheFacingReaches) {
    // These count the twister's draws.
    const testing::DosRandMode twister(false);
    NpcShip ship;
    ship.damage_model = 1;
    ship.equipment.maxima.value.fill(1.0f);
    ship.cargo = {{5, 3, 0}, {42, 3, 0}, {7, 3, 1}, {9, 1, 0}};
    const struct {
        std::int32_t facing;
        int draws;
    } kCases[] = {
        {2, 0},  // the front reaches no drive item
        {0, 2},
        {3, 5},
        {1, 2 + 1 + 2 * 2},  // two drive items, the discarded draw, two stacks of two draws
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.facing);
        NpcShip s = ship;
        Rng rng(4);
        const Rng fresh = rng;
        apply_npc_equipment_hit(s, s.defence, c.facing, 150.0f, rng);
        EXPECT_EQ(draws_between(rng, fresh), c.draws);
    }
}

TEST(EquipmentHit, MobilityWearAndComponents) {
    NpcShip s;
    s.equipment.maxima.value = {1, 1, 0, 1, 1, 1};  // no roll rating
    s.equipment.gun_wear = {{0, 10.0f, 40, false}, {1, 10.0f, 40, false}, {0, 10.0f, 40, true}};
    s.equipment.scanner = {true, 0.0f, 10, {0}};
    s.equipment.generators.push_back({true, 0.0f, 10, {0, 1}, 5.0f});
    s.defence.has_shield = 1;
    s.defence.shield.fill(30.0f);
    s.defence.shield_hit_points = 10;
    s.defence.shield_table = {0};
    Rng rng(11);
    apply_npc_equipment_hit(s, s.defence, 0, 100.0f, rng);
    // Left: yaw left rolls (50 to 75, halved); roll left has no rating.
    EXPECT_GE(s.equipment.mobility.damage[2], 25);
    EXPECT_LE(s.equipment.mobility.damage[2], 37);
    EXPECT_EQ(s.equipment.mobility.damage[4], 0);
    EXPECT_GE(s.equipment.gun_wear[0].wear, 40.0f);
    EXPECT_EQ(s.equipment.gun_wear[1].wear, 10.0f);
    EXPECT_EQ(s.equipment.gun_wear[2].wear, 10.0f);
    EXPECT_GE(s.equipment.generators[0].damage_percent, 500.0f);
    EXPECT_GE(s.equipment.scanner.damage_percent, 500.0f);
    // The shield generator passed 100: every shield is gone.
    EXPECT_GE(s.defence.shield_damage_percent, 100.0f);
    EXPECT_EQ(s.defence.shield, (std::array<float, 4>{0, 0, 0, 0}));
    s.defence.shield.fill(5.0f);
    apply_npc_equipment_hit(s, s.defence, 2, 1.0f, rng);
    EXPECT_EQ(s.defence.shield, (std::array<float, 4>{0, 0, 0, 0}));
}

TEST(EquipmentHit, AStrongHitNeverRepairs) {
    // R x 100 does not fit 16 bits here; the stock game wrapped it below zero.
    NpcShip s;
    s.equipment.generators.push_back({true, 20.0f, 10, {0}, 5.0f});
    Rng rng(2);
    apply_npc_equipment_hit(s, s.defence, 0, 1000.0f, rng);
    EXPECT_EQ(s.equipment.generators[0].damage_percent, 20.0f + 3276.0f);
    EXPECT_EQ(hit_percent_points(500), 32767);
    EXPECT_EQ(hit_percent_points(300), 30000);
    EXPECT_EQ(hit_percent_points(-400), -32768);
}

TEST(EquipmentHit, RightSideHitsLoseCargo) {
    int lost = 0;
    int rolls = 0;
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        NpcShip s;
        s.cargo = {{5, 10, 0}, {42, 10, 0}, {49, 10, 0}, {6, 10, 1}};
        Rng rng(seed);
        apply_npc_equipment_hit(s, s.defence, 1, 150.0f, rng);
        EXPECT_EQ(s.cargo[1].amount, 10);
        EXPECT_EQ(s.cargo[2].amount, 10);
        EXPECT_EQ(s.cargo[3].amount, 10);
        lost += 10 - s.cargo[0].amount;
        ++rolls;
    }
    // Above 100 the first test always passes; the second is a coin.
    EXPECT_GT(lost, rolls * 4 / 10);
    EXPECT_LT(lost, rolls * 6 / 10);
    NpcShip last;
    last.cargo = {{5, 1, 0}, {6, 1, 0}};
    for (std::uint32_t seed = 0; seed < 50 && !last.cargo.empty(); ++seed) {
        Rng rng(seed);
        apply_npc_equipment_hit(last, last.defence, 1, 150.0f, rng);
    }
    EXPECT_TRUE(last.cargo.empty());
}

TEST(MobilityHit, TheItemRuleDrawsForAbsentItems) {
    // These count the twister's draws.
    const testing::DosRandMode twister(false);
    MobilityCondition c;
    MobilityMaxima m;
    Rng rng(1);
    const Rng fresh = rng;
    apply_mobility_hit(c, m, 100, 1.0f, 3, rng);
    EXPECT_EQ(draws_between(rng, fresh), 5);
    EXPECT_EQ(c, MobilityCondition{});
    m.value.fill(1.0f);
    c.damage[6] = 90;
    for (int i = 0; i < 3; ++i) apply_mobility_hit(c, m, 100, 1.0f, 3, rng);
    EXPECT_EQ(c.damage[6], 100);
}

TEST(RoundDamage, ByKindAndSource) {
    std::vector<guns::GunType> guns(2);
    guns[0].damage = -80;
    guns[0].shot.pellets = 40;
    guns[1].damage = 30;
    guns[1].submunitions.present = true;
    guns[1].submunitions.count = 5;
    guns[1].submunitions.has_damage = true;
    guns[1].submunitions.damage = 12;
    std::vector<guns::MissileType> ordnance(1);
    ordnance[0].damage = -400;
    ordnance[0].phase_decode.present = true;
    ordnance[0].phase_decode.has_damage = true;
    ordnance[0].phase_decode.damage = 900;
    WeaponCatalogs catalogs;
    catalogs.guns = &guns;
    catalogs.ordnance = &ordnance;

    Projectile bolt;
    bolt.gun_index = 0;
    bolt.damage_scale = 1.5f;
    EXPECT_EQ(projectile_damage(bolt, catalogs), 120.0f);
    EXPECT_EQ(projectile_shot_pellets(bolt, catalogs), 16);

    Projectile child = bolt;
    child.submunition_source = 1;
    EXPECT_EQ(projectile_damage(child, catalogs), 18.0f);
    EXPECT_EQ(projectile_shot_pellets(child, catalogs), 5);

    Projectile missile;
    missile.ordnance_index = 0;
    EXPECT_EQ(projectile_damage(missile, catalogs), 400.0f);
    missile.keyed_target_id = 3;
    EXPECT_EQ(projectile_damage(missile, catalogs), 900.0f);
    missile.damage_set = true;
    missile.damage = 7.0f;
    EXPECT_EQ(projectile_damage(missile, catalogs), 7.0f);
    EXPECT_EQ(projectile_shot_pellets(missile, catalogs), 1);

    Projectile unknown;
    unknown.gun_index = 9;
    EXPECT_EQ(projectile_damage(unknown, catalogs), 0.0f);
    EXPECT_EQ(projectile_damage_profile(unknown, catalogs), guns::DamageProfile{});
    EXPECT_EQ(projectile_lethal_block(unknown, catalogs), guns::Lethal{});

    // An ordnance round of an unknown type never falls back to its gun's warhead.
    guns[0].warhead.present = true;
    Projectile stray;
    stray.has_warhead = true;
    stray.gun_index = 0;
    stray.ordnance_index = 5;
    EXPECT_EQ(projectile_warhead(stray, catalogs), nullptr);
    stray.ordnance_index = -1;
    EXPECT_EQ(projectile_warhead(stray, catalogs), &guns[0].warhead);
}

}  // namespace
}  // namespace voidhaul::sim
