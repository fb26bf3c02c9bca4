#include <gtest/gtest.h>

#include <memory>

#include "fixtures/appearance_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/ship_type_writer.h"
#include "fixtures/tre_writer.h"
#include "render/gpu_fixture.h"
#include "screens/space/encounter_hull_upload.h"
#include "screens/space/system_bodies.h"
#include "sim/npc/ship.h"

namespace voidhaul::screens {
namespace {

// Encounter hull art uploaded on the software Vulkan device.
class EncounterHullGpuTest : public test::GpuTest {
protected:
    void TearDown() override {
        if (device) {
            gpu::wait_for_idle(device);
            for (gpu::Texture* t : assets.textures) gpu::release_texture(device, t);
        }
        test::GpuTest::TearDown();
    }

    // APPEARNC\<name>.IFF of each class with that many view frames.
    void archive(const std::vector<std::pair<std::string, std::size_t>>& classes) {
        fixtures::TreWriter w;
        for (const auto& [name, frames] : classes)
            w.add("..\\..\\DATA\\APPEARNC\\" + name + ".IFF",
                  fixtures::ship_appearance_file({fixtures::iff_chunk("VSHP", fixtures::vshp_frames(frames)),
                                                  fixtures::bm3d_info(30, 45, 1, 60, 40)}));
        image = w.build();
        entries = tre::read_entries(image);
        for (std::size_t i = 0; i < 256; ++i) palette[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
        sources.archive = &entries;
        sources.archive_bytes = &image;
        sources.palette = &palette;
    }

    std::vector<std::uint8_t> image;
    std::vector<tre::Entry> entries;
    std::array<pal::Color, 256> palette{};
    EncounterArtSources sources;
    EncounterShipAssets assets;
};

TEST_F(EncounterHullGpuTest, NetworkAppearanceNeedsExactly37Frames) {
    archive({{"SHORT", 36}, {"RIGHT", 37}, {"LONG", 38}});
    struct Case {
        const char* name;
        bool loads;
    };
    const Case cases[] = {{"SHORT", false}, {"RIGHT", true}, {"LONG", false}, {"MISSING", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = load_network_hull_appearance(device, assets, sources, c.name);
        EXPECT_EQ(index >= 0, c.loads);
    }
    ASSERT_EQ(assets.hull_gpu.size(), 1u);
    ASSERT_EQ(assets.hull_set.hulls.size(), 1u);
    const EncounterHullGpu& e = assets.hull_gpu[0];
    EXPECT_EQ(e.frames.size(), 37u);
    EXPECT_EQ(e.mirrored.size(), 37u);
    EXPECT_NE(e.flipped.texture, nullptr);
    EXPECT_EQ(e.stats.radius, 40.0f);
    EXPECT_FALSE(assets.textures.empty());
    // Known now: no second load.
    const std::size_t textures = assets.textures.size();
    EXPECT_EQ(load_network_hull_appearance(device, assets, sources, "right"), 0);
    EXPECT_EQ(assets.textures.size(), textures);
}

TEST_F(EncounterHullGpuTest, AShownPendingHullIsInstalledOnceInTheFrame) {
    archive({{"TALON", 37}});
    EncounterHullGpu pending;
    pending.stats.ship_class = "TALON";
    pending.art_pending = true;
    assets.hull_set.hulls.push_back(pending.stats);
    assets.hull_gpu.push_back(pending);
    sim::World world;
    for (int i = 0; i < 2; ++i) {
        auto ship = std::make_unique<sim::NpcShip>();
        ship->hull_index = 0;
        world.add(std::move(ship));
    }
    std::uint64_t clock = 0;
    upload_shown_hull_art(device, assets, sources, world, {}, [&clock] { return clock += 1'000'000; });
    EXPECT_FALSE(assets.hull_gpu[0].art_pending);
    EXPECT_EQ(assets.hull_gpu[0].frames.size(), 37u);
    ASSERT_NE(assets.prefetch, nullptr);
    const std::size_t textures = assets.textures.size();
    upload_shown_hull_art(device, assets, sources, world, {}, [&clock] { return clock += 1'000'000; });
    EXPECT_EQ(assets.textures.size(), textures);  // nothing more to install
}

TEST_F(EncounterHullGpuTest, TheBudgetStillInstallsOneAFrame) {
    archive({{"TALON", 37}, {"DRAYMAN", 37}});
    for (const char* name : {"TALON", "DRAYMAN"}) {
        EncounterHullGpu pending;
        pending.stats.ship_class = name;
        pending.art_pending = true;
        assets.hull_set.hulls.push_back(pending.stats);
        assets.hull_gpu.push_back(pending);
    }
    sim::World world;
    std::uint64_t clock = 0;
    // Each reading of the clock passes the whole 8 ms budget.
    const auto slow = [&clock] { return clock += 9'000'000; };
    upload_shown_hull_art(device, assets, sources, world, {0, 1}, slow);
    EXPECT_FALSE(assets.hull_gpu[0].art_pending);
    EXPECT_TRUE(assets.hull_gpu[1].art_pending);
    upload_shown_hull_art(device, assets, sources, world, {0, 1}, slow);
    EXPECT_FALSE(assets.hull_gpu[1].art_pending);
}

TEST_F(EncounterHullGpuTest, EnteringASystemReleasesThePreviousArt) {
    archive({{"TALON", 37}});
    fixtures::TreWriter w;
    w.add("..\\..\\DATA\\APPEARNC\\MINBASE.IFF",
          fixtures::write_iff(fixtures::appr_form({fixtures::bmap_form(
              {fixtures::bmap_info(0, 100, 50), fixtures::iff_chunk("VSHP", fixtures::vshp_frames(2))})})));
    w.add("..\\..\\DATA\\APPEARNC\\SUN.IFF",
          fixtures::write_iff(fixtures::appr_form(
              {fixtures::bmap_form({fixtures::bmap_info(0, 10, 0), fixtures::iff_chunk("VSHP", fixtures::vshp_frames(3))})})));
    const std::vector<std::uint8_t> body_image = w.build();
    const std::vector<tre::Entry> body_entries = tre::read_entries(body_image);
    sectors::System system;
    system.suns.push_back({"SUN", 1, 2, 3, 0});
    system.bases.push_back({"MINBASE", 0, 0, 5000, 0, 0, true});
    system.bases.push_back({"MISSING", 0, 0, 5000, 0, 0, true});

    const std::uint32_t before = gpu::device_stats(device).textures;
    SystemSpaceBodies bodies;
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        release_system_space_body_textures(device, bodies);
        release_encounter_ship_textures(device, assets);
        gpu::wait_for_idle(device);
        EXPECT_EQ(gpu::device_stats(device).textures, before);
        bodies = rebuild_system_space_bodies(device, body_entries, body_image, palette, system, {}, {});
        ASSERT_EQ(load_network_hull_appearance(device, assets, sources, "TALON"), 0);
        ASSERT_EQ(bodies.suns.size(), 1u);
        EXPECT_EQ(bodies.suns[0].frames.size(), 3u);
        ASSERT_EQ(bodies.bases.size(), 1u);  // the missing base is left out; `index` names it
        EXPECT_EQ(bodies.bases[0].index, 0);
        EXPECT_EQ(bodies.bases[0].display_name, "Mining Base");
        EXPECT_EQ(bodies.body_textures.size(), 1u);  // the frames composed into one picture
    }
    release_system_space_body_textures(device, bodies);
}

}  // namespace
}  // namespace voidhaul::screens


namespace voidhaul::screens {
namespace {

// A system whose one wander group flies TALON hulls of type TYPEA; TYPEB is a second type of
// the same class that the system does not name.
class EncounterRebuildGpuTest : public EncounterHullGpuTest {
protected:
    void SetUp() override {
        EncounterHullGpuTest::SetUp();
        fixtures::TreWriter w;
        w.add("DATA\\APPEARNC\\TALON.IFF",
              fixtures::ship_appearance_file({fixtures::iff_chunk("VSHP", fixtures::vshp_frames(37)),
                                              fixtures::bm3d_info(30, 30, 1, 60, 40), fixtures::skel_chunk(1)}));
        for (const char* key : {"TYPEA", "TYPEB"}) {
            fixtures::ShipTypeFixture type;
            type.speed = 200;
            w.add(std::string("DATA\\TYPES\\") + key + ".IFF", fixtures::ship_type_file(type));
        }
        image = w.build();
        entries = tre::read_entries(image);
        skeletons.resize(2);
        skeletons[1].present = true;
        skeletons[1].armour_multiplier = 1;
        sources.archive = &entries;
        sources.archive_bytes = &image;
        sources.palette = &palette;
        sources.tables = {&tiers, &skeletons, &components};
        sectors::WandRecord wander;
        wander.threshold = 100;
        wander.variant = "TYPEA";
        wander.ship_class = "TALON";
        wander.formation = 1;
        system.wanders.push_back(wander);
        system.cast.push_back("PILOT");
    }

