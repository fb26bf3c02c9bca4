#include "screens/space/encounter_ship_draw.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/sim_log_recorder.h"
#include "screens/space/encounter_ship_trace.h"
#include "sim/npc/ship.h"
#include "support/space_view_scene.h"

namespace voidhaul::screens {
namespace {

int texture_tag[4];
gpu::Texture* fake_texture(int i) { return reinterpret_cast<gpu::Texture*>(&texture_tag[i]); }

GpuDrawItem picture(gpu::Texture* texture, float w, float h) {
    GpuDrawItem item;
    item.texture = texture;
    item.width = w;
    item.height = h;
    return item;
}

// 37 views of 64 x 32 pictures; with `flame` a flame of 16 x 8 on each.
EncounterHullGpu hull(bool flame) {
    EncounterHullGpu e = test::space_view_hull(fake_texture(0), 64, 32);
    for (int i = 0; flame && i < 37; ++i) {
        e.burn_frames.push_back(picture(fake_texture(1), 16, 8));
        e.burn_mirrored.push_back(picture(fake_texture(1), 16, 8));
        e.burn_centres.push_back({8, 4, true});
    }
    e.burn_flipped = picture(fake_texture(1), 16, 8);
    return e;
}

sim::NpcShip& add_ship(sim::World& world, sim::Vector3 at, int hull_index, bool burning = false) {
    auto ship = std::make_unique<sim::NpcShip>();
    ship->position = at;
    ship->hull_index = hull_index;
    ship->afterburner_lit = burning ? 1 : 0;
    return world.add(std::move(ship));
}

struct Scene {
    sim::GameObject viewer;
    cockpit::HudRegion region{160, 100, 160, 100};
    sim::World world;
    EncounterShipAssets assets;
    Scene() {
        assets.hull_gpu.push_back(hull(true));
        assets.hull_gpu.push_back(hull(false));
        EncounterHullGpu placeholder;
        placeholder.art_pending = true;
        assets.hull_gpu.push_back(placeholder);
    }
    std::vector<GpuDrawItem> draw(const ViewProjection& projection = {}, std::vector<float>* distances = nullptr) {
        std::vector<GpuDrawItem> out;
        append_encounter_ship_draw_items(out, viewer, region, world, assets, nullptr, projection, distances, nullptr,
                                         nullptr);
        return out;
    }
};

TEST(EncounterShipDraw, ShipsSortFarFirstWithTheFlameAfterItsHull) {
    Scene s;
    add_ship(s.world, {0, 0, 1000}, 1);
    add_ship(s.world, {0, 0, 2000}, 0, true);
    std::vector<float> distances;
    const std::vector<GpuDrawItem> out = s.draw({}, &distances);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].texture, fake_texture(0));
    EXPECT_EQ(out[1].texture, fake_texture(1));  // the far ship's flame, right after its hull
    EXPECT_EQ(out[2].texture, fake_texture(0));
    EXPECT_EQ(distances, (std::vector<float>{2000, 2000, 1000}));
    // Centred on the projection of a ship straight ahead.
    EXPECT_FLOAT_EQ(out[2].x + out[2].width / 2, 160.0f);
    EXPECT_FLOAT_EQ(out[2].y + out[2].height / 2, 100.0f);
}

TEST(EncounterShipDraw, EqualDistancesKeepWorldOrder) {
    Scene s;
    add_ship(s.world, {0, 0, 1000}, 0);
    add_ship(s.world, {0, 0, 1000}, 1);
    s.assets.hull_gpu[1].frames[0].texture = fake_texture(2);
    for (auto& f : s.assets.hull_gpu[1].frames) f.texture = fake_texture(2);
    for (auto& f : s.assets.hull_gpu[1].mirrored) f.texture = fake_texture(2);
    s.assets.hull_gpu[1].flipped.texture = fake_texture(2);
    const std::vector<GpuDrawItem> out = s.draw();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].texture, fake_texture(0));
    EXPECT_EQ(out[1].texture, fake_texture(2));
}

