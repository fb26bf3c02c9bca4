#include "screens/flight/scene_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fitting/scanner_radar_slots.h"
#include "input/graphics_settings.h"
#include "input/hud_settings.h"
#include "screens/hud/layout.h"
#include "screens/hud/pictures.h"
#include "screens/cockpit/transparent.h"
#include "support/draw_recorder.h"
#include "support/flight_scene_cockpit.h"

namespace voidhaul::screens {
namespace {

using test::RecordedDraw;
namespace tex = test::scene_tex;

// The step a draw belongs to, by its texture.
std::string label(const RecordedDraw& d) {
    const auto t = reinterpret_cast<std::uintptr_t>(d.texture);
    struct Range {
        std::uintptr_t first;
        std::uintptr_t count;
        const char* name;
    };
    static const Range ranges[] = {
        {tex::kCover, 1, "cover"},         {tex::kView, 12, "view"},
        {tex::kShieldBackground, 1, "shield_bg"}, {tex::kShieldFrame, 8, "shield_frame"},
        {tex::kDecal, 8, "decal"},         {tex::kEnergy, 3, "energy"},
        {tex::kFuel, 1, "fuel"},           {tex::kEnergySpent, 3, "energy_spent"},
        {tex::kLock, 1, "lock"},           {tex::kCrosshair, 1, "crosshair"},
        {tex::kNavMarker, 1, "nav"},       {tex::kAutopilot, 2, "autopilot"},
        {tex::kItts, 1, "itts"},           {tex::kLit, 16, "lit"},
        {tex::kTwinLock, 2, "twin_lock"},  {tex::kTwinScope, 9, "scope"},
        {tex::kAtlas, 1, "prim"},          {tex::kScope, 1, "scope"},
        {tex::kScopeLock, 1, "scope_lock"}, {tex::kNavDot, 1, "navdot"},
        {tex::kMfd0, 1, "comm"},           {tex::kMfd1, 1, "mfd"},
        {tex::kReadout, 1, "readout"},     {tex::kShipName, 1, "ship_name"},
        {tex::kChaseWeapons, 1, "chase_weapons"}, {tex::kChaseLabel, 1, "chase_label"},
        {tex::kPlaque, 3, "plaque"},       {tex::kCaption, 1, "caption"},
        {tex::kNotice, 1, "notice"},       {tex::kDot, 256, "contact"},
        {tex::kMark, 256, "contact"},
    };
    for (const Range& r : ranges)
        if (t >= r.first && t < r.first + r.count) return r.name;
    return "?";
}

// The labels with repeats in a row folded.
std::vector<std::string> steps(const std::vector<RecordedDraw>& draws) {
    std::vector<std::string> out;
    for (const RecordedDraw& d : draws) {
        const std::string l = label(d);
        if (out.empty() || out.back() != l) out.push_back(l);
    }
    return out;
}

class FlightSceneDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_iExperienceMode = 0;
        g_iPlaquePosition = 1;
        g_iHudOpacity = g_iHudPageOpacity = g_iHudTextShadow = g_iHudBrackets = g_iHudLayout = 0;
        game::scanner_radar_detail::in_effect_slot() = nullptr;
        game::scanner_radar_detail::new_in_effect_slot() = nullptr;
        game::scanner_radar_detail::player_key_slot().clear();
    }
    void TearDown() override {
        g_iExperienceMode = 0;
        g_iPlaquePosition = 1;
        g_iHudOpacity = g_iHudPageOpacity = g_iHudTextShadow = g_iHudLayout = 0;
    }

    std::vector<RecordedDraw> draw(std::size_t slot = 0) {
        test::DrawRecorder recorder(scene);
        draw_flight_scene(scene, slot, f.state, f.render, f.refs);
        return recorder.draws();
    }

    std::vector<RecordedDraw> with_label(const std::vector<RecordedDraw>& draws, const std::string& name) {
        std::vector<RecordedDraw> out;
        for (const RecordedDraw& d : draws)
            if (label(d) == name) out.push_back(d);
        return out;
    }

    // The flown cockpit made a generic HUD twin with the given layout.
    void make_twin(const GenericHudLayout& layout) {
        CockpitHullAssets& cpu = *f.cpu[0];
        cpu.twin_layout = std::make_shared<const GenericHudLayout>(layout);
        cpu.twin_lock_lights = {test::solid_picture(200, 14, 20, 50), test::solid_picture(200, 14, 20, 50)};
        render::CpuDrawItem atlas;
        atlas.image = render::blank_rgba(256, 10);
        cpu.twin_palette_atlas = atlas;
        f.gpu[0] = test::fake_gpu_cockpit(cpu);
    }

