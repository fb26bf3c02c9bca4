#include "screens/space/debris_effects.h"

#include "screens/combat/weapon_aim.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

sim::DebrisPiece piece(std::uint8_t kind, std::int32_t frame, bool reverse, std::int32_t life) {
    sim::DebrisPiece p;
    p.kind = kind;
    p.frame = frame;
    p.reverse = reverse ? 1 : 0;
    p.life = life;
    p.offset = {1, 2, 3};
    p.velocity = {10, 0, 0};
    return p;
}

TEST(DebrisEffects, SpawnPlacesPiecesAtTheOriginWithFreshSerials) {
    DebrisEffectState state;
    spawn_debris(state, {piece(0, 3, false, 20), piece(4, 0, true, 10)}, {100, 100, 100});
    spawn_debris(state, {piece(1, 0, false, 5)}, {});
    ASSERT_EQ(state.pieces.size(), 3u);
    EXPECT_EQ(state.pieces[0].position, (sim::Vector3{101, 102, 103}));
    EXPECT_EQ(state.pieces[0].serial, 1u);
    EXPECT_EQ(state.pieces[2].serial, 3u);
    EXPECT_TRUE(state.pieces[1].reverse);
    EXPECT_EQ(state.next_serial, 3u);
}

TEST(DebrisEffects, ReversedTrashRunsDownwardsAndWraps) {
    DebrisEffectState state;
    spawn_debris(state, {piece(2, 0, true, 100), piece(4, 14, false, 100)}, {});
    std::vector<std::int32_t> trash;
    std::vector<std::int32_t> body;
    for (int i = 0; i < 3; ++i) {
        advance_debris(state, kDebrisTickSeconds);
        trash.push_back(state.pieces[0].frame);
        body.push_back(state.pieces[1].frame);
    }
    EXPECT_EQ(trash, (std::vector<std::int32_t>{11, 10, 9}));
    EXPECT_EQ(body, (std::vector<std::int32_t>{0, 1, 2}));  // 15 frames: 14 wraps to 0
    EXPECT_FLOAT_EQ(state.pieces[0].position.x, 1.0f + 3 * 10.0f * kDebrisTickSeconds);
}

TEST(DebrisEffects, APieceLivesItsLifePlusOneTickAndALongFrameCannotOverrunIt) {
    DebrisEffectState state;
    spawn_debris(state, {piece(0, 0, false, 10), piece(0, 0, false, 1000)}, {});
    advance_debris(state, 10 * kDebrisTickSeconds + 0.001f);
    ASSERT_EQ(state.pieces.size(), 2u);
    EXPECT_EQ(state.pieces[0].ticks, 10);
    advance_debris(state, 50.0f);
    ASSERT_EQ(state.pieces.size(), 1u);
    EXPECT_EQ(state.pieces[0].serial, 2u);
    const std::int32_t ticks = state.pieces[0].ticks;
    EXPECT_GT(ticks, 960);  // about 50 / 0.0515 after the first 10
    advance_debris(state, -5.0f);  // counts as 0
    EXPECT_EQ(state.pieces[0].ticks, ticks);
}

TEST(SpriteScales, WorldSpriteScale) {
    const struct {
        int size;
        int bias;
        float distance;
        float focal;
        std::int64_t scale;
    } kCases[] = {
        {2, 10, 5.9f, 100.4f, 1536},   // 3200 with the distance not beyond the bias
        {2, 10, 20.7f, 100.4f, 320},   // 3200 / 10
        {2, 10, 20.7f, 100.5f, 323},   // round half away from zero: 101
        {1, 0, 1e30f, 200.0f, 0},      // very far
        {-3, 0, 1.0f, 100.0f, 0},      // clamped below
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(world_sprite_scale_fixed(c.size, c.bias, c.distance, c.focal), c.scale);
    }
    EXPECT_FLOAT_EQ(world_sprite_scaled_width_px(256, 10), 10.0f);
    EXPECT_FLOAT_EQ(world_sprite_scaled_width_px(0, 10), 0.0f);
    EXPECT_FLOAT_EQ(world_sprite_scaled_width_px(128, 0), 0.0f);
}

}  // namespace
}  // namespace voidhaul::screens
