#include "screens/cockpit/radar_scope.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/fitting/scanner_radar_slots.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "support/draw_recorder.h"

namespace voidhaul::screens {
namespace {

gpu::Texture* fake(std::uintptr_t n) { return reinterpret_cast<gpu::Texture*>(n); }

constexpr std::uintptr_t kDotBase = 0x10000;
constexpr std::uintptr_t kMarkBase = 0x20000;
gpu::Texture* const kScope = fake(0x100);
gpu::Texture* const kScopeNoZero = fake(0x101);
gpu::Texture* const kLock = fake(0x200);
gpu::Texture* const kNavDot = fake(0x300);
gpu::Texture* const kTwinScope = fake(0x400);

gpu::Texture* dot(std::size_t c) { return fake(kDotBase + c); }
gpu::Texture* mark(std::size_t c) { return fake(kMarkBase + c); }

RadarTypeGpuAssets make_art() {
    RadarTypeGpuAssets art;
    for (auto& scope : art.scopes) {
        scope.texture = kScope;
        scope.texture_without_zero = kScopeNoZero;
        scope.width = 40;
        scope.height = 30;
        scope.origin_x = 20;
        scope.origin_y = 15;
        scope.pixel_offset_x = -20;
        scope.pixel_offset_y = -15;
    }
    art.lock_texture = kLock;
    art.lock_width = 12;
    art.lock_height = 5;
    art.lock_pixel_offset_x = -6;
    art.lock_pixel_offset_y = 9;
    for (std::size_t c = 0; c < 256; ++c) {
        art.dots[c] = dot(c);
        art.marks[c] = mark(c);
    }
    return art;
}

// The player at the origin facing +z with a scanner of radar type 0 and range 1000.
class RadarScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = &world.add(std::make_unique<sim::GameObject>());
        world.player = player;
        in.radar_box = cockpit::GaugeBox{140, 160, 180, 190};  // centre (160, 175)
        in.scanner = {0, 1, true};
        in.art = &art;
        for (RadarTypeTable& t : in.tables) {
            t.colours = {10, 11, 12, 13, 14, 15, 16};
            t.r1 = 8;
            t.r2 = 12;
            t.r3 = 15;
            t.alpha = 30;
            t.range = 1000;
        }
        in.nav_dot = kNavDot;
        in.world = &world;
        in.hosted_bases = &hosted;
        game::scanner_radar_detail::in_effect_slot() = nullptr;
        game::scanner_radar_detail::new_in_effect_slot() = nullptr;
        game::scanner_radar_detail::player_key_slot().clear();
    }
    void TearDown() override { game::scanner_radar_detail::in_effect_slot() = nullptr; }

    sim::NpcShip& ship_at(sim::Vector3 p, std::uint8_t tier = 2) {
        auto ship = std::make_unique<sim::NpcShip>();
        ship->position = p;
        ship->relation.tier = tier;
        return world.add(std::move(ship));
    }

    std::vector<test::RecordedDraw> draw(RadarScopeResult* result = nullptr) {
        test::DrawRecorder recorder(scene);
        const RadarScopeResult r = draw_radar_scope(scene, in);
        if (result) *result = r;
        return recorder.draws();
    }

    RadarTypeGpuAssets art = make_art();
    sim::World world;
    sim::GameObject* player = nullptr;
    std::vector<game::HostedBase> hosted;
    RadarScopeInputs in;
    SceneDraw scene;
};

TEST(RadarType, FromScannerTypeAndGrade) {
    struct Case {
        std::int32_t type;
        std::uint8_t grade;
        std::optional<std::size_t> radar_type;
    };
    for (const Case& c : std::vector<Case>{
             {0, 0, std::nullopt}, {3, 1, std::nullopt}, {0, 1, 0}, {2, 3, 8}, {1, 0, 2}, {-1, 4, 0}}) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.grade));
        EXPECT_EQ(radar_type_for_scanner(c.type, c.grade), c.radar_type);
    }
}

TEST_F(RadarScopeTest, ScopeThenLockThenNavDotThenContacts) {
    in.lock_warning = true;
    in.nav_point = sim::Vector3{0, 0, 50};
    ship_at({0, 0, 100});
    const auto draws = draw();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].texture, kScope);
    EXPECT_FLOAT_EQ(draws[0].x, 140.0f);
    EXPECT_FLOAT_EQ(draws[0].y, 160.0f);
    EXPECT_FLOAT_EQ(draws[0].width, 40.0f);
    EXPECT_FLOAT_EQ(draws[0].height, 30.0f);
    EXPECT_EQ(draws[1].texture, kLock);
    EXPECT_FLOAT_EQ(draws[1].x, 154.0f);  // 160 - 20 + (-6) - (-20)
    EXPECT_FLOAT_EQ(draws[1].y, 184.0f);  // 175 - 15 + 9 - (-15)
    EXPECT_FLOAT_EQ(draws[1].width, 12.0f);
    EXPECT_EQ(draws[2].texture, kNavDot);
    EXPECT_FLOAT_EQ(draws[2].x, 159.0f);
    EXPECT_FLOAT_EQ(draws[2].y, 174.0f);
    EXPECT_FLOAT_EQ(draws[2].width, 3.0f);
    EXPECT_EQ(draws[3].texture, dot(10));
    EXPECT_FLOAT_EQ(draws[3].x, 160.0f);
    EXPECT_FLOAT_EQ(draws[3].y, 175.0f);
    EXPECT_FLOAT_EQ(draws[3].width, 1.0f);
}

