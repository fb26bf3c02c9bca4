#include "sim/npc/guns.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/npc/ship.h"
#include "sim/sim_test_support.h"
#include "sim/vector_math.h"

namespace voidhaul::sim {
namespace {

using testing::DosRandMode;

struct Guns {
    std::vector<guns::GunType> list;
    ProjectileArt art;
    WeaponCatalogs catalogs;
    std::unique_ptr<ProjectilePool> pool = std::make_unique<ProjectilePool>();

    explicit Guns(std::vector<guns::GunType> guns) : list(std::move(guns)) {
        art = testing::simple_art(list.size());
        catalogs.guns = &list;
        catalogs.art = &art;
    }
};

guns::GunType charge_gun() {
    guns::GunType g = testing::plain_gun();
    g.charge_gun = true;
    g.charge.full_s = 1.0f;
    g.charge.drain_per_s = 10.0f;
    return g;
}

TEST(NpcGuns, RankByMoraleAndTier) {
    struct Case {
        AiPilotMorale morale;
        std::uint8_t tier;
        AiGunRank want;
    };
    for (const Case& c : {Case{2, 0, {-1, 4, 0, 4}}, Case{2, 3, {-1, 4, 0, 2}}, Case{2, 255, {-1, 4, 0, 0}},
                          Case{0, 1, {-4, 1, -2, 2}}, Case{1, 4, {-2, 2, -1, 2}}, Case{7, 0, {0, 0, 0, 4}}}) {
        SCOPED_TRACE(static_cast<int>(c.morale) * 1000 + c.tier);
        EXPECT_EQ(ai_gun_rank_for(c.morale, c.tier), c.want);
    }
}

TEST(NpcGuns, FirstDelayOnce) {
    guns::GunType g = testing::plain_gun();
    g.ai.present = true;
    g.ai.first_delay_s = 3.0f;
    Guns guns({g});
    const std::vector<savegame::GunMount> mounts{{0, 1, 0}};
    NpcChargeStep step;
    step.mounts = &mounts;
    step.dt = 0.05f;
    // The first delay lengthens a shorter cooldown and never shortens a longer one.
    const struct {
        float cooldown;
        float after;
    } kCases[] = {{0.5f, 3.0f}, {5.0f, 5.0f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.cooldown);
        NpcShip ship;
        ship.ai.gun_states[0].cooldown = c.cooldown;
        advance_npc_gun_charges(ship, guns.catalogs, step);
        EXPECT_FLOAT_EQ(ship.ai.gun_states[0].cooldown, c.after);
        ship.ai.gun_states[0].cooldown = 0.0f;
        advance_npc_gun_charges(ship, guns.catalogs, step);
        EXPECT_FLOAT_EQ(ship.ai.gun_states[0].cooldown, 0.0f);
    }
}

TEST(NpcGuns, ChargeStartsOnlyInsideItsArc) {
    guns::GunType g = charge_gun();
    g.ai.present = true;
    g.ai.start_arc_deg = 30.0f;
    Guns guns({g});
    const std::vector<savegame::GunMount> mounts{{0, 1, 0}};
    for (const float deg : {40.0f, 25.0f}) {
        SCOPED_TRACE(deg);
        NpcShip ship;
        GameObject target;
        const float a = deg * 0.017453292f;
        target.position = {500.0f * std::sin(a), 0.0f, 500.0f * std::cos(a)};
        NpcChargeStep step{&mounts, nullptr, nullptr, true, 500.0f, &target, nullptr, true, 0.1f};
        advance_npc_gun_charges(ship, guns.catalogs, step);
        EXPECT_EQ(ship.ai.gun_charges[0].charging, deg < 30.0f);
        if (deg < 30.0f) {
            // Under way: it goes on though the target drifts out of the arc.
            target.position = {500.0f, 0.0f, 0.0f};
            advance_npc_gun_charges(ship, guns.catalogs, step);
            EXPECT_NEAR(ship.ai.gun_charges[0].charged_s, 0.2f, 1e-6f);
        }
    }
}

TEST(NpcGuns, ChargeDropsOutOfReachUnlessReleasedAlways) {
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always);
        guns::GunType g = charge_gun();
        g.ai.present = true;
        g.ai.release_always = always;
        Guns guns({g});
        const std::vector<savegame::GunMount> mounts{{0, 1, 0}};
        NpcShip ship;
        GameObject target;
        NpcChargeStep step{&mounts, nullptr, nullptr, true, 500.0f, &target, nullptr, true, 0.1f};
        advance_npc_gun_charges(ship, guns.catalogs, step);
        step.target_distance = 5000.0f;  // reach 2000
        advance_npc_gun_charges(ship, guns.catalogs, step);
        EXPECT_EQ(ship.ai.gun_charges[0].charging, always);
    }
}