    test::SceneFlight f;
    SceneDraw scene;
};

TEST_F(FlightSceneDrawTest, FrontViewDrawsTheStepsInOrder) {
    int drawer_calls = 0;
    std::size_t draws_at_drawer = 0;
    test::DrawRecorder* recorder = nullptr;
    f.state.mfd_draw_slots[1].view_object_box = cockpit::GaugeBox{240, 140, 300, 190};
    f.refs.view_object_drawer = [&](const cockpit::GaugeBox& box) {
        ++drawer_calls;
        draws_at_drawer = recorder->draws().size();
        EXPECT_EQ(box, (cockpit::GaugeBox{240, 140, 300, 190}));
    };
    test::DrawRecorder rec(scene);
    recorder = &rec;
    draw_flight_scene(scene, 0, f.state, f.render, f.refs);
    const std::vector<RecordedDraw> draws = rec.draws();
    EXPECT_EQ(steps(draws), (std::vector<std::string>{"nav", "cover", "comm", "scope", "navdot", "contact", "view",
                                                      "shield_bg", "shield_frame", "decal", "cover", "energy", "fuel",
                                                      "cover", "crosshair", "autopilot", "lock", "readout", "mfd",
                                                      "plaque", "caption", "plaque", "notice"}));
    EXPECT_EQ(drawer_calls, 1);
    // The view-object page comes after the backing boxes and before the comm face.
    ASSERT_LT(draws_at_drawer, draws.size());
    EXPECT_EQ(label(draws[draws_at_drawer]), "comm");
    EXPECT_EQ(label(draws[draws_at_drawer - 1]), "cover");
    // Front view picture slot 0, both shield frames, the one decal.
    EXPECT_EQ(with_label(draws, "view").front().texture, test::fake_texture(tex::kView + 0));
    EXPECT_EQ(with_label(draws, "shield_frame").size(), 2u);
    // The nav marker centred on the projection centre, the first autopilot frame (a hostile
    // ship is near), both MFD items.
    const RecordedDraw nav = with_label(draws, "nav").front();
    EXPECT_FLOAT_EQ(nav.x, 158.0f);
    EXPECT_FLOAT_EQ(nav.y, 98.0f);
    EXPECT_EQ(with_label(draws, "autopilot").front().texture, test::fake_texture(tex::kAutopilot + 0));
    EXPECT_EQ(with_label(draws, "mfd").size(), 2u);
}

TEST_F(FlightSceneDrawTest, SideViewsDrawTheirPictureAndThePlaquesOnly) {
    const struct {
        int view;
        std::uintptr_t slot;
    } cases[] = {{1, 3}, {2, 1}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        f.state.camera_view = c.view;
        const std::vector<RecordedDraw> draws = draw();
        EXPECT_EQ(steps(draws), (std::vector<std::string>{"view", "plaque", "caption", "plaque", "notice"}));
        EXPECT_EQ(draws.front().texture, test::fake_texture(tex::kView + c.slot));
    }
}

TEST_F(FlightSceneDrawTest, TurretSeatViewDrawsItsGaugeRadarTicksAndTheNoticeOnly) {
    f.state.camera_view = 4;
    sim::Turret& turret = f.state.turrets[0];
    turret.kind = 1;
    turret.yaw_min = -30;
    turret.yaw_max = 30;
    turret.yaw = 10;
    const std::vector<RecordedDraw> draws = draw();
    EXPECT_EQ(steps(draws), (std::vector<std::string>{"cover", "comm", "scope", "navdot", "contact", "view", "navdot",
                                                      "energy", "cover", "crosshair", "mfd", "plaque", "notice"}));
    EXPECT_EQ(with_label(draws, "view").front().texture, test::fake_texture(tex::kView + 4));
    // The seat's own gauge (energy record 1) and the scope centred in the seat's radar box.
    EXPECT_EQ(with_label(draws, "energy").front().texture, test::fake_texture(tex::kEnergy + 1));
    const RecordedDraw scope = with_label(draws, "scope").front();
    EXPECT_FLOAT_EQ(scope.x, 0.0f);  // (10 + 30) / 2 - 20
    EXPECT_FLOAT_EQ(scope.y, 5.0f);
    // The yaw tick: the dot's middle column, 1 x 3.
    const RecordedDraw tick = with_label(draws, "navdot").back();
    EXPECT_FLOAT_EQ(tick.width, 1.0f);
    EXPECT_FLOAT_EQ(tick.height, 3.0f);

    SCOPED_TRACE("two seats: no plaque");
    f.state.turret_seat_count = 2;
    EXPECT_TRUE(with_label(draw(), "notice").empty());
}