    std::vector<shields::ShieldTier> tiers;
    std::vector<skeleton::Entry> skeletons;
    std::vector<energy::GeneratorComponent> components;
    sectors::System system;
};

TEST_F(EncounterRebuildGpuTest, StockHullsUploadInOneBatchAndTwinsShareTextures) {
    reset_frame_gpu_upload_submission_count();
    assets = rebuild_encounter_ships(device, sources, system, nullptr, {});
    ASSERT_EQ(assets.hull_set.hulls.size(), 1u);
    ASSERT_EQ(assets.hull_gpu.size(), 1u);
    EXPECT_EQ(frame_gpu_upload_submission_count(), 1u);
    EXPECT_EQ(assets.hull_gpu[0].frames.size(), 37u);
    EXPECT_FALSE(assets.hull_gpu[0].art_pending);
    EXPECT_EQ(assets.prefetch, nullptr);
    const std::size_t textures = assets.textures.size();

    EXPECT_EQ(ensure_encounter_hull(device, assets, sources, "TALON", "TYPEA", false, false), 0);
    EXPECT_EQ(assets.hull_gpu.size(), 1u);  // already there: nothing appended

    const int twin = ensure_encounter_hull(device, assets, sources, "TALON", "TYPEB", false, false);
    ASSERT_EQ(twin, 1);
    ASSERT_EQ(assets.hull_gpu.size(), 2u);
    EXPECT_EQ(assets.hull_set.hulls.size(), 2u);
    EXPECT_EQ(assets.textures.size(), textures);  // the twin's pictures are the first hull's
    EXPECT_EQ(assets.hull_gpu[1].frames[0].texture, assets.hull_gpu[0].frames[0].texture);
    EXPECT_EQ(assets.hull_gpu[1].stats.type_key, assets.hull_set.hulls[1].type_key);
}

}  // namespace
}  // namespace voidhaul::screens
