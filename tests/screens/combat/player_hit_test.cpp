#include "screens/combat/player_hit.h"

#include "support/fake_mixer.h"
#include "support/rand_mode.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

struct Sounds {
    voc::Sample deflect{"deflect"};
    voc::Sample hull{"hull"};
    voc::Sample crack{"crack"};
    CombatSfx sfx() const {
        CombatSfx out;
        out.player_deflect_sfx = &deflect;
        out.player_hull_hit_sfx = &hull;
        out.cockpit_crack_sfx = &crack;
        return out;
    }
};

struct Hit {
    sim::ShieldArmourState defence;
    sim::PlayerCockpitDamageState cockpit;
    sim::PlayerHitFlashState flash;
    sim::EquipmentCondition condition;
    std::vector<savegame::CargoEntry> cargo;
    sim::Rng rng{7};

    void present(const CombatSfx& sfx, float damage, float hull_damage, std::int32_t facing, bool with_condition,
                 bool presented = true, std::int32_t slots = 3) {
        present_player_hit(defence, cockpit, slots, flash, sfx, damage, hull_damage, rng,
                           with_condition ? &condition : nullptr, facing, &cargo, presented);
    }
};

sim::EquipmentCondition full_condition() {
    sim::EquipmentCondition c;
    c.maxima.value.fill(1.0f);
    c.generators.push_back({true, 0.0f, 10, {0, 1, 2, 3}, 0.0f});
    c.scanner = {true, 0.0f, 10, {0, 1, 2, 3}};
    c.jump_drive = {true, 0.0f, 10, {0, 1, 2, 3}};
    c.gun_wear.push_back({2, 0.0f, 1000, false});
    return c;
}

TEST(PlayerHit, APresentedHitWithoutDamageOnlyDeflects) {
    test::FakeMixer mixer;
    Sounds sounds;
    Hit hit;
    hit.condition = full_condition();
    const sim::EquipmentCondition before = hit.condition;
    hit.present(sounds.sfx(), 0.0f, 50.0f, 2, true);
    EXPECT_EQ(mixer.played, (std::vector<const voc::Sample*>{&sounds.deflect}));
    EXPECT_EQ(hit.condition, before);
    EXPECT_EQ(hit.flash.level, 0);
    EXPECT_TRUE(hit.cockpit.cracks.empty());
}

TEST(PlayerHit, NoHullDamageWithAConditionStopsBeforeTheFlash) {
    test::FakeMixer mixer;
    Sounds sounds;
    Hit hit;
    hit.condition = full_condition();
    hit.present(sounds.sfx(), 5.0f, 0.0f, 2, true);
    EXPECT_EQ(mixer.played, (std::vector<const voc::Sample*>{&sounds.hull}));
    EXPECT_EQ(hit.flash.level, 0);
}

TEST(PlayerHit, FlashLevelByStrength) {
    const struct {
        float hull_damage;
        std::int32_t level;
    } kCases[] = {{5.0f, 46}, {15.0f, 45}, {60.0f, 40}, {500.0f, 40}};
    Sounds sounds;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hull_damage);
        Hit hit;
        hit.present(sounds.sfx(), 1.0f, c.hull_damage, -1, false, false);
        EXPECT_EQ(hit.flash.level, c.level);
    }
    Hit hit;
    hit.flash = {43, 9};
    hit.present(sounds.sfx(), 1.0f, 5.0f, -1, false);  // weaker than the flash showing
    EXPECT_EQ(hit.flash, (sim::PlayerHitFlashState{43, 9}));
}

TEST(PlayerHit, CracksAskedForByAccumulatedFrontDamage) {
    test::FakeMixer mixer;
    Sounds sounds;
    Hit hit;
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        hit.present(sounds.sfx(), 1.0f, 25.0f, 2, false);
        EXPECT_EQ(hit.cockpit.cracks.size(), std::size_t(std::min(i, 3)));
    }
    EXPECT_EQ(mixer.count(sounds.crack), 3u);
    std::vector<std::int32_t> slots = hit.cockpit.cracks;
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(hit.cockpit.accumulated, 100.0f);
}

