#include "screens/space/ship_explosions.h"

#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "support/combat_sounds.h"
#include "support/fake_mixer.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

constexpr float kTick = kExplosionTickSeconds;

ExplosionEffectState art_state() {
    ExplosionEffectState state;
    state.big = {0, 30, 0, 17};
    state.small = {1, 12, 0, 8};
    state.medium = {2, 20, 0, 10};
    return state;
}

// A ship the simulation has just marked destroyed: two fireball parts, one piece of debris.
sim::NpcShip& dying_ship(sim::World& world, std::uint32_t frames, bool drone = false) {
    auto ship = std::make_unique<sim::NpcShip>();
    sim::DestructionState& d = ship->destruction;
    d.active = 1;
    d.frames_left = frames;
    d.frames_total = frames;
    d.drone = drone ? 1 : 0;
    d.position = {100, 0, 0};
    d.velocity = {10, 0, 0};
    d.explosions = {{{0, 5, 0}, 30, 0}, {{0, -5, 0}, 20, -3}};
    sim::DebrisPiece piece;
    piece.offset = {1, 0, 0};
    piece.life = 20;
    d.debris = {piece};
    return world.add(std::move(ship));
}

TEST(ShipDestructions, EffectsFirstThenTheCountdownEndsWithTheSound) {
    test::FakeMixer mixer;
    const test::CombatSounds sounds;
    sim::World world;
    sim::NpcShip& ship = dying_ship(world, 3);
    ExplosionEffectState explosions = art_state();
    DebrisEffectState debris;

    advance_ship_destructions(world, explosions, debris, sounds.sfx(), kTick, true);
    ASSERT_EQ(explosions.effects.size(), 2u);
    EXPECT_EQ(explosions.effects[0].kind, kExplosionBig);
    EXPECT_EQ(explosions.effects[0].size_px, 30);
    EXPECT_EQ(explosions.effects[1].frame, -3 + 1);  // advanced once in the same frame
    EXPECT_FLOAT_EQ(explosions.effects[0].position.y, 5.0f);
    ASSERT_EQ(debris.pieces.size(), 1u);
    EXPECT_EQ(debris.pieces[0].position, (sim::Vector3{101, 0, 0}));
    EXPECT_EQ(ship.destruction.frames_left, 3u);  // no countdown in the spawning frame
    EXPECT_TRUE(ship.destruction.spawned);

    struct Step {
        float dt;
        std::uint32_t left;
        bool active;
        std::size_t sounds;
    };
    const Step steps[] = {{kTick * 1.5f, 2, true, 0}, {kTick * 0.6f, 1, true, 0}, {kTick, 0, false, 1},
                          {kTick, 0, false, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.left);
        advance_ship_destructions(world, explosions, debris, sounds.sfx(), s.dt, true);
        EXPECT_EQ(ship.destruction.frames_left, s.left);
        EXPECT_EQ(ship.destruction.active != 0, s.active);
        EXPECT_EQ(mixer.count(sounds.big), s.sounds);
    }
    EXPECT_EQ(ship.destruction.frame_timer, 0.0f);
    EXPECT_EQ(explosions.effects.size(), 2u);  // fireballs outlive the countdown
}

TEST(ShipDestructions, ADroneEndsSilentlyAndTheOwnShipOnlyLosesItsFlag) {
    test::FakeMixer mixer;
    const test::CombatSounds sounds;
    sim::World world;
    sim::NpcShip& drone = dying_ship(world, 1, true);
    sim::NpcShip& own = dying_ship(world, 1);
    world.player = &own;
    ExplosionEffectState explosions = art_state();
    DebrisEffectState debris;
    for (int i = 0; i < 3; ++i) advance_ship_destructions(world, explosions, debris, sounds.sfx(), kTick, false);
    EXPECT_FALSE(drone.destruction.active);
    EXPECT_FALSE(own.destruction.active);
    EXPECT_FALSE(own.destruction.spawned);
    EXPECT_EQ(explosions.effects.size(), 2u);  // the drone's only
    EXPECT_TRUE(mixer.played.empty());

    // With the own ship included it is presented like any other.
    own.destruction.active = 1;
    advance_ship_destructions(world, explosions, debris, sounds.sfx(), kTick, true);
    EXPECT_EQ(explosions.effects.size(), 4u);
}