TEST_F(FlightSceneDrawTest, RadarContactsByRangeAndMissilesAtAnyDistance) {
    auto far_ship = std::make_unique<sim::NpcShip>();
    far_ship->position = {0, 0, 1001};
    f.world.add(std::move(far_ship));
    auto edge_ship = std::make_unique<sim::NpcShip>();
    edge_ship->position = {1000, 0, 0};
    edge_ship->relation.tier = 2;
    f.world.add(std::move(edge_ship));
    sim::Projectile& missile = f.state.fire_state.projectiles[7];
    missile.active = true;
    missile.kind = sim::kRoundMissile;
    missile.position = {0, 0, 90000};
    const std::vector<RecordedDraw> contacts = with_label(draw(), "contact");
    // The hostile ship ahead (colour 11), the one at the range edge (colour 10), the missile (13).
    ASSERT_EQ(contacts.size(), 3u);
    EXPECT_EQ(contacts[0].texture, test::fake_texture(tex::kDot + 11));
    EXPECT_EQ(contacts[1].texture, test::fake_texture(tex::kDot + 10));
    EXPECT_EQ(contacts[2].texture, test::fake_texture(tex::kDot + 13));
}

TEST_F(FlightSceneDrawTest, EveryStepLeavesTheScenesTintAndShiftAsItFoundThem) {
    make_twin(default_generic_hud_layout(std::nullopt));
    g_iHudTextShadow = 1;
    g_iHudPageOpacity = 50;
    scene.tint = render::QuadTint{0.5f, 0.5f, 0.5f, 1.0f};
    scene.x_shift = 3;
    const std::vector<RecordedDraw> draws = draw();
    EXPECT_FLOAT_EQ(scene.tint.r, 0.5f);
    EXPECT_FLOAT_EQ(scene.tint.a, 1.0f);
    EXPECT_FLOAT_EQ(scene.x_shift, 3.0f);
    for (const RecordedDraw& d : draws) {
        const std::string l = label(d);
        SCOPED_TRACE(l);
        if (l == "comm") {
            EXPECT_FLOAT_EQ(d.tint.r, 1.0f);
            EXPECT_FLOAT_EQ(d.shift, 0.0f);
        } else if (l == "readout" || l == "ship_name" || l == "mfd") {
            EXPECT_FLOAT_EQ(d.tint.a, 0.5f);  // the page opacity
        } else {
            EXPECT_FLOAT_EQ(d.tint.r, 0.5f);
            EXPECT_FLOAT_EQ(d.shift, 3.0f);
        }
    }
}

TEST_F(FlightSceneDrawTest, GenericHudTwinDrawsPrimsThroughTheAtlasAndShadowedTexts) {
    GenericHudLayout layout = default_generic_hud_layout(std::nullopt);
    make_twin(layout);
    g_iHudTextShadow = 1;
    g_iHudPageOpacity = 50;
    const std::vector<RecordedDraw> draws = draw();
    const std::vector<RecordedDraw> prims = with_label(draws, "prim");
    ASSERT_FALSE(prims.empty());
    for (const RecordedDraw& p : prims) {
        EXPECT_FLOAT_EQ(p.tex_rect.left, p.tex_rect.right);  // one texel each
        EXPECT_FLOAT_EQ(p.tex_rect.top, p.tex_rect.bottom);
    }
    // The lit generic LOCK light in the front view, after the prims; no cockpit LOCK light.
    const std::vector<std::string> order = steps(draws);
    const auto prim_at = std::find(order.begin(), order.end(), "prim");
    const auto lock_at = std::find(order.begin(), order.end(), "twin_lock");
    ASSERT_NE(lock_at, order.end());
    EXPECT_LT(prim_at, lock_at);
    EXPECT_EQ(with_label(draws, "twin_lock").front().texture, test::fake_texture(tex::kTwinLock + 1));
    EXPECT_TRUE(with_label(draws, "lock").empty());
    // The readout: shadow one pixel right and down in black, then the text.
    const std::vector<RecordedDraw> readout = with_label(draws, "readout");
    ASSERT_EQ(readout.size(), 2u);
    EXPECT_FLOAT_EQ(readout[0].tint.r, 0.0f);
    EXPECT_FLOAT_EQ(readout[0].shift, 1.0f);
    EXPECT_FLOAT_EQ(readout[0].y, 21.0f);
    EXPECT_FLOAT_EQ(readout[1].tint.r, 1.0f);
    EXPECT_FLOAT_EQ(readout[1].shift, 0.0f);
    EXPECT_FLOAT_EQ(readout[1].y, 20.0f);
    EXPECT_EQ(with_label(draws, "ship_name").size(), 2u);
}

