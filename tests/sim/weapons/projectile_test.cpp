#include "sim/weapons/projectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace voidhaul::sim {
namespace {

Projectile& spawn(ProjectilePool& pool, float lifetime, std::uint64_t now = 0) {
    Projectile* r = acquire_projectile(pool);
    spawn_projectile_in_frame(*r, {}, Matrix3x3{}, {}, 100.0f, {}, lifetime, -1, nullptr, false, now, nullptr);
    return *r;
}

TEST(ProjectilePool, FullPoolAndTheLowestFreedSlot) {
    auto pool = std::make_unique<ProjectilePool>();
    for (std::size_t i = 0; i < kProjectilePoolSize; ++i) spawn(*pool, 10.0f);
    EXPECT_EQ(acquire_projectile(*pool), nullptr);
    (*pool)[300].lifetime = 0.0f;
    (*pool)[40].lifetime = 0.0f;
    std::vector<ExpiredRound> expired;
    expire_projectiles(*pool, 0, &expired);
    ASSERT_EQ(expired.size(), 2u);
    EXPECT_EQ(expired[0].slot, 40);
    EXPECT_EQ(expired[1].slot, 300);
    EXPECT_EQ(acquire_projectile(*pool), &(*pool)[40]);
}

TEST(ProjectilePool, ExpiryByAge) {
    const struct {
        const char* name;
        float lifetime;
        std::uint64_t now;
        bool freed;
    } kCases[] = {
        {"lifetime 0 at the spawn time", 0.0f, 1000, true},
        {"age reached the lifetime", 1.0f, 1000 + 1'000'000'000ull, true},
        {"age below the lifetime", 1.0f, 1000 + 999'000'000ull, false},
        {"NaN lifetime", std::numeric_limits<float>::quiet_NaN(), 1000, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto pool = std::make_unique<ProjectilePool>();
        Projectile& r = spawn(*pool, c.lifetime, 1000);
        r.net_id = 77;
        r.kind = kRoundMissile;
        std::vector<ExpiredRound> expired;
        expire_projectiles(*pool, c.now, &expired);
        EXPECT_EQ(!r.active, c.freed);
        if (c.freed) {
            ASSERT_EQ(expired.size(), 1u);
            EXPECT_EQ(expired[0], (ExpiredRound{0, 77, kRoundMissile}));
        }
        // Without a list the same rounds end silently.
        r.active = true;
        expire_projectiles(*pool, c.now, nullptr);
        EXPECT_EQ(!r.active, c.freed);
    }
}

TEST(ProjectilePool, SpawnInAFrameAndCurrentPosition) {
    auto pool = std::make_unique<ProjectilePool>();
    ProjectileArt art;
    art.entries.push_back({"bolt", 12, 6, 1, -1, 0.0f, 0.0f});
    // A frame turned so that the nose is +x: rows right (0,0,-1), up (0,1,0), forward (1,0,0).
    const Matrix3x3 frame{{0, 0, -1, 0, 1, 0, 1, 0, 0}};
    Projectile* r = acquire_projectile(*pool);
    r->damage_set = true;
    r->damage = 55.0f;
    const Vector3 local_dir{0.0f, 1.0f, 1.0f};
    spawn_projectile_in_frame(*r, {10, 0, 0}, frame, {0, 0, 2}, 100.0f, {1, 2, 3}, 3.0f, 0, &art, true, 5'000'000'000ull,
                              &local_dir);
    EXPECT_TRUE(r->active);
    EXPECT_EQ(r->launch_position, (Vector3{12, 0, 0}));
    EXPECT_EQ(r->heading, (Vector3{1, 0, 0}));
    EXPECT_EQ(r->velocity, (Vector3{101, 102, 3}));
    EXPECT_EQ(r->size, 12);
    EXPECT_EQ(r->hit_radius, 6);
    EXPECT_TRUE(r->tracking);
    EXPECT_EQ(r->seeker_cone_cos, -2.0f);
    EXPECT_EQ(r->kind, kRoundBolt);
    // Ordnance damage is the launcher's to set.
    EXPECT_TRUE(r->damage_set);
    EXPECT_EQ(r->damage, 55.0f);

    EXPECT_EQ(projectile_current_position(*r, 5'000'000'000ull), r->launch_position);
    EXPECT_EQ(projectile_current_position(*r, 6'000'000'000ull), (Vector3{113, 102, 3}));
    r->kind = kRoundDecoy;
    r->acceleration = 0.0f;
    EXPECT_EQ(projectile_current_position(*r, 6'000'000'000ull), r->position);
}

TEST(ProjectilePool, Queries) {
    auto pool = std::make_unique<ProjectilePool>();
    for (const std::uint32_t owner : {5u, 5u, 6u, 5u}) {
        Projectile& r = spawn(*pool, 10.0f);
        r.kind = kRoundMine;
        r.owner_id = owner;
    }
    (*pool)[3].active = false;
    EXPECT_EQ(live_mines_of(*pool, 5), 2);
    EXPECT_EQ(live_decoys_of(*pool, 5), 0);
    EXPECT_FALSE(any_ship_guided_round(*pool));
    (*pool)[2].launcher_guided = true;
    EXPECT_TRUE(any_ship_guided_round(*pool));

    std::vector<guns::MissileType> ordnance(3);
    ordnance[0].id = 4;
    ordnance[1].id = 2;
    ordnance[2].id = 2;
    WeaponCatalogs catalogs;
    EXPECT_EQ(ordnance_catalog_index_for_id(catalogs, 2), -1);
    catalogs.ordnance = &ordnance;
    EXPECT_EQ(ordnance_catalog_index_for_id(catalogs, 2), 1);
    EXPECT_EQ(ordnance_catalog_index_for_id(catalogs, 9), -1);
    EXPECT_EQ(ordnance_catalog_index_for_id(catalogs, 256 + 4), -1);
}

}  // namespace
}  // namespace voidhaul::sim