TEST(PlayerHit, CargoOnTheRightLosesUnitsButNeverMarkedOrKeptStacks) {
    test::RandModeGuard dos(true);
    sim::detail::set_dos_rand_state(1);
    Sounds sounds;
    Hit hit;
    hit.cargo = {{"", 5, 1000}, {"", '*', 1000}, {"", '1', 1000}, {"", 6, 1000, true}, {"", 7, 1}};
    for (int i = 0; i < 50; ++i) hit.present(sounds.sfx(), 1.0f, 100.0f, 1, false);
    EXPECT_LT(hit.cargo[0].quantity, 1000);
    EXPECT_EQ(hit.cargo[1].quantity, 1000);
    EXPECT_EQ(hit.cargo[2].quantity, 1000);
    EXPECT_EQ(hit.cargo[3].quantity, 1000);
    EXPECT_EQ(hit.cargo.size(), 4u);  // the single unit went, its entry with it
    EXPECT_TRUE(hit.cockpit.cracks.empty());
}

TEST(PlayerHit, ComponentPointsBetweenHalfAndThreeQuartersOfTheStrength) {
    test::RandModeGuard dos(true);
    for (std::uint32_t state : {1u, 99u, 123456u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(state);
        sim::detail::set_dos_rand_state(state);
        sim::Rng rng(1);
        sim::EquipmentComponent c{true, 0.0f, 10, {2}};
        sim::apply_component_hit(c, 2, 100.0f, rng);
        EXPECT_GE(c.damage_percent, 500.0f);
        EXPECT_LE(c.damage_percent, 750.0f);
    }
}

TEST(PlayerHit, AStrongerComponentHitNeverLowersTheDamage) {
    // The stock game reduced R x 100 to 16 bits: R = 500 gave -15536.
    test::RandModeGuard dos(true);
    float previous = 0.0f;
    for (float strength = 1.0f; strength <= 3000.0f; strength += 7.0f) {
        SCOPED_TRACE(strength);
        sim::detail::set_dos_rand_state(4242);
        sim::Rng rng(1);
        sim::EquipmentComponent c{true, 0.0f, 1, {0}};
        sim::apply_component_hit(c, 0, strength, rng);
        EXPECT_GE(c.damage_percent, previous);
        EXPECT_GT(c.damage_percent, 0.0f);
        previous = c.damage_percent;
    }
}

TEST(PlayerHit, ComponentRollsNeedFitPointsStrengthAndFacing) {
    sim::Rng rng(3);
    const struct {
        const char* name;
        sim::EquipmentComponent c;
        std::int32_t facing;
        float strength;
    } kCases[] = {
        {"not fitted", {false, 0.0f, 10, {0}}, 0, 50.0f},
        {"no points", {true, 0.0f, 0, {0}}, 0, 50.0f},
        {"no strength", {true, 0.0f, 10, {0}}, 0, 0.0f},
        {"other facing", {true, 0.0f, 10, {1}}, 0, 50.0f},
    };
    for (auto c : kCases) {
        SCOPED_TRACE(c.name);
        sim::apply_component_hit(c.c, c.facing, c.strength, rng);
        EXPECT_EQ(c.c.damage_percent, 0.0f);
    }
}

TEST(PlayerHit, RearHitRollsDriveMountsAndEquipmentInOrderFromOneState) {
    test::RandModeGuard dos(true);
    Sounds sounds;
    const auto run = [&](std::uint32_t state) {
        sim::detail::set_dos_rand_state(state);
        Hit hit;
        hit.condition = full_condition();
        hit.condition.gun_wear[0].component = 3;
        hit.defence.has_shield = 1;
        hit.defence.shield_hit_points = 1;
        hit.defence.shield_table = {3};
        hit.defence.shield = {5, 5, 5, 5};
        hit.defence.shield_level = 2;
        hit.present(sounds.sfx(), 10.0f, 80.0f, 3, true);
        return hit;
    };
    const Hit a = run(77);
    const Hit b = run(77);
    EXPECT_EQ(a.condition, b.condition);
    EXPECT_GT(a.condition.mobility.damage[0], 0);
    EXPECT_EQ(a.condition.mobility.damage[2], 0);  // a left item
    EXPECT_GT(a.condition.gun_wear[0].wear, 0.0f);
    EXPECT_GT(a.condition.generators[0].damage_percent, 0.0f);
    EXPECT_GT(a.condition.scanner.damage_percent, 0.0f);
    EXPECT_GT(a.condition.jump_drive.damage_percent, 0.0f);
    EXPECT_GE(a.defence.shield_damage_percent, 100.0f);  // 1 point: destroyed
    EXPECT_EQ(a.defence.shield_level, 0);
    EXPECT_EQ(a.defence.shield, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(a.flash.level, 40);
}

}  // namespace
}  // namespace voidhaul::screens
