#include "screens/flight/screen_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/fitting/hull_profile.h"
#include "game/mod_records/mod_hull.h"
#include "screens/flight/screen_prepare.h"
#include "sim/npc/turning.h"
#include "support/draw_recorder.h"
#include "support/experience_mode.h"
#include "support/flight_scene_cockpit.h"
#include "support/flight_screen_rig.h"
#include "support/space_view_scene.h"

namespace voidhaul::screens {
namespace {

using test::fake_item;
using test::fake_texture;
using test::RecordedDraw;

constexpr std::uintptr_t kHull = 0x9000, kBlack = 0x9100, kPicture = 0x9200, kVariant = 0x9300, kBase = 0x9400;

class FlightScreenDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        gpu_cockpits.clear();
        test::FlightScreenRig& r = *rig;
        r.world.player = &r.world.add(std::make_unique<sim::GameObject>());
        r.flight.ship_radius = 10.0f;
        r.art.cockpit_assets.push_back(test::scene_cockpit());
        gpu_cockpits.push_back(test::fake_gpu_cockpit(*r.art.cockpit_assets[0]));
        gpu_cockpits[0]->itts_crosshair = fake_item(test::scene_tex::kItts, 156, 96, 9, 9);
        r.render_refs.cockpits = &r.art.cockpit_assets;
        r.scene_refs.cockpits = &gpu_cockpits;
        r.scene_refs.world = &r.world;
        r.scene_refs.cover_texture = fake_texture(test::scene_tex::kCover);
        r.art.black_texture = fake_texture(kBlack);
        r.ensure_hull = [](const std::string&, const std::string&) {
            ADD_FAILURE() << "the flight frame's drawing looked up a hull";
            return std::int32_t{-1};
        };
        EncounterHullGpu hull = test::space_view_hull(fake_texture(kHull), 20, 10);
        hull.view_object_size = {20, 10};
        r.ships.hull_set.hulls.push_back(hull.stats);
        r.ships.hull_gpu.push_back(std::move(hull));
    }

    sim::NpcShip& add_ship(sim::Vector3 at) {
        sim::NpcShip& ship = test::add_space_view_ship(rig->world, at, 0);
        rig->flight.target_id = std::int32_t(ship.id);
        return ship;
    }

    std::vector<RecordedDraw> draw() {
        test::DrawRecorder recorder(scene);
        const SceneDrawContext ctx = rig->context();
        draw_flight_screen(ctx, scene);
        EXPECT_FALSE(scene.clip_active);
        return recorder.draws();
    }

    static std::size_t count(const std::vector<RecordedDraw>& draws, std::uintptr_t texture) {
        return std::size_t(std::count_if(draws.begin(), draws.end(),
                                         [&](const RecordedDraw& d) { return d.texture == fake_texture(texture); }));
    }

    test::ExperienceMode mode{2};
    SceneDraw scene;
    std::unique_ptr<test::FlightScreenRig> rig = std::make_unique<test::FlightScreenRig>();
    std::vector<std::optional<CockpitHullGpuAssets>> gpu_cockpits;
};

TEST_F(FlightScreenDrawTest, TheCockpitViewDrawsSpaceThenTheCockpitWithTheFramesCallbacks) {
    rig->flight.comm_channel.state = sim::comms::CommChannel::kShowing;
    add_ship({0, 0, 100});
    const std::vector<RecordedDraw> draws = draw();
    EXPECT_EQ(count(draws, test::scene_tex::kCrosshair), 1u);
    EXPECT_GE(count(draws, kHull), 1u);
    // Space first, the cockpit picture over it.
    const auto hull = std::find_if(draws.begin(), draws.end(), [](const RecordedDraw& d) { return d.texture == fake_texture(kHull); });
    const auto view = std::find_if(draws.begin(), draws.end(),
                                   [](const RecordedDraw& d) { return d.texture == fake_texture(test::scene_tex::kView); });
    ASSERT_NE(view, draws.end());
    EXPECT_LT(hull, view);
    EXPECT_EQ(rig->turret_calls, 1);
    EXPECT_EQ(rig->pointer_calls, 1);
    EXPECT_EQ(rig->scene_refs_calls, 1);
    EXPECT_EQ(rig->ensure_hull_calls, 0);
    EXPECT_EQ(rig->flight.itts_last_ns, rig->now_ns);
}

