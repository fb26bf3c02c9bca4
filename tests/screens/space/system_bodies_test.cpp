#include "screens/space/system_bodies.h"

#include <gtest/gtest.h>

#include <array>

#include "fixtures/game_data_writer.h"
#include "sim/world/flight_objects.h"
#include "sim/values/rng.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

int texture_tag[2];
gpu::Texture* tex(int i) { return reinterpret_cast<gpu::Texture*>(&texture_tag[i]); }

TEST(SystemSpaceBodies, BaseDisplayNames) {
    struct Case {
        const char* appearance;
        const char* expected;
    };
    const Case cases[] = {
        {"MINPIRATE", "Mining Base"},  // the earlier pattern wins
        {"PIRATE1", "Pirate Base"},
        {"PLEASURE", "Pleasure Planet"},
        {"REFINERY", "Refinery Base"},
        {"AGRI2", "Agricultural Planet"},
        {"min", "Min"},  // patterns are case-sensitive
        {"tESSARA", "Tessara"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appearance);
        EXPECT_EQ(base_display_name(c.appearance), c.expected);
    }
}

TEST(SystemSpaceBodies, ApproximateDistanceAndBillboardRotation) {
    EXPECT_FLOAT_EQ(approximate_distance({-32, 0, 0}), 32.0f);
    EXPECT_FLOAT_EQ(approximate_distance({4, -32, 64}), 64.0f + 11.0f + 1.0f);
    // Upright viewer, body basis upright: angle 90; spin 60 gives -30, passed through.
    EXPECT_EQ(billboard_rotation({0, 1, 0}, {0, 1, 0}, {1, 0, 0}, 60), -30.0f);
    EXPECT_EQ(billboard_rotation({0, 1, 0}, {0, 1, 0}, {1, 0, 0}, 500), 50.0f);
}

JumpMarkerGpuAssets marker() {
    JumpMarkerGpuAssets jump;
    GpuDrawItem frame;
    frame.texture = tex(0);
    frame.width = 32;
    frame.height = 16;
    jump.frames.push_back(frame);
    jump.reference_size_px = 4;
    jump.distance_offset = 100;
    return jump;
}