TEST_F(RadarScopeTest, NoRadarWithoutBoxFittedScannerOrKnownType) {
    struct Case {
        const char* name;
        bool box;
        RadarScanner scanner;
        bool scope_art;
    };
    for (const Case& c : std::vector<Case>{{"no box", false, {0, 1, true}, true},
                                           {"not fitted", true, {0, 1, false}, true},
                                           {"type 0 grade 0", true, {0, 0, true}, true},
                                           {"type 3 grade 1", true, {3, 1, true}, true},
                                           {"no scope picture", true, {0, 1, true}, false}}) {
        SCOPED_TRACE(c.name);
        RadarScopeInputs copy = in;
        if (!c.box) copy.radar_box.reset();
        copy.scanner = c.scanner;
        RadarTypeGpuAssets bare = art;
        if (!c.scope_art) bare.scopes[0].texture = nullptr;
        copy.art = &bare;
        ship_at({0, 0, 10});
        test::DrawRecorder recorder(scene);
        const RadarScopeResult r = draw_radar_scope(scene, copy);
        EXPECT_TRUE(recorder.draws().empty());
        EXPECT_FALSE(r.reached);
    }
}

TEST_F(RadarScopeTest, RangeEdgeEvenWhenCentredOnANearerTurretCamera) {
    sim::GameObject camera;
    camera.position = {0, 0, 990};
    in.turret_camera = &camera;
    ship_at({0, 0, 1000});
    ship_at({0, 0, 1000.5f});
    RadarScopeResult result;
    const auto draws = draw(&result);
    EXPECT_TRUE(result.reached);
    EXPECT_TRUE(result.turret_centred);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].texture, dot(10));
}

TEST_F(RadarScopeTest, ClassesInDrawingOrderWithTheTargetMarked) {
    in.target_id = ship_at({0, 0, 100}, 0).id;
    ship_at({0, 0, 100}).player_owned = 1;
    sim::NpcShip& own_hostile = ship_at({0, 0, 100}, 0);
    own_hostile.player_owned = 1;
    auto body = std::make_unique<sim::NavigableBody>();
    body->position = {0, 0, 200};
    body->base_id = 4;
    world.add(std::move(body));
    auto hosted_body = std::make_unique<sim::NavigableBody>();
    hosted_body->base_id = 7;
    world.add(std::move(hosted_body));
    hosted.push_back(game::HostedBase{.record_index = 7});
    auto pilot = std::make_unique<sim::EjectedPilot>();
    pilot->position = {0, 0, 300};
    const std::uint32_t pilot_id = world.add(std::move(pilot)).id;
    auto dead = std::make_unique<sim::EjectedPilot>();
    dead->alive = 0;
    world.add(std::move(dead));
    const std::vector<sim::Vector3> jumps{{0, 0, 400}, {0, 0, 5000}};
    in.jump_points = jumps;
    std::vector<sim::Projectile> rounds(3);
    rounds[0].active = true;
    rounds[0].kind = sim::kRoundMissile;
    rounds[0].position = {0, 0, 900000};
    rounds[1].active = true;
    rounds[1].kind = sim::kRoundTorpedo;
    rounds[2].kind = sim::kRoundMissile;
    in.projectiles = rounds;

    const auto draws = draw();
    std::vector<gpu::Texture*> textures;
    for (std::size_t i = 1; i < draws.size(); ++i) textures.push_back(draws[i].texture);
    EXPECT_EQ(textures, (std::vector<gpu::Texture*>{mark(11), dot(10), dot(10), dot(12), dot(15), dot(14), dot(13)}));
    EXPECT_FLOAT_EQ(draws[1].x, 159.0f);
    EXPECT_FLOAT_EQ(draws[1].y, 174.0f);
    EXPECT_FLOAT_EQ(draws[1].width, 3.0f);

    // A targeted pilot is marked too; a jump point never is.
    in.target_id = pilot_id;
    const auto again = draw();
    EXPECT_EQ(again[6].texture, mark(14));
}

TEST_F(RadarScopeTest, WithoutAPlayerOnlyTheScopeAndLock) {
    world.player = nullptr;
    in.lock_warning = true;
    in.nav_point = sim::Vector3{0, 0, 50};
    ship_at({0, 0, 10});
    const auto draws = draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture, kScope);
    EXPECT_EQ(draws[1].texture, kLock);
}