TEST_F(FlightScreenDrawTest, AnExternalViewShowsTheOwnHullFromTheCameraWithoutACockpit) {
    rig->flight.external_camera.mode = 2;
    rig->flight.external_camera.position = {0, 0, -60};
    rig->own_hull_appearance = 0;
    const std::vector<RecordedDraw> own = draw();
    EXPECT_GE(count(own, kHull), 1u);  // the player's ship, drawn with the prepared appearance
    EXPECT_EQ(count(own, test::scene_tex::kCrosshair), 0u);
    EXPECT_EQ(count(own, test::scene_tex::kView), 0u);
    EXPECT_EQ(rig->pointer_calls, 0);
    EXPECT_EQ(rig->turret_calls, 1);
    EXPECT_EQ(rig->ensure_hull_calls, 0);  // nothing is looked up or uploaded while drawing

    SCOPED_TRACE("no appearance: no own hull sprite");
    rig->own_hull_appearance = -1;
    EXPECT_EQ(count(draw(), kHull), 0u);
}

TEST_F(FlightScreenDrawTest, TheChaseViewDrawsItsHudOnlyWhileTheToggleIsClear) {
    rig->flight.external_camera.mode = 4;
    rig->art.cockpit_assets[0]->twin_chase = true;
    rig->flight.chase_weapons_text = {fake_item(test::scene_tex::kChaseWeapons, 236, 77, 4, 5)};
    rig->flight.chase_target_text = {fake_item(test::scene_tex::kChaseLabel, 0, 0, 4, 5)};
    rig->flight.comm_channel.state = sim::comms::CommChannel::kShowing;
    add_ship({0, 0, 300});

    const std::vector<RecordedDraw> on = draw();
    EXPECT_EQ(count(on, test::scene_tex::kChaseWeapons), 1u);  // the marks are active
    EXPECT_EQ(count(on, test::scene_tex::kChaseLabel), 1u);    // the target projects
    EXPECT_EQ(rig->pointer_calls, 1);
    EXPECT_EQ(rig->flight.itts_last_ns, rig->now_ns);

    SCOPED_TRACE("toggled off: no marks, no pointer, no cockpit layer");
    rig->flight.chase_hud_shown = 1;
    rig->flight.itts_last_ns = 0;
    const std::vector<RecordedDraw> off = draw();
    EXPECT_EQ(count(off, test::scene_tex::kChaseWeapons), 0u);
    EXPECT_EQ(count(off, test::scene_tex::kCrosshair), 0u);
    EXPECT_EQ(rig->pointer_calls, 1);
    EXPECT_EQ(rig->flight.itts_last_ns, 0u);

    SCOPED_TRACE("a cockpit not made for the chase view: no cockpit layer");
    rig->flight.chase_hud_shown = 0;
    rig->art.cockpit_assets[0]->twin_chase = false;
    EXPECT_EQ(count(draw(), test::scene_tex::kChaseWeapons), 0u);
}

TEST_F(FlightScreenDrawTest, AChaseTargetThatIsNoLiveShipGetsNoLabel) {
    rig->flight.external_camera.mode = 4;
    rig->art.cockpit_assets[0]->twin_chase = true;
    rig->flight.chase_target_text = {fake_item(test::scene_tex::kChaseLabel, 0, 0, 4, 5)};
    sim::NpcShip& ship = add_ship({0, 0, 300});
    ship.alive = 0;
    EXPECT_EQ(count(draw(), test::scene_tex::kChaseLabel), 0u);
}

