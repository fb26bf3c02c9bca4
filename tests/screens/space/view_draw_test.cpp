#include "screens/space/view_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "input/graphics_settings.h"
#include "input/mesh_settings.h"
#include "screens/space/ship_explosions.h"
#include "support/draw_recorder.h"
#include "support/space_view_scene.h"

namespace voidhaul::screens {
namespace {

int texture_tag[8];
gpu::Texture* fake_texture(int i) { return reinterpret_cast<gpu::Texture*>(&texture_tag[i]); }

constexpr int kShipTexture = 0;
constexpr int kJumpTexture = 1;
constexpr int kDustTexture = 2;
constexpr int kRockTexture = 3;
constexpr int kRoundTexture = 4;
constexpr int kBeamTexture = 5;
constexpr int kStarTexture = 6;

// The flat lines a draw sends to the line renderer, in canvas units, beside the recorder's
// quads. Made after the recorder, gone before it.
class LineCapture {
public:
    struct Line {
        gpu::Texture* texture = nullptr;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    explicit LineCapture(const SceneDraw& scene) : scene_(scene) {
        previous_ = set_scene_draw_backend(SceneDrawBackend{});
        SceneDrawBackend mine = previous_;
        mine.line = &LineCapture::line;
        mine.poly = &LineCapture::poly;
        set_scene_draw_backend(mine);
        active_ = this;
    }
    ~LineCapture() {
        set_scene_draw_backend(previous_);
        active_ = nullptr;
    }
    const std::vector<Line>& lines() const { return lines_; }
    std::size_t polygons() const { return polygons_; }

private:
    static void line(render::LineRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* texture,
                     gpu::Sampler*, float x0, float y0, float x1, float y1, float, float) {
        const SceneDraw& s = active_->scene_;
        const auto cx = [&s](float x) { return x * float(s.canvas_width) - float(s.side_margin); };
        active_->lines_.push_back({texture, cx(x0), y0 * 200.0f, cx(x1), y1 * 200.0f});
    }
    static void poly(render::LineRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*,
                     const float*) {
        ++active_->polygons_;
    }
    static inline LineCapture* active_ = nullptr;
    const SceneDraw& scene_;
    SceneDrawBackend previous_;
    std::vector<Line> lines_;
    std::size_t polygons_ = 0;
};

std::size_t draws_of(const test::DrawRecorder& recorder, int texture) {
    return static_cast<std::size_t>(std::count_if(recorder.draws().begin(), recorder.draws().end(),
                                                  [&](const test::RecordedDraw& d) { return d.texture == fake_texture(texture); }));
}

// A scene with something of every sprite layer in front of the camera.
struct FullScene : test::SpaceViewScene {
    FullScene() {
        star_field.slots[0] = test::space_picture(fake_texture(kStarTexture), 1, 1);
        star_field.stars.push_back({0, {0, 0, 20000}});
        ships.hull_gpu.push_back(test::space_view_hull(fake_texture(kShipTexture), 64, 32));
        test::add_space_view_ship(world, {0, 0, 1000}, 0);
        for (auto& frames : dust_art) frames.push_back(test::space_picture(fake_texture(kDustTexture), 2, 2));
        dust.particles[0].position = {10, 0, 100};
        dust.particles[0].appearance = 0;
        for (auto& frames : asteroid_art) frames.push_back(test::space_picture(fake_texture(kRockTexture), 16, 16));
        asteroids.rocks[0].active = true;
        asteroids.rocks[0].position = {-20, 0, 300};
        asteroids.rocks[0].spawn_ns = now_ns;
        effect_art.push_back({test::space_picture(fake_texture(kRoundTexture), 8, 8)});
        sim::Projectile& round = fire_state->projectiles[0];
        round.active = true;
        round.art_index = 0;
        round.size = 40;
        round.launch_position = {5, 0, 200};
        round.position = round.launch_position;
        round.spawn_time_ns = now_ns;
        beam_textures.default_texture = fake_texture(kBeamTexture);
    }
};

struct FieldSnapshot {
    std::int32_t spawned;
    std::uint64_t timer;
    std::uint64_t last;
    bool active;
    std::array<bool, kAsteroidSlots> rocks;
    bool operator==(const FieldSnapshot&) const = default;
};

FieldSnapshot snapshot(const AsteroidFieldState& f) {
    FieldSnapshot s{f.spawned, f.spawn_timer_ns, f.last_update_ns, f.field_active, {}};
    for (std::size_t i = 0; i < kAsteroidSlots; ++i) s.rocks[i] = f.rocks[i].active;
    return s;
}

TEST(SpaceViewDraw, AHullWithoutCockpitArtDrawsNothingAndLeavesTheAsteroidFieldAlone) {
    struct Case {
        const char* name;
        bool cockpit_art;
    };
    for (const Case& c : {Case{"cockpit art", true}, Case{"no cockpit art", false}}) {
        SCOPED_TRACE(c.name);
        FullScene s;
        s.asteroids.control = true;
        s.asteroids.control_on = true;
        s.asteroids.control_cap = 7;
        s.asteroids.last_update_ns = s.now_ns - 100'000'000;
        if (!c.cockpit_art) s.cockpits[0].reset();
        const FieldSnapshot before = snapshot(s.asteroids);
        const DustFieldState dust_before = s.dust;
        test::DrawRecorder recorder(s.draw);
        LineCapture lines(s.draw);
        s.run();
        EXPECT_EQ(recorder.draws().empty(), !c.cockpit_art);
        EXPECT_EQ(snapshot(s.asteroids) == before, !c.cockpit_art);
        EXPECT_EQ(s.dust.last_ns == dust_before.last_ns, !c.cockpit_art);
    }
}

TEST(SpaceViewDraw, AnIndexPastTheCockpitListDrawsNothing) {
    FullScene s;
    s.cockpit_index = 3;
    test::DrawRecorder recorder(s.draw);
    s.run();
    EXPECT_TRUE(recorder.draws().empty());
}

TEST(SpaceViewDraw, ACameraOverrideDrawsWithoutCockpitArt) {
    FullScene s;
    s.cockpits.clear();
    sim::GameObject camera;
    s.camera_override = &camera;
    test::DrawRecorder recorder(s.draw);
    s.run();
    EXPECT_EQ(draws_of(recorder, kShipTexture), 1u);
}

TEST(SpaceViewDraw, PictureInPictureDrawsNoDustNorRocksButRoundsShipsAndBeams) {
    struct Case {
        const char* name;
        bool explicit_projection;
    };
    for (const Case& c : {Case{"cockpit view", false}, Case{"picture in picture", true}}) {
        SCOPED_TRACE(c.name);
        FullScene s;
        const ViewProjection pip{120.0f, 43240, 0.0f, 0};
        if (c.explicit_projection) s.explicit_projection = &pip;
        HitscanBeamSlot& beam = s.fire_state->hitscan_beams[0];
        beam = {true, {10, 0, 50}, {0, 0, 1}, 100.0f, 0};
        const FieldSnapshot before = snapshot(s.asteroids);
        test::DrawRecorder recorder(s.draw);
        LineCapture lines(s.draw);
        s.run();
        EXPECT_EQ(draws_of(recorder, kDustTexture), c.explicit_projection ? 0u : 1u);
        EXPECT_EQ(draws_of(recorder, kRockTexture), c.explicit_projection ? 0u : 1u);
        EXPECT_EQ(snapshot(s.asteroids) == before, c.explicit_projection);
        EXPECT_EQ(draws_of(recorder, kRoundTexture), 1u);
        EXPECT_EQ(draws_of(recorder, kShipTexture), 1u);
        EXPECT_EQ(lines.lines().size(), 1u);
    }
}

TEST(SpaceViewDraw, EqualSortKeysKeepTheShipBeforeTheJumpMarker) {
    struct Case {
        const char* name;
        float ship_z;
        std::vector<int> order;
    };
    for (const Case& c : {Case{"equal keys", 500, {kShipTexture, kJumpTexture}},
                          Case{"ship farther", 600, {kShipTexture, kJumpTexture}},
                          Case{"ship nearer", 400, {kJumpTexture, kShipTexture}}}) {
        SCOPED_TRACE(c.name);
        test::SpaceViewScene s;
        s.systems.resize(1);
        s.system_index = 0;
        s.bodies.jump_points.push_back({0, 0, 500});
        s.jump_markers.frames.push_back(test::space_picture(fake_texture(kJumpTexture), 32, 32));
        s.jump_markers.reference_size_px = 10;
        s.ships.hull_gpu.push_back(test::space_view_hull(fake_texture(kShipTexture), 64, 32));
        test::add_space_view_ship(s.world, {0, 0, c.ship_z}, 0);
        test::DrawRecorder recorder(s.draw);
        s.run();
        std::vector<int> order;
        for (const test::RecordedDraw& d : recorder.draws())
            for (int t : {kShipTexture, kJumpTexture})
                if (d.texture == fake_texture(t)) order.push_back(t);
        EXPECT_EQ(order, c.order);
    }
}

TEST(SpaceViewDraw, ABackgroundListTakesTheJumpMarkersOutOfTheSort) {
    test::SpaceViewScene s;
    s.systems.resize(1);
    s.system_index = 0;
    s.bodies.jump_points.push_back({0, 0, 500});
    s.jump_markers.frames.push_back(test::space_picture(fake_texture(kJumpTexture), 32, 32));
    s.jump_markers.reference_size_px = 10;
    std::vector<GpuDrawItem> background;
    s.background_out = &background;
    test::DrawRecorder recorder(s.draw);
    s.run();
    EXPECT_EQ(draws_of(recorder, kJumpTexture), 0u);
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ(background[0].texture, fake_texture(kJumpTexture));
}

TEST(SpaceViewDraw, HitscanBeamsAreCutAtDepthTen) {
    struct Case {
        const char* name;
        sim::Vector3 origin;
        float length;
        bool drawn;
        float start_x;  // canvas x of the drawn start
    };
    // 20 units right of the camera: at depth d the point projects to 160 + 194 * 20 / d.
    for (const Case& c : {Case{"crossing depth 10", {20, 0, -5}, 100.0f, true, 160.0f + 194.0f * 2.0f},
                          Case{"wholly nearer", {20, 0, -5}, 14.0f, false, 0.0f},
                          Case{"wholly beyond", {20, 0, 20}, 100.0f, true, 160.0f + 194.0f}}) {
        SCOPED_TRACE(c.name);
        test::SpaceViewScene s;
        s.beam_textures.default_texture = fake_texture(kBeamTexture);
        s.fire_state->hitscan_beams[3] = {true, c.origin, {0, 0, 1}, c.length, 0};
        test::DrawRecorder recorder(s.draw);
        LineCapture lines(s.draw);
        s.run();
        ASSERT_EQ(lines.lines().size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_NEAR(lines.lines()[0].x0, c.start_x, 0.01f);
        EXPECT_NEAR(lines.lines()[0].y0, 100.0f, 0.01f);
        EXPECT_EQ(lines.lines()[0].texture, fake_texture(kBeamTexture));
    }
}

TEST(SpaceViewDraw, HitscanBeamsNeedTheBeamTextureAndThePlayer) {
    for (bool player : {true, false}) {
        SCOPED_TRACE(player ? "no texture" : "no player");
        test::SpaceViewScene s;
        sim::GameObject camera;
        s.cockpit_camera = &camera;
        if (player) {
            s.beam_textures.default_texture = nullptr;
        } else {
            s.beam_textures.default_texture = fake_texture(kBeamTexture);
            s.world.player = nullptr;
        }
        s.fire_state->hitscan_beams[0] = {true, {20, 0, 20}, {0, 0, 1}, 100.0f, 0};
        test::DrawRecorder recorder(s.draw);
        LineCapture lines(s.draw);
        s.run();
        EXPECT_TRUE(lines.lines().empty());
    }
}

TEST(SpaceViewDraw, ClippingToDepthMovesOnlyTheNearerEnd) {
    const sim::Vector3 eye{0, 0, 0};
    const sim::Vector3 forward{0, 0, 1};
    const auto cut = clip_segment_to_depth({0, 0, 110}, {10, 0, 0}, eye, forward, 10.0f);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->start, (sim::Vector3{0, 0, 110}));
    EXPECT_FLOAT_EQ(cut->end.z, 10.0f);
    EXPECT_NEAR(cut->end.x, 100.0f / 11.0f, 1e-4f);
    EXPECT_FALSE(clip_segment_to_depth({0, 0, 9}, {0, 0, -50}, eye, forward, 10.0f));
}

TEST(SpaceViewDraw, ClassicDrawsEveryObjectAsASpriteInTheOnePass) {
    const int experience = g_iExperienceMode;
    const int meshes = g_iShipMeshes;
    g_iExperienceMode = 0;
    g_iShipMeshes = 2;
    FullScene s;
    test::DrawRecorder recorder(s.draw);
    s.run();
    EXPECT_FALSE(s.draw.mesh_pass);
    EXPECT_EQ(draws_of(recorder, kShipTexture), 1u);
    EXPECT_EQ(draws_of(recorder, kRockTexture), 1u);
    EXPECT_EQ(draws_of(recorder, kRoundTexture), 1u);
    g_iExperienceMode = experience;
    g_iShipMeshes = meshes;
}

TEST(SpaceViewDraw, DustOffScreenForElevenFramesOrBeyond1400IsPlacedAgain) {
    struct Case {
        const char* name;
        sim::Vector3 position;
        int frames;
        bool moved;
    };
    for (const Case& c : {Case{"behind for ten frames", {0, 0, -50}, 10, false},
                          Case{"behind for eleven frames", {0, 0, -50}, 11, true},
                          Case{"beyond 1400", {0, 0, 1401}, 1, true}}) {
        SCOPED_TRACE(c.name);
        test::SpaceViewScene s;
        for (auto& frames : s.dust_art) frames.push_back(test::space_picture(fake_texture(kDustTexture), 2, 2));
        for (DustParticle& p : s.dust.particles) {
            p.position = {0, 0, 100};
            p.appearance = 0;
        }
        s.dust.particles[5].position = c.position;
        test::DrawRecorder recorder(s.draw);
        for (int i = 0; i < c.frames; ++i) s.run();
        EXPECT_EQ(s.dust.particles[5].position != c.position, c.moved);
    }
}

TEST(SpaceViewDraw, TheLeadPipTakesThePointerInsideButNotOnItsFarEdges) {
    struct Case {
        const char* name;
        std::int32_t x;
        std::int32_t y;
        bool on_pip;
    };
    // A target straight ahead: the pip covers [158, 162) x [98, 102).
    for (const Case& c : {Case{"top left corner", 158, 98, true}, Case{"inside", 161, 101, true},
                          Case{"right edge", 162, 100, false}, Case{"bottom edge", 160, 102, false}}) {
        SCOPED_TRACE(c.name);
        test::SpaceViewScene s;
        s.ships.hull_gpu.push_back(test::space_view_hull(fake_texture(kShipTexture), 64, 32));
        sim::NpcShip& target = test::add_space_view_ship(s.world, {0, 0, 1000}, 0);
        s.target_id = target.id;
        s.itts_on = true;
        s.itts.pips.push_back(test::space_picture(fake_texture(kStarTexture), 4, 4));
        guns::GunType gun;
        gun.velocity = 2000;
        gun.lifetime_s = 5;
        s.gun_types.push_back(gun);
        s.gun_mounts.push_back({0, 1, 0});
        s.gun_groups_on.fill(true);
        const ExternalHud hud{nullptr, true, c.x, c.y};
        s.external_hud = &hud;
        bool on_pip = !c.on_pip;
        s.pointer_on_pip = &on_pip;
        test::DrawRecorder recorder(s.draw);
        s.run();
        ASSERT_EQ(draws_of(recorder, kStarTexture), 1u);
        EXPECT_EQ(on_pip, c.on_pip);
    }
}

TEST(DebrisDraw, PiecesDrawFarthestFirstSkippingHiddenPiecesAndMissingArt) {
    DebrisEffectState state;
    state.art[0] = {0, 40, 0};
    state.art[1] = {5, 40, 0};  // no such art
    const auto piece = [](std::uint8_t kind, float z) {
        DebrisEffect p;
        p.kind = kind;
        p.position = {0, 0, z};
        return p;
    };
    state.pieces = {piece(0, 100), piece(0, 300), piece(1, 200), piece(0, 200)};
    std::vector<std::vector<GpuDrawItem>> art{{test::space_picture(fake_texture(kRoundTexture), 8, 8)}};
    sim::GameObject viewer;
    std::vector<GpuDrawItem> out;
    std::vector<float> depths;
    const std::vector<bool> hidden{false, false, false, true};
    append_debris_draw_items(out, viewer, {160, 100, 160, 100}, state, art, ViewProjection{}, &depths, &hidden);
    EXPECT_EQ(depths, (std::vector<float>{300, 100}));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_LT(out[0].width, out[1].width);
}


TEST(SpaceViewDraw, BoltsAreLinesAfarAndCrossedKitesCloseUp) {
    struct Case {
        const char* name;
        float z;
        sim::Vector3 velocity;
        bool info_present;
        std::size_t lines;
        std::size_t polygons;
        float length_x;  // canvas length of the line along x
    };
    // Near distance 100, base length 50: a bolt at depth 200 flying sideways spans 50 units.
    for (const Case& c : {Case{"far", 200, {100, 0, 0}, true, 1, 0, 194.0f * 50.0f / 200.0f},
                          Case{"close up", 50, {0, 0, 100}, true, 0, 2, 0.0f},
                          Case{"no velocity", 200, {0, 0, 0}, true, 1, 0, 0.0f},
                          Case{"no beam-line info", 200, {100, 0, 0}, false, 0, 0, 0.0f}}) {
        SCOPED_TRACE(c.name);
        test::SpaceViewScene s;
        s.beam_textures.default_texture = fake_texture(kBeamTexture);
        s.beam_info.words = {0, 50, 3};
        s.beam_info.values = {std::bit_cast<std::uint32_t>(128.0f), 100};
        s.beam_info.present = c.info_present;
        s.effect_art.emplace_back();  // a round without frames is a bolt
        sim::Projectile& round = s.fire_state->projectiles[9];
        round.active = true;
        round.art_index = 0;
        round.gun_index = 0;
        round.launch_position = {10, 5, c.z};
        round.velocity = c.velocity;
        round.spawn_time_ns = s.now_ns;
        test::DrawRecorder recorder(s.draw);
        LineCapture lines(s.draw);
        s.run();
        ASSERT_EQ(lines.lines().size(), c.lines);
        EXPECT_EQ(lines.polygons(), c.polygons);
        if (c.lines == 0) continue;
        const LineCapture::Line& line = lines.lines()[0];
        EXPECT_NEAR(line.x0, 160.0f + 194.0f * 10.0f / c.z, 0.01f);
        EXPECT_NEAR(line.x1 - line.x0, c.length_x, 0.01f);
        EXPECT_NEAR(line.y1, line.y0, 0.01f);
    }
}

TEST(SpaceViewDraw, TheCommSpeakerBracketShowsOnlyWhileTheTargetExists) {
    struct Case {
        const char* name;
        bool target_exists;
        bool hud_marks;
        std::size_t marks;
    };
    for (const Case& c : {Case{"target in the world", true, true, 8}, Case{"target gone", false, true, 0},
                          Case{"marks off", true, false, 0}}) {
        SCOPED_TRACE(c.name);
        test::SpaceViewScene s;
        s.ships.hull_gpu.push_back(test::space_view_hull(fake_texture(kShipTexture), 64, 32));
        const std::uint32_t speaker = test::add_space_view_ship(s.world, {0, 0, 1000}, 0).id;
        s.target_id = c.target_exists ? test::add_space_view_ship(s.world, {0, 0, 3000}, 0).id : 77;
        s.comm_speaker_id = speaker;
        s.hud_marks = c.hud_marks;
        s.target_boxes.textures[kBoxSpeaker] = fake_texture(kStarTexture);
        test::DrawRecorder recorder(s.draw);
        s.run();
        EXPECT_EQ(draws_of(recorder, kStarTexture), c.marks);
    }
}

TEST(SpaceViewDraw, TheOverlayPictureStaysInsideTheShownColumns) {
    struct Case {
        const char* name;
        std::int32_t side_extent;
        float x;
        float y;
        float drawn_x;
        float drawn_y;
    };
    // 20 x 10 picture, 40 margin columns on each side.
    for (const Case& c : {Case{"centred", 20, 100, 50, 90, 45}, Case{"left, inset 20", 20, -100, 50, -20, 45},
                          Case{"left, no inset", -1, -100, 50, 0, 45},
                          Case{"right and below, inset 60", 60, 500, 300, 340, 190}}) {
        SCOPED_TRACE(c.name);
        test::SpaceViewScene s;
        s.draw.canvas_width = 400;
        s.draw.side_margin = 40;
        s.draw.side_extent = c.side_extent;
        GpuDrawItem overlay = test::space_picture(fake_texture(kStarTexture), 20, 10);
        overlay.x = c.x;
        overlay.y = c.y;
        s.overlay_item = &overlay;
        test::DrawRecorder recorder(s.draw);
        s.run();
        ASSERT_EQ(recorder.draws().size(), 1u);
        EXPECT_FLOAT_EQ(recorder.draws()[0].x, c.drawn_x);
        EXPECT_FLOAT_EQ(recorder.draws()[0].y, c.drawn_y);
    }
}

TEST(SpaceViewDraw, TractorBeamsReachOnlyLivePods) {
    struct Case {
        const char* name;
        bool pod;
        bool alive;
        std::size_t lines;
    };
    for (const Case& c : {Case{"live pod", true, true, 1}, Case{"dead pod", true, false, 0},
                          Case{"a ship", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        test::SpaceViewScene s;
        std::uint32_t id = 0;
        if (c.pod) {
            auto pod = std::make_unique<sim::EjectedPilot>();
            pod->position = {30, 0, 300};
            pod->alive = c.alive ? 1 : 0;
            id = s.world.add(std::move(pod)).id;
        } else {
            id = test::add_space_view_ship(s.world, {30, 0, 300}, 0).id;
        }
        s.tractor_texture = fake_texture(kBeamTexture);
        s.tractor_beams.push_back({0, id, true});
        s.fire_state->tractor_nose_anchor = {0, -2, 20};
        test::DrawRecorder recorder(s.draw);
        LineCapture lines(s.draw);
        s.run();
        EXPECT_EQ(lines.lines().size(), c.lines);
    }
}
}  // namespace
}  // namespace voidhaul::screens