TEST(EncounterShipDraw, NearCutDropsNearShipsUnlessExempt) {
    struct Case {
        const char* name;
        float near_cut;
        std::uint32_t exempt;
        std::size_t drawn;
    };
    const Case cases[] = {
        {"near 500 drops a ship at 400", 500, 0, 0},
        {"the always-shown id stays", 500, 1, 1},
        {"another exempt id does not help", 500, 7, 0},
        {"near 0 draws every ship", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        add_ship(s.world, {0, 0, 400}, 1);
        ViewProjection projection;
        projection.near_cut = c.near_cut;
        projection.exempt_id = c.exempt;
        EXPECT_EQ(s.draw(projection).size(), c.drawn);
    }
}

TEST(EncounterShipDraw, WhatIsNotDrawn) {
    struct Case {
        const char* name;
        sim::Vector3 at;
        int hull;
        bool alive;
        bool dying;
        std::size_t drawn;
    };
    const Case cases[] = {
        {"behind the viewer", {0, 0, -1000}, 1, true, false, 0},
        {"at the viewer's position", {0, 0, 0}, 1, true, false, 0},
        {"a placeholder waiting for art", {0, 0, 1000}, 2, true, false, 0},
        {"a hull index past the entries", {0, 0, 1000}, 3, true, false, 0},
        {"no hull", {0, 0, 1000}, -1, true, false, 0},
        {"being destroyed is still drawn", {0, 0, 1000}, 1, false, true, 1},
        {"neither active nor dying", {0, 0, 1000}, 1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        sim::NpcShip& ship = add_ship(s.world, c.at, c.hull);
        ship.alive = c.alive ? 1 : 0;
        ship.destruction.active = c.dying ? 1 : 0;
        EXPECT_EQ(s.draw().size(), c.drawn);
    }
}

TEST(EncounterShipDraw, FlamesNeedPicturesWithPixels) {
    struct Case {
        const char* name;
        bool burning;
        bool has_pixels;
        bool flame_texture;
        std::size_t drawn;
    };
    const Case cases[] = {
        {"burning", true, true, true, 2},
        {"not burning", false, true, true, 1},
        {"a flame frame without pixels", true, false, true, 1},
        {"a flame picture without texture", true, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        for (auto& centre : s.assets.hull_gpu[0].burn_centres) centre.has_pixels = c.has_pixels;
        if (!c.flame_texture) {
            for (auto& f : s.assets.hull_gpu[0].burn_frames) f.texture = nullptr;
            for (auto& f : s.assets.hull_gpu[0].burn_mirrored) f.texture = nullptr;
            s.assets.hull_gpu[0].burn_flipped.texture = nullptr;
        }
        add_ship(s.world, {0, 0, 1000}, 0, c.burning);
        EXPECT_EQ(s.draw().size(), c.drawn);
    }
    Scene s;
    add_ship(s.world, {0, 0, 1000}, 1, true);  // the hull has no flame pictures
    EXPECT_EQ(s.draw().size(), 1u);
}

TEST(EncounterShipDraw, AFrameWithoutTextureIsSkippedWithItsFlame) {
    Scene s;
    for (auto& f : s.assets.hull_gpu[0].frames) f.texture = nullptr;
    for (auto& f : s.assets.hull_gpu[0].mirrored) f.texture = nullptr;
    s.assets.hull_gpu[0].flipped.texture = nullptr;
    add_ship(s.world, {0, 0, 1000}, 0, true);
    EXPECT_TRUE(s.draw().empty());
}

TEST(EncounterShipDraw, TheOwnShipFollowsNpcShipsAtTheSameDistance) {
    Scene s;
    add_ship(s.world, {0, 0, 1000}, 0);
    sim::GameObject own;
    own.id = 99;
    own.position = {0, 0, 1000};
    OwnHullSprite sprite;
    sprite.ship = &own;
    sprite.hull = 1;
    for (auto& f : s.assets.hull_gpu[1].frames) f.texture = fake_texture(2);
    for (auto& f : s.assets.hull_gpu[1].mirrored) f.texture = fake_texture(2);
    s.assets.hull_gpu[1].flipped.texture = fake_texture(2);
    std::vector<GpuDrawItem> out;
    std::vector<float> depths;
    append_encounter_ship_draw_items(out, s.viewer, s.region, s.world, s.assets, &sprite, ViewProjection{}, nullptr,
                                     nullptr, &depths);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].texture, fake_texture(2));
    EXPECT_FLOAT_EQ(depths[0], 1000.0f - 5.0f);  // along the view less the hull's size
    const std::vector<std::uint32_t> leave_out{99};
    out.clear();
    append_encounter_ship_draw_items(out, s.viewer, s.region, s.world, s.assets, &sprite, ViewProjection{}, nullptr,
                                     &leave_out, nullptr);
    EXPECT_EQ(out.size(), 1u);
}

TEST(EncounterShipDraw, TraceLinesComeOnEvery30thCountAtLevel2) {
    Scene s;
    add_ship(s.world, {0, 0, 1000}, 1);
    test::SimLogRecorder recorder;
    const int saved = sim::log_level_slot().exchange(2);
    for (int i = 0; i < 30; ++i) s.draw();
    sim::log_level_slot() = saved;
    for (const char* category : {" pcattitude: ", " ai frame: ", " shipattitude: ", " spritesize: "}) {
        SCOPED_TRACE(category);
        int n = 0;
        for (const std::string& line : test::SimLogRecorder::lines()) n += line.find(category) != std::string::npos;
        EXPECT_EQ(n, 1);
    }
}

TEST(EncounterShipDraw, AttitudeAngles) {
    struct Case {
        const char* name;
        sim::Vector3 right, up, forward;
        float yaw, pitch, roll;
    };
    const Case cases[] = {
        {"level, facing +z", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, 0, 0},
        {"facing +x", {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, 90, 0, 0},
        {"rolled onto its side", {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 0, 0, -90},
        {"straight up: no roll", {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Matrix3x3 m;
        const sim::Vector3 rows[3] = {c.right, c.up, c.forward};
        for (int r = 0; r < 3; ++r) {
            m.m[3 * r] = rows[r].x;
            m.m[3 * r + 1] = rows[r].y;
            m.m[3 * r + 2] = rows[r].z;
        }
        const ShipAttitude a = ship_attitude(m);
        EXPECT_NEAR(a.yaw, c.yaw, 1e-3);
        EXPECT_NEAR(a.pitch, c.pitch, 1e-3);
        EXPECT_NEAR(std::fabs(a.roll), std::fabs(c.roll), 1e-3);
    }
}

}  // namespace
}  // namespace voidhaul::screens