TEST(SystemSpaceBodies, JumpMarkerNearFarAndBeyondTheLimit) {
    struct Case {
        const char* name;
        float z;
        bool drawn;
        float width;
        float depth;
    };
    // Near: scale = 194 * 4 = 776 (under the 2048 cap), width 32 * 776 / 256.
    // Far at 1100: scale = 194 * 4 * 16 / 1000 = 12, width 32 * 12 / 256.
    const Case cases[] = {
        {"near fills the view centre", 50, true, 32.0f * 776 / 256, 16},
        {"far", 1100, true, 32.0f * 12 / 256, 1000},
        {"beyond 11700", 11701, false, 0, 0},
    };
    const sectors::System system;
    const sim::GameObject viewer;
    const cockpit::HudRegion region{0, 0, 320, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemSpaceBodies bodies;
        bodies.jump_points.push_back({0, 0, c.z});
        std::vector<GpuDrawItem> out, jump_items;
        std::vector<float> depths;
        append_space_background_draw_items(out, viewer, region, StarFieldGpuAssets{}, bodies, marker(), &system, 0,
                                           &jump_items, ViewProjection{}, &depths, nullptr);
        EXPECT_TRUE(out.empty());
        ASSERT_EQ(jump_items.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_FLOAT_EQ(jump_items[0].width, c.width);
        EXPECT_FLOAT_EQ(jump_items[0].x + jump_items[0].width / 2, 160.0f);
        EXPECT_EQ(depths, std::vector<float>{c.depth});
        // Without the jump list the marker goes to the main list and no depth is kept.
        out.clear();
        append_space_background_draw_items(out, viewer, region, StarFieldGpuAssets{}, bodies, marker(), &system, 0,
                                           nullptr, ViewProjection{}, &depths, nullptr);
        EXPECT_EQ(out.size(), 1u);
        EXPECT_EQ(depths.size(), 1u);
        // No current system: no marker.
        out.clear();
        append_space_background_draw_items(out, viewer, region, StarFieldGpuAssets{}, bodies, marker(), nullptr, 0,
                                           nullptr, ViewProjection{}, nullptr, nullptr);
        EXPECT_TRUE(out.empty());
    }
}

BaseBodyGpu body_at(float z, int index) {
    BaseBodyGpu body;
    body.item.texture = tex(1);
    body.item.width = 64;
    body.item.height = 64;
    body.reference_size_px = 50;
    body.position = {0, 0, z};
    body.index = index;
    body.display_name = "Body";
    return body;
}

TEST(SystemSpaceBodies, OnlyPresentIntactBodiesAreDrawnAndSpawned) {
    SystemSpaceBodies bodies;
    bodies.bases.push_back(body_at(2000, 0));
    bodies.bases.push_back(body_at(2000, 1));
    bodies.bases[1].present = false;
    bodies.bases.push_back(body_at(2000, 2));
    bodies.bases[2].intact = false;
    bodies.ruins.push_back(body_at(2000, 7));
    bodies.ruins[0].present = false;
    sectors::System system;
    system.bases.resize(3);
    system.bases[0].cast_index = 1;
    system.cast = {"FIRST", "SECOND"};

    std::vector<GpuDrawItem> out;
    std::vector<BaseBillboard> billboards;
    append_space_background_draw_items(out, sim::GameObject{}, {0, 0, 320, 200}, StarFieldGpuAssets{}, bodies,
                                       JumpMarkerGpuAssets{}, &system, 0, nullptr, ViewProjection{}, nullptr,
                                       &billboards);
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(billboards.size(), 1u);
    EXPECT_EQ(billboards[0].body, &bodies.bases[0]);

    sim::World world;
    spawn_navigable_bodies(world, bodies, system);
    ASSERT_EQ(world.objects.size(), 2u);  // the ruin and the absent base are not spawned
    const auto& first = static_cast<const sim::NavigableBody&>(*world.objects[0]);
    EXPECT_EQ(first.body_index, 0);
    EXPECT_EQ(first.name, "Body");
    EXPECT_EQ(first.cast_name, "SECOND");
    EXPECT_EQ(first.id, 1u);
    EXPECT_EQ(static_cast<const sim::NavigableBody&>(*world.objects[1]).body_index, 2);
}

TEST(SystemSpaceBodies, StarsFollowTheWeightedTable) {
    sim::Rng rng(5);
    const std::vector<StarFieldStar> stars = place_stars(rng);
    ASSERT_EQ(stars.size(), kStarCount);
    std::array<int, kStarSlots> counts{};
    for (const StarFieldStar& s : stars) {
        ++counts[static_cast<std::size_t>(s.slot)];
        EXPECT_NEAR(sim::length(s.direction), 20000.0f, 1.0f);
    }
    EXPECT_EQ(counts, (std::array<int, kStarSlots>{10, 10, 30, 10, 60, 45, 35}));
}

TEST(SystemSpaceBodies, StarsWithoutSlotTexturesAreNotDrawn) {
    StarFieldGpuAssets stars;
    sim::Rng rng(1);
    stars.stars = place_stars(rng);
    stars.slots[4].texture = tex(0);
    stars.slots[4].width = 2;
    stars.slots[4].height = 2;
    std::vector<GpuDrawItem> out;
    append_space_background_draw_items(out, sim::GameObject{}, {0, 0, 320, 200}, stars, SystemSpaceBodies{},
                                       JumpMarkerGpuAssets{}, nullptr, 0, nullptr, ViewProjection{}, nullptr, nullptr);
    EXPECT_FALSE(out.empty());
    EXPECT_LT(out.size(), 60u);  // only slot 4's stars in front of the viewer
    for (const GpuDrawItem& item : out) EXPECT_EQ(item.texture, tex(0));
}

}  // namespace
}  // namespace voidhaul::screens

namespace voidhaul::screens {
namespace {

// The synthetic data set's system 1 through the product readers, without a device.
TEST(SystemSpaceBodies, TheSyntheticSystemShowsItsSunBaseStarsAndMarker) {
    const std::vector<std::uint8_t> image = fixtures::synthetic_archive({});
    const std::vector<tre::Entry> entries = tre::read_entries(image);
    const auto file = [&](const std::string& name) { return tre::extract(image, *tre::find_entry(entries, name)); };
    const std::vector<sectors::System> systems = sectors::iter_systems(file("SECTORS\\SECTORS.IFF"));
    ASSERT_GT(systems.size(), fixtures::kSyntheticSpaceSystem);
    const sectors::System& system = systems[fixtures::kSyntheticSpaceSystem];
    const pal::Palette palette{};
    std::vector<gpu::Texture*> textures;
    const StarFieldGpuAssets stars = star_field_slots(nullptr, file("APPEARNC\\STARS.PAK"), palette, textures);
    for (const GpuDrawItem& slot : stars.slots) EXPECT_GT(slot.width, 0.0f);
    const JumpMarkerGpuAssets jump =
        upload_jump_marker(nullptr, file("APPEARNC\\JUMP.IFF"), palette, haze::HazeTable{}, textures);
    EXPECT_EQ(jump.frames.size(), 4u);
    EXPECT_EQ(jump.distance_offset, 300);
    const SystemSpaceBodies bodies = rebuild_system_space_bodies(nullptr, entries, image, palette, system, {}, {});
    ASSERT_EQ(bodies.suns.size(), 1u);
    EXPECT_EQ(bodies.suns[0].frames.size(), 4u);
    EXPECT_EQ(bodies.suns[0].spin_deg, 15);
    ASSERT_EQ(bodies.bases.size(), 1u);
    EXPECT_EQ(bodies.bases[0].display_name, "Mining Base");
    EXPECT_EQ(bodies.bases[0].distance_offset, 200);
    EXPECT_FALSE(system.jumps.empty());
}

}  // namespace
}  // namespace voidhaul::screens