TEST_F(RadarScopeTest, OverrideColoursAndSkippedColours) {
    game::ScannerOverrides stock{};
    game::ScannerOverride over;
    over.radar[kRadarHostileShip] = {true, 200};
    over.radar[kRadarNavPoint] = {true, 201};
    over.radar[kRadarOtherShip] = {true, 300};
    stock[0] = over;
    game::scanner_radar_detail::in_effect_slot() = &stock;
    in.nav_point = sim::Vector3{0, 0, 50};
    ship_at({0, 0, 100}, 0);
    ship_at({0, 0, 100});
    in.tables[0].colours[kRadarBody] = 256;
    auto body = std::make_unique<sim::NavigableBody>();
    body->position = {0, 0, 10};
    world.add(std::move(body));
    const auto draws = draw();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[1].texture, mark(201));
    EXPECT_EQ(draws[2].texture, dot(200));
}

TEST_F(RadarScopeTest, TransparentAndTwinScopes) {
    in.transparent = true;
    EXPECT_EQ(draw()[0].texture, kScopeNoZero);

    std::array<std::optional<GpuDrawItem>, kRadarTypeCount> twin_scopes{};
    GpuDrawItem item;
    item.texture = kTwinScope;
    item.x = 130;
    item.y = 150;
    item.width = 50;
    item.height = 110;
    twin_scopes[0] = item;
    in.twin = true;
    in.twin_scopes = &twin_scopes;
    in.hud_opacity = 50;
    in.radar_spread = -20;
    scene.tint = {0.5f, 0.5f, 0.5f, 0.5f};
    scene.x_shift = 3;
    ship_at({0, 0, 10});
    const auto draws = draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture, kTwinScope);
    EXPECT_FLOAT_EQ(draws[0].height, 10.0f);
    EXPECT_FLOAT_EQ(draws[0].tex_rect.top, 44.0f / 110.0f);
    EXPECT_FLOAT_EQ(draws[0].shift, -20.0f);
    EXPECT_FLOAT_EQ(draws[0].tint.r, 1.0f);
    EXPECT_FLOAT_EQ(draws[1].shift, -20.0f);
    EXPECT_FLOAT_EQ(scene.tint.r, 0.5f);
    EXPECT_FLOAT_EQ(scene.x_shift, 3.0f);

    twin_scopes[0].reset();
    EXPECT_EQ(draw().size(), 1u);  // a twin without its scope item draws no stock scope
}

TEST(TurretTicks, Distance) {
    struct Case {
        float v;
        std::optional<std::int32_t> d;
    };
    // Limits -40 .. 40, r 15.
    for (const Case& c : std::vector<Case>{{0, std::nullopt}, {0.5f, std::nullopt}, {40, 0}, {-40, 0}, {50, 0},
                                           {20, 8}, {-20, 8}, {39.9f, 1}, {1, 15}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(turret_tick_distance(c.v, -40, 40, 15), c.d);
    }
}

TEST(TurretTicks, YawThenPitchOnlyWhenCentredOnTheTurret) {
    SceneDraw scene;
    const cockpit::GaugeBox box{140, 160, 180, 190};  // centre (160, 175), r 20
    sim::Turret turret;
    turret.yaw_min = -40;
    turret.yaw_max = 40;
    turret.pitch_min = -10;
    turret.pitch_max = 30;
    turret.yaw = 40;     // at the limit: the centre column
    turret.pitch = 15;   // a = 16 -> d = 20 - 320 / 65 = 16, above the middle: up
    const RadarScopeResult centred{true, true};
    {
        test::DrawRecorder recorder(scene);
        draw_turret_aim_ticks(scene, centred, box, kNavDot, &turret);
        const auto& d = recorder.draws();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_FLOAT_EQ(d[0].x, 160.0f);
        EXPECT_FLOAT_EQ(d[0].y, 174.0f);
        EXPECT_FLOAT_EQ(d[0].width, 1.0f);
        EXPECT_FLOAT_EQ(d[0].height, 3.0f);
        EXPECT_FLOAT_EQ(d[0].tex_rect.left, 1.0f / 3.0f);
        EXPECT_FLOAT_EQ(d[1].x, 159.0f);
        EXPECT_FLOAT_EQ(d[1].y, 159.0f);
        EXPECT_FLOAT_EQ(d[1].width, 3.0f);
        EXPECT_FLOAT_EQ(d[1].tex_rect.top, 1.0f / 3.0f);
    }
    turret.yaw = 0;  // the middle of its range: no yaw tick
    turret.yaw_free = false;
    {
        test::DrawRecorder recorder(scene);
        draw_turret_aim_ticks(scene, centred, box, kNavDot, &turret);
        EXPECT_EQ(recorder.draws().size(), 1u);
    }
    for (const RadarScopeResult& r : {RadarScopeResult{false, false}, RadarScopeResult{true, false}}) {
        test::DrawRecorder recorder(scene);
        draw_turret_aim_ticks(scene, r, box, kNavDot, &turret);
        EXPECT_TRUE(recorder.draws().empty());
    }
    test::DrawRecorder recorder(scene);
    draw_turret_aim_ticks(scene, centred, box, nullptr, &turret);
    draw_turret_aim_ticks(scene, centred, box, kNavDot, nullptr);
    EXPECT_TRUE(recorder.draws().empty());
}

}  // namespace
}  // namespace voidhaul::screens