TEST(Explosions, DetonationArtPicksTheFireball) {
    struct Case {
        guns::DetonationArt art;
        std::size_t count;
        std::uint8_t kind;
        std::int32_t size;
    };
    const Case cases[] = {{guns::DetonationArt::medium, 1, kExplosionMedium, 20},
                          {guns::DetonationArt::small, 1, kExplosionSmall, 12},
                          {guns::DetonationArt::none, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.art));
        ExplosionEffectState state = art_state();
        spawn_detonation_effect(state, c.art, {1, 2, 3});
        ASSERT_EQ(state.effects.size(), c.count);
        if (c.count == 0) continue;
        EXPECT_EQ(state.effects[0].kind, c.kind);
        EXPECT_EQ(state.effects[0].size_px, c.size);
        EXPECT_EQ(state.effects[0].velocity, (sim::Vector3{}));
        EXPECT_EQ(state.effects[0].frame, 0);
    }
}

TEST(Explosions, FramesAdvanceByWholeTicksAndExpireAtTheArtsCount) {
    ExplosionEffectState state = art_state();
    state.small.frame_count = 0;  // counts as 1
    spawn_detonation_effect(state, guns::DetonationArt::medium, {});
    spawn_detonation_effect(state, guns::DetonationArt::small, {});
    state.effects[0].velocity = {100, 0, 0};
    advance_explosions(state, -1.0f);  // counts as 0
    EXPECT_EQ(state.effects.size(), 2u);
    EXPECT_EQ(state.effects[0].position.x, 0.0f);
    advance_explosions(state, kTick * 3.5f);
    ASSERT_EQ(state.effects.size(), 1u);  // the small one reached frame 3, past its single frame
    EXPECT_EQ(state.effects[0].frame, 3);
    EXPECT_NEAR(state.effects[0].tick_accumulator, kTick * 0.5f, 1e-5f);
    EXPECT_NEAR(state.effects[0].position.x, 100 * kTick * 3.5f, 1e-3f);
    advance_explosions(state, kTick * 7.0f);
    EXPECT_TRUE(state.effects.empty());  // medium: 10 frames
}

TEST(Explosions, DrawItemsFarthestFirstEqualDistancesInSpawnOrder) {
    ExplosionEffectState state = art_state();
    const auto frame = [](float w) {
        GpuDrawItem item;
        item.width = w;
        item.height = w / 2;
        return item;
    };
    const std::vector<std::vector<GpuDrawItem>> appearances{{frame(64), frame(64)}, {frame(32)}, {}};
    const std::pair<sim::Vector3, std::int32_t> fireballs[] = {
        {{0, 0, 500}, 0}, {{0, 0, 2000}, 0}, {{0, 0, -500}, 0}, {{0, 0, 500}, 1}, {{0, 0, 500}, 5}};
    for (const auto& [p, f] : fireballs) {
        ExplosionEffect e;
        e.kind = kExplosionBig;
        e.position = p;
        e.size_px = 30;
        e.frame = f;
        state.effects.push_back(e);
    }
    sim::GameObject viewer;
    std::vector<GpuDrawItem> out;
    std::vector<float> depths;
    append_explosion_draw_items(out, viewer, {0, 0, 320, 200}, state, appearances, {}, &depths);
    // The one behind the viewer and the one past the art's frames are skipped.
    ASSERT_EQ(out.size(), 3u);
    ASSERT_EQ(depths.size(), 3u);
    EXPECT_FLOAT_EQ(depths[0], 2000.0f);
    EXPECT_FLOAT_EQ(depths[1], 500.0f);
    EXPECT_FLOAT_EQ(depths[2], 500.0f);
    EXPECT_GT(out[1].width, out[0].width);
    EXPECT_FLOAT_EQ(out[1].height, out[1].width / 2);
    EXPECT_FLOAT_EQ(out[1].x + out[1].width / 2, 160.0f);
}

}  // namespace
}  // namespace voidhaul::screens
