#include "screens/space/pod_destruction.h"

#include "screens/space/cargo_canisters.h"
#include "support/combat_sounds.h"
#include "support/fake_mixer.h"
#include "support/rand_mode.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

sim::EjectedPilot pod(std::uint8_t code, std::uint16_t units, std::vector<sim::CanisterRecord> contents = {}) {
    sim::EjectedPilot p;
    p.code = code;
    p.units = units;
    p.contents = std::move(contents);
    p.position = {10, 20, 30};
    p.velocity = {4, 0, 0};
    return p;
}

struct Outcome {
    std::size_t trash = 0;
    std::size_t body1 = 0;
    std::size_t body2 = 0;
};

Outcome count(const DebrisEffectState& debris) {
    Outcome o;
    for (const DebrisEffect& e : debris.pieces) {
        if (e.kind < 4) ++o.trash;
        if (e.kind == 4) ++o.body1;
        if (e.kind == 5) ++o.body2;
    }
    return o;
}

TEST(PodDestruction, FireballSoundAndBodyPartsByCargo) {
    struct Case {
        const char* name;
        sim::EjectedPilot object;
        std::uint8_t fireball;
        bool big_sound;
        std::size_t people;
    };
    const Case cases[] = {
        {"fuel canister", pod(kCargoCodeFuel, 5), kExplosionMedium, true, 0},
        {"grain canister", pod(0, 5), kExplosionSmall, false, 0},
        {"pilot pod", pod(kCargoCodePilot, 1), kExplosionSmall, false, 1},
        {"slave canister", pod(kCargoCodeSlaves, 300, {{kCargoCodeSlaves, 300, 0}}), kExplosionSmall, false, 255},
        {"slaves by the first record", pod(kCargoCodeSlaves, 9, {{kCargoCodeSlaves, 4, 0}, {1, 5, 0}}),
         kExplosionSmall, false, 4},
        {"slaves without records", pod(kCargoCodeSlaves, 7), kExplosionSmall, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeMixer mixer;
        const test::CombatSounds sounds;
        ExplosionEffectState explosions;
        explosions.small.reference_size_px = 12;
        explosions.medium.reference_size_px = 20;
        DebrisEffectState debris;
        sim::Rng rng(3);
        present_pod_destruction(c.object, explosions, debris, sounds.sfx(), rng);
        ASSERT_EQ(explosions.effects.size(), 1u);
        EXPECT_EQ(explosions.effects[0].kind, c.fireball);
        EXPECT_EQ(explosions.effects[0].size_px, c.fireball == kExplosionMedium ? 20 : 12);
        EXPECT_EQ(explosions.effects[0].position, c.object.position);
        ASSERT_EQ(mixer.played.size(), 1u);
        EXPECT_EQ(mixer.played[0], c.big_sound ? &sounds.big : &sounds.impact);
        const Outcome o = count(debris);
        EXPECT_GE(o.trash, 1u);
        EXPECT_LE(o.trash, 3u);
        EXPECT_EQ(o.body1, c.people);
        EXPECT_EQ(o.body2, c.people);
    }
}

TEST(PodDestruction, APodLeavesOneToThreePiecesOfTrashNearIt) {
    test::RandModeGuard dos(false);
    std::array<int, 4> seen{};
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        ExplosionEffectState explosions;
        DebrisEffectState debris;
        sim::Rng rng(seed);
        present_pod_destruction(pod(0, 1), explosions, debris, {}, rng);
        ASSERT_GE(debris.pieces.size(), 1u);
        ASSERT_LE(debris.pieces.size(), 3u);
        ++seen[debris.pieces.size()];
        for (const DebrisEffect& e : debris.pieces) {
            EXPECT_LE(std::abs(e.position.x - 10.0f), 5.0f + 1e-4f);
            EXPECT_LT(e.kind, 4);
            EXPECT_LT(e.frame, 12);
            EXPECT_GE(e.life_ticks, 10);
            EXPECT_LE(e.life_ticks, 264);
        }
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

TEST(PodDestruction, OneSeedOneOutcome) {
    test::RandModeGuard dos(false);
    const auto run = [] {
        ExplosionEffectState explosions;
        DebrisEffectState debris;
        sim::Rng rng(99);
        present_pod_destruction(pod(kCargoCodePilot, 2), explosions, debris, {}, rng);
        std::vector<float> xs;
        for (const DebrisEffect& e : debris.pieces) xs.push_back(e.velocity.x);
        return xs;
    };
    EXPECT_EQ(run(), run());
}

TEST(PodDrawItems, FrameFollowsTheClockAndSkipsWhatIsNotShown) {
    sim::World world;
    const auto add = [&world](std::int32_t appearance, bool alive) -> sim::EjectedPilot& {
        auto p = std::make_unique<sim::EjectedPilot>();
        p->appearance_index = appearance;
        p->reference_size_px = 16;
        p->position = {0, 0, 300};
        p->spawn_ns = 1'000'000'000;
        p->alive = alive ? 1 : 0;
        return world.add(std::move(p));
    };
    add(0, true);
    add(0, false);
    add(-1, true);
    add(1, true);  // an appearance without frames
    sim::EjectedPilot& skipped = add(0, true);
    std::vector<std::vector<GpuDrawItem>> appearances(2);
    for (int f = 0; f < 4; ++f) {
        GpuDrawItem item;
        item.width = 32;
        item.height = 32;
        item.tex_rect.left = static_cast<float>(f);
        appearances[0].push_back(item);
    }
    const std::vector<std::uint32_t> skip{skipped.id};
    sim::GameObject viewer;
    std::vector<GpuDrawItem> out;
    std::vector<float> depths;
    // 109.85 ms after the spawn: frame 2.
    append_ejected_pilot_draw_items(out, viewer, {0, 0, 320, 200}, world, appearances, 1'109'850'000, {}, &depths,
                                    &skip);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].tex_rect.left, 2.0f);
    ASSERT_EQ(depths.size(), 1u);
    EXPECT_FLOAT_EQ(depths[0], 300.0f);
}

}  // namespace
}  // namespace voidhaul::screens