TEST(NpcGuns, FullChargeHeldTooLongIsDropped) {
    Guns guns({charge_gun()});
    const std::vector<savegame::GunMount> mounts{{0, 1, 0}};
    NpcShip ship;
    ship.energy = ship.energy_capacity = 1000.0f;
    GameObject target;
    NpcChargeStep step{&mounts, nullptr, nullptr, true, 500.0f, &target, nullptr, true, 0.5f};
    for (int i = 0; i < 2; ++i) advance_npc_gun_charges(ship, guns.catalogs, step);
    EXPECT_TRUE(ship.ai.gun_charges[0].full);
    for (int i = 0; i < 5; ++i) advance_npc_gun_charges(ship, guns.catalogs, step);
    EXPECT_FALSE(ship.ai.gun_charges[0].full);
    EXPECT_FLOAT_EQ(ship.energy, 1000.0f - 10.0f * 0.5f * 6.0f);  // the drain is lost
}

TEST(NpcGuns, VolleyFiresTogetherWithOneJitter) {
    DosRandMode mode(false);
    guns::GunType v = testing::plain_gun();
    v.ai.present = true;
    v.ai.volley = true;
    v.ai.refire_jitter_s = 0.4f;
    Guns guns({v, testing::plain_gun()});
    const std::vector<savegame::GunMount> mounts{{0, 1, 0}, {0, 2, 0}, {1, 3, 0}, {0, 4, 0}};
    NpcShip ship;
    ship.id = 5;
    ship.radius = 30.0f;
    GameObject target;
    target.position = {0, 0, 800};
    NpcAimedGunStep step;
    step.mounts = &mounts;
    step.target = &target;
    step.target_known = true;
    step.target_distance = 800.0f;
    step.fire_allowed = true;
    Rng rng(4);
    const Rng fresh = rng;
    const std::vector<GunFireResult> fired = npc_aimed_gun_step(*guns.pool, guns.catalogs, ship, step, rng);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].guns_fired, 3);
    const float c0 = ship.ai.gun_states[0].cooldown;
    EXPECT_GT(c0, 0.5f);
    EXPECT_FLOAT_EQ(ship.ai.gun_states[1].cooldown, c0);
    EXPECT_FLOAT_EQ(ship.ai.gun_states[3].cooldown, c0);
    EXPECT_FLOAT_EQ(ship.ai.gun_states[2].cooldown, 0.0f);
    EXPECT_GE(testing::draws_between(rng, fresh), 1);
}

TEST(NpcGuns, CapitalAndStrikeTargets) {
    guns::GunType v = testing::plain_gun();
    v.ai.present = true;
    v.ai.volley = true;
    v.ai.targets = guns::kAiTargetsCapital;
    Guns guns({v});
    const std::vector<savegame::GunMount> mounts{{0, 1, 0}};
    NpcShip ship;
    NpcShip fighter;
    fighter.position = {0, 0, 500};
    NpcAimedGunStep step{&mounts, nullptr, nullptr, &fighter, true, 500.0f, nullptr, true, 0, {}};
    Rng rng(1);
    EXPECT_TRUE(npc_aimed_gun_step(*guns.pool, guns.catalogs, ship, step, rng).empty());
    fighter.capital = 1;
    EXPECT_EQ(npc_aimed_gun_step(*guns.pool, guns.catalogs, ship, step, rng).size(), 1u);
    // Strike: the capital target in reach, else a live strike target in reach.
    GameObject strike;
    strike.position = {0, 0, 1500};
    EXPECT_EQ(strike_gun_target(&fighter, true, 500.0f, &strike, ship, 2000.0f).object, &fighter);
    fighter.capital = 0;
    EXPECT_EQ(strike_gun_target(&fighter, true, 500.0f, &strike, ship, 2000.0f).object, &strike);
    EXPECT_EQ(strike_gun_target(&fighter, true, 500.0f, &strike, ship, 1000.0f).object, nullptr);
    strike.alive = 0;
    EXPECT_EQ(strike_gun_target(&fighter, true, 500.0f, &strike, ship, 2000.0f).object, nullptr);
}

TEST(NpcGuns, LeadPointAndAimFrame) {
    // A crossing target that can be caught: the point is ahead of it.
    const Vector3 lead = gun_lead_point({}, {}, {0, 0, 1000}, {100, 0, 0}, 1000.0f, 5.0f);
    EXPECT_GT(lead.x, 0.0f);
    // Too fast to catch, or caught only after the lifetime: aimed straight at it.
    EXPECT_EQ(gun_lead_point({}, {}, {0, 0, 1000}, {0, 0, 2000}, 1000.0f, 5.0f), (Vector3{0, 0, 1000}));
    EXPECT_EQ(gun_lead_point({}, {}, {0, 0, 1000}, {100, 0, 0}, 1000.0f, 0.5f), (Vector3{0, 0, 1000}));
    // Straight up the ship's up axis: the reference axis is x.
    const Matrix3x3 f = gun_aim_frame({}, Matrix3x3{}, {0, 500, 0});
    EXPECT_NEAR(f.row(2).y, 1.0f, 1e-6f);
    EXPECT_NEAR(length(f.row(0)), 1.0f, 1e-5f);
    EXPECT_NEAR(dot(f.row(0), f.row(2)), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace voidhaul::sim