TEST_F(FlightScreenDrawTest, TheLeadMarkStaysRedForItsHoldTime) {
    const struct {
        const char* name;
        float hold;
        std::uint64_t last_ago_ns;  // 0: no update yet
        bool paused;
        bool target;
        float hold_after;
        bool red;
    } cases[] = {
        {"counted down", 0.3f, 100'000'000, false, true, 0.2f, true},
        {"run out", 0.05f, 100'000'000, false, true, 0.0f, false},
        {"paused: nothing elapses", 0.3f, 100'000'000, true, true, 0.3f, true},
        {"first update: nothing elapses", 0.3f, 0, false, true, 0.3f, true},
        {"no target: dropped", 0.3f, 100'000'000, false, false, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig = std::make_unique<test::FlightScreenRig>();
        SetUp();
        if (c.target) add_ship({0, 0, 100});
        rig->flight.itts_red_hold = c.hold;
        rig->flight.itts_last_ns = c.last_ago_ns ? rig->now_ns - c.last_ago_ns : 0;
        rig->flight.paused = c.paused;
        const std::vector<RecordedDraw> draws = draw();
        EXPECT_NEAR(rig->flight.itts_red_hold, c.hold_after, 1e-5f);
        EXPECT_EQ(rig->flight.itts_last_ns, rig->now_ns);
        EXPECT_EQ(count(draws, test::scene_tex::kItts), c.red ? 1u : 0u);
        EXPECT_EQ(count(draws, test::scene_tex::kCrosshair), c.red ? 0u : 1u);
    }
}

TEST_F(FlightScreenDrawTest, TheSequenceEndShowsItsFullScreenPictures) {
    scene.side_margin = 20;
    scene.side_extent = 10;
    scene.canvas_width = 360;
    const struct {
        std::int32_t counter;
        std::size_t pictures;
        std::int64_t shown;  // -1 none
    } cases[] = {{0, 7, -1}, {39, 7, -1}, {40, 7, 0}, {46, 7, 6}, {46, 6, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        rig->art.full_screen_pictures.clear();
        for (std::size_t i = 0; i < c.pictures; ++i) rig->art.full_screen_pictures.push_back(fake_texture(kPicture + i));
        rig->flight.sequence_counter = c.counter;
        const std::vector<RecordedDraw> draws = draw();
        std::vector<RecordedDraw> pictures;
        for (const RecordedDraw& d : draws)
            if (d.texture >= fake_texture(kPicture) && d.texture < fake_texture(kPicture + 16)) pictures.push_back(d);
        if (c.shown < 0) {
            EXPECT_TRUE(pictures.empty());
            continue;
        }
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].texture, fake_texture(kPicture + std::uintptr_t(c.shown)));
        EXPECT_FLOAT_EQ(pictures[0].x, -10.0f);  // the smaller of margin and extension
        EXPECT_FLOAT_EQ(pictures[0].width, 340.0f);
        EXPECT_FLOAT_EQ(pictures[0].height, 200.0f);
        EXPECT_EQ(draws.front().texture, pictures[0].texture);  // before the space view
    }
}

