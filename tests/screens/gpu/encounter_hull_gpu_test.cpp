#include <gtest/gtest.h>

#include <memory>

#include "fixtures/appearance_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/tre_writer.h"
#include "render/gpu_fixture.h"
#include "screens/encounter_hull_upload.h"
#include "sim/npc_ship.h"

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

}  // namespace
}  // namespace voidhaul::screens