TEST_F(FlightSceneDrawTest, SpreadGenericHudMovesItsMfdsIntoTheSideBands) {
    make_twin(default_generic_hud_layout(std::nullopt));
    g_iExperienceMode = 1;
    g_iHudLayout = 1;
    scene.canvas_width = 426;
    scene.side_margin = 53;
    scene.side_extent = 60;
    std::vector<cockpit::GaugeBox> boxes;
    f.state.mfd_draw_slots[0].view_object_box = cockpit::GaugeBox{6, 133, 84, 197};
    f.state.mfd_draw_slots[1].view_object_box = cockpit::GaugeBox{235, 133, 313, 197};
    f.refs.view_object_drawer = [&](const cockpit::GaugeBox& box) { boxes.push_back(box); };
    const std::vector<RecordedDraw> draws = draw();
    // The left page would leave the canvas and stays; the right one moves 53 out.
    EXPECT_EQ(boxes, (std::vector<cockpit::GaugeBox>{{6, 133, 84, 197}, {288, 133, 366, 197}}));
    const struct {
        const char* name;
        float shift;
    } cases[] = {{"comm", -53}, {"mfd", 53}, {"ship_name", -53}, {"readout", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RecordedDraw> drawn = with_label(draws, c.name);
        ASSERT_FALSE(drawn.empty());
        for (const RecordedDraw& d : drawn) EXPECT_FLOAT_EQ(d.shift, c.shift);
    }
    EXPECT_FLOAT_EQ(scene.x_shift, 0.0f);
}

TEST_F(FlightSceneDrawTest, ChaseCameraMovesTheCrosshairMarkerAndTargetLabel) {
    FlightSceneChaseCamera& chase = f.refs.chase;
    chase.active = true;
    chase.region = cockpit::HudRegion{200, 120, 200, 120};
    chase.aim_x = 170.5f;
    chase.aim_y = 90.4f;
    chase.aim_valid = true;
    chase.label_shown = true;
    chase.label_x = 100;
    chase.label_y = 50;
    chase.label_half_size = 2.5f;
    f.state.chase_weapons_text = {test::fake_item(tex::kChaseWeapons, 236, 77, 4, 5)};
    f.state.chase_target_text = {test::fake_item(tex::kChaseLabel, 0, 0, 4, 5)};
    std::vector<RecordedDraw> draws = draw();
    const RecordedDraw nav = with_label(draws, "nav").front();  // centred on the chase region
    EXPECT_FLOAT_EQ(nav.x, 198.0f);
    EXPECT_FLOAT_EQ(nav.y, 118.0f);
    const RecordedDraw cross = with_label(draws, "crosshair").front();  // moved to the reticle
    EXPECT_FLOAT_EQ(cross.x, 156.0f + 171.0f - 160.0f);
    EXPECT_FLOAT_EQ(cross.y, 96.0f + 90.0f - 100.0f);
    EXPECT_FLOAT_EQ(with_label(draws, "chase_weapons").front().x, 236.0f);
    const RecordedDraw label = with_label(draws, "chase_label").front();  // beside the anchor
    EXPECT_FLOAT_EQ(label.x, 107.0f);
    EXPECT_FLOAT_EQ(label.y, 53.0f);
    std::vector<std::string> order = steps(draws);
    EXPECT_LT(std::find(order.begin(), order.end(), "readout"), std::find(order.begin(), order.end(), "chase_weapons"));
    EXPECT_LT(std::find(order.begin(), order.end(), "chase_label"), std::find(order.begin(), order.end(), "mfd"));

    SCOPED_TRACE("no reticle: no crosshair");
    chase.aim_valid = false;
    EXPECT_TRUE(with_label(draw(), "crosshair").empty());
}

TEST_F(FlightSceneDrawTest, MissingPiecesSkipOnlyTheirOwnSteps) {
    SCOPED_TRACE("a slot past the lists draws nothing, not even the plaques");
    EXPECT_TRUE(draw(1).empty());

    const std::vector<std::string> full = steps(draw());
    const struct {
        const char* name;
        std::function<void(test::SceneFlight&)> change;
        std::vector<std::string> gone;
    } cases[] = {
        {"no cover texture", [](test::SceneFlight& s) { s.refs.cover_texture = nullptr; }, {"cover"}},
        {"no crosshair", [](test::SceneFlight& s) { s.gpu[0]->crosshair.reset(); }, {"crosshair"}},
        {"no radar art", [](test::SceneFlight& s) { s.refs.radar_art = nullptr; }, {"scope", "navdot", "contact"}},
        {"no nav point",
         [](test::SceneFlight& s) { s.refs.nav_point.reset(); },
         {"nav", "navdot"}},
        {"no plaque art", [](test::SceneFlight& s) { s.render.plaque_assets = nullptr; }, {"plaque"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::SceneFlight flight;
        c.change(flight);
        std::vector<std::string> expected;
        for (const std::string& step : full)
            if (std::find(c.gone.begin(), c.gone.end(), step) == c.gone.end() &&
                (expected.empty() || expected.back() != step))
                expected.push_back(step);
        test::DrawRecorder recorder(scene);
        draw_flight_scene(scene, 0, flight.state, flight.render, flight.refs);
        EXPECT_EQ(steps(recorder.draws()), expected);
    }
}

TEST_F(FlightSceneDrawTest, WithoutCockpitEntriesTheFrontViewKeepsPagesTextsAndPlaques) {
    f.cpu[0].reset();
    f.gpu[0].reset();
    int drawer_calls = 0;
    f.state.mfd_draw_slots[0].view_object_box = cockpit::GaugeBox{6, 133, 84, 197};
    f.refs.view_object_drawer = [&](const cockpit::GaugeBox&) { ++drawer_calls; };
    EXPECT_EQ(steps(draw()),
              (std::vector<std::string>{"comm", "readout", "mfd", "plaque", "caption", "plaque", "notice"}));
    EXPECT_EQ(drawer_calls, 1);
}

TEST_F(FlightSceneDrawTest, TransparentCockpitDrawsLitCopiesWithTheGaugesInTheHolesAndPaintsNoCovers) {
    make_cockpit_transparent(*f.cpu[0]);
    ASSERT_GE(lit_picture_slot(*f.cpu[0], CoveredPicture::kEnergy0, 0), 0);
    f.gpu[0] = test::fake_gpu_cockpit(*f.cpu[0]);
    const std::vector<RecordedDraw> draws = draw();
    EXPECT_TRUE(with_label(draws, "cover").empty());
    EXPECT_FALSE(with_label(draws, "lit").empty());
    // The front gauge is half spent: its own pixels fill only the lit half of the hole.
    float energy_width = 0;
    for (const RecordedDraw& d : with_label(draws, "energy")) {
        EXPECT_EQ(d.texture, test::fake_texture(tex::kEnergy + 0));
        EXPECT_GE(d.tex_rect.left, 0.0f);
        EXPECT_LE(d.tex_rect.right, 1.0f);
        energy_width += d.width;
    }
    EXPECT_GT(energy_width, 0.0f);
    EXPECT_LT(energy_width, 130.0f);
}

TEST_F(FlightSceneDrawTest, TurretViewWithoutItsOwnPictureFallsBackToSlotFour) {
    f.state.camera_view = 7;
    EXPECT_EQ(with_label(draw(), "view").front().texture, test::fake_texture(tex::kView + 4));
}

TEST_F(FlightSceneDrawTest, PlaquePositionPlacesTheCaption) {
    const struct {
        const char* name;
        int position;
        bool notice;
        float caption_y;  // the caption's plaque picture
    } cases[] = {
        {"top below the notice", 0, true, 11 + 48 - 11},
        {"top without a notice", 0, false, 0},
        {"bottom", 1, true, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_iPlaquePosition = c.position;
        f.state.notice_plaque.built = c.notice;
        const std::vector<RecordedDraw> pictures = with_label(draw(), "plaque");
        ASSERT_FALSE(pictures.empty());
        EXPECT_FLOAT_EQ(pictures.front().y, c.caption_y);
    }
    g_iPlaquePosition = 2;
    EXPECT_TRUE(with_label(draw(), "plaque").empty());
}

}  // namespace
}  // namespace voidhaul::screens