TEST_F(FlightScreenDrawTest, TheViewObjectGaugeDrawsItsBackdropAndTheTargetOnlyWhenItCan) {
    const cockpit::GaugeBox box{20, 30, 59, 59};
    rig->flight.mfd_draw_slots[0].view_object_box = box;
    const struct {
        const char* name;
        bool player;
        bool target;
        std::array<std::int32_t, 2> framing;
        bool target_drawn;
    } cases[] = {
        {"framed", true, true, {20, 10}, true},
        {"target gone", true, false, {20, 10}, false},
        {"no player object", false, true, {20, 10}, false},
        {"art wider than 204 x the box", true, true, {40 * 204 + 1, 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig = std::make_unique<test::FlightScreenRig>();
        SetUp();
        rig->flight.mfd_draw_slots[0].view_object_box = box;
        rig->ships.hull_gpu[0].view_object_size = c.framing;
        if (c.target) add_ship({100, 50, 500});  // off the nose
        if (!c.player) rig->world.player = nullptr;
        const std::vector<RecordedDraw> draws = draw();
        const auto backdrop = std::find_if(draws.begin(), draws.end(),
                                           [](const RecordedDraw& d) { return d.texture == fake_texture(kBlack); });
        ASSERT_NE(backdrop, draws.end());
        EXPECT_FLOAT_EQ(backdrop->x, 20.0f);
        EXPECT_FLOAT_EQ(backdrop->y, 30.0f);
        EXPECT_FLOAT_EQ(backdrop->width, 40.0f);
        EXPECT_FLOAT_EQ(backdrop->height, 30.0f);
        const auto hull = std::find_if(backdrop, draws.end(), [](const RecordedDraw& d) { return d.texture == fake_texture(kHull); });
        EXPECT_EQ(hull != draws.end(), c.target_drawn);
        if (hull == draws.end()) continue;
        // The gauge camera looks straight at the target: it sits in the box's centre.
        EXPECT_NEAR(hull->x + hull->width / 2, 40.0f, 1.0f);
        EXPECT_NEAR(hull->y + hull->height / 2, 45.0f, 1.0f);
    }
}

TEST(FlightScreenDrawSizes, TheChaseBracketStaysWithin4And60) {
    EncounterShipAssets ships;
    EncounterHullGpu hull;
    hull.stats.appearance_summary.size = 10;
    ships.hull_gpu.push_back(hull);
    hull.stats.appearance_summary.size = 50;
    ships.hull_gpu.push_back(hull);
    const struct {
        const char* name;
        int hull;
        float distance;
        std::int32_t size;
    } cases[] = {
        {"in range", 0, 97.0f, 20},     {"above 60", 1, 97.0f, 60},        {"below 4", 0, 1000.0f, 4},
        {"half a unit away", 1, 0.5f, 4}, {"one unit away", 1, 1.0f, 4},   {"no hull", -1, 97.0f, 4},
        {"hull past the list", 2, 97.0f, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::NpcShip ship;
        ship.hull_index = c.hull;
        ship.position = {0, 0, c.distance};
        EXPECT_EQ(chase_bracket_size(ships, ship, {0, 0, 0}), c.size);
    }
}

TEST(FlightScreenDrawSizes, TheGaugeFocalLengthFollowsTheStockFixedPoint) {
    // 30 degrees: cos 221/256, sin 128/256 (the table's quarter-degree steps).
    const auto [c, s] = sim::detail::fixed_cos_sin(120);
    const std::int64_t d = (256 * 40 + ((256 * 30) >> 2) + ((256 * 30) >> 3) - ((256 * 30) >> 5)) / 2;
    const std::int64_t f = (((d * c) & ~std::int64_t{0xFF}) / s) >> 8;
    const GaugeViewFocal box = gauge_view_focal(30 * 256, 40, 30);
    EXPECT_EQ(box.focal, f);
    EXPECT_EQ(box.reciprocal, (std::int64_t{0x7fffffff} / f) >> 8);
    EXPECT_EQ(gauge_view_focal(30 * 256, 30, 40).focal, f);  // the longer side leads

    const GaugeViewFocal one = gauge_view_focal(30 * 256, 1, 1);
    EXPECT_GT(one.focal, 0);
    EXPECT_GT(one.reciprocal, 0);
    const GaugeViewFocal flat = gauge_view_focal(0, 40, 30);  // sine 0
    EXPECT_EQ(flat.focal, 0);
    EXPECT_EQ(flat.reciprocal, 0);
}

TEST(FlightScreenDrawSizes, ACockpitUsesItsOwnTargetBoxArtOnlyWhenItHoldsSome) {
    TargetBoxArtSet set;
    set.base.textures[0] = fake_texture(kBase);
    set.by_cockpit.resize(2);
    set.by_cockpit[1].textures[2] = fake_texture(kVariant);
    EXPECT_EQ(&target_box_art_for_cockpit(set, 1), &set.by_cockpit[1]);
    EXPECT_EQ(&target_box_art_for_cockpit(set, 0), &set.base);  // a variant without art
    EXPECT_EQ(&target_box_art_for_cockpit(set, 2), &set.base);  // past the variants
}

// The own hull's appearance is found and its art uploaded before the scene pass, not while
// the frame draws: the draw only reads what this step left.
class FlightScreenPrepareTest : public FlightScreenDrawTest {
protected:
    std::int32_t prepare() {
        const SceneDrawContext ctx = rig->context();
        return prepare_flight_screen_art(ctx, sources);
    }
    EncounterArtSources sources;
};

TEST_F(FlightScreenPrepareTest, TheCockpitViewNeedsNoOwnHull) {
    rig->session.flown_ship.hull = savegame::HullClass::dozeva;
    EXPECT_EQ(prepare(), -1);
    EXPECT_EQ(rig->ensure_hull_calls, 0);
}

TEST_F(FlightScreenPrepareTest, AStockHullIsFoundByItsClassInAnExternalView) {
    rig->flight.external_camera.mode = 4;
    rig->session.flown_ship.hull = savegame::HullClass::dozeva;
    EncounterHullGpu clunker = test::space_view_hull(fake_texture(kHull + 1), 20, 10);
    clunker.stats.ship_class = "CLUNKER";
    rig->ships.hull_set.hulls.push_back(clunker.stats);
    rig->ships.hull_gpu.push_back(std::move(clunker));
    EXPECT_EQ(prepare(), 1);
    EXPECT_EQ(rig->ensure_hull_calls, 0);

    SCOPED_TRACE("a class the system lacks, and no device to load it: none");
    rig->session.flown_ship.hull = savegame::HullClass::zaziz;
    EXPECT_EQ(prepare(), -1);

    SCOPED_TRACE("no hull: none");
    rig->session.flown_ship.hull = savegame::HullClass::none;
    EXPECT_EQ(prepare(), -1);
}

TEST_F(FlightScreenPrepareTest, AShipsModHullWithItsOwnArtIsEnsuredByTheApplication) {
    game::detail::HullProfileRegistry& registry = game::detail::hull_profile_registry();
    const game::detail::HullProfileRegistry saved = registry;
    game::HullProfile kite = registry.profiles[0];
    kite.stock_slot = game::HullProfile::kModHullSlot;
    kite.key = "testmod/kite";
    auto mod = std::make_shared<game::ModHull>();
    mod->key = "testmod/kite";
    mod->ship_class = "KITE";
    kite.mod_hull = mod;
    registry.profiles.push_back(kite);
    registry.ship_mods_in_effect = true;
    rig->session.flown_ship.hull = kite.hull_class;
    rig->session.flown_ship.mod_hull_key = "testmod/kite";
    rig->flight.external_camera.mode = 2;

    std::vector<std::pair<std::string, std::string>> asked;
    std::int32_t answer = 0;
    rig->ensure_hull = [&](const std::string& ship_class, const std::string& variant) {
        asked.emplace_back(ship_class, variant);
        return answer;
    };
    EXPECT_EQ(prepare(), 0);
    answer = -3;
    EXPECT_EQ(prepare(), -3);  // returned unchanged
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"KITE", "testmod/kite"}));

    SCOPED_TRACE("the drawing reads the prepared index and asks for nothing");
    rig->own_hull_appearance = 0;
    draw();
    EXPECT_EQ(asked.size(), 2u);
    registry = saved;
}

}  // namespace
}  // namespace voidhaul::screens
