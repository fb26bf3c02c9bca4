#include "screens/base/stock_scene_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/interior_scene_art.h"
#include "fixtures/pak_writer.h"
#include "fixtures/scene_writer.h"
#include "support/log_capture.h"

namespace voidhaul::screens {
namespace {

const ClickRegion* region_named(const CpuScreen& screen, const std::string& label) {
    const auto found = std::find_if(screen.regions.begin(), screen.regions.end(),
                                    [&](const ClickRegion& r) { return r.label == label; });
    return found == screen.regions.end() ? nullptr : &*found;
}

TEST(StockSceneScreens, TheSyntheticPadAndConcourseStandAtTheirScreensWithTheirLinks) {
    test::LogCapture log;
    const fixtures::Bytes options = fixtures::synthetic_options_file();
    const fixtures::Bytes shapes = fixtures::synthetic_option_shapes();
    const fixtures::Bytes palettes = fixtures::synthetic_option_palettes();
    const StockSceneScreens built = build_stock_scene_screens(options, shapes, palettes, false);
    ASSERT_EQ(built.screens.size(), 69u);
    ASSERT_EQ(built.pad_ships.size(), 69u);

    // Base 1 is a refinery: its pad is screen 9, from scene 54.
    const std::int32_t pad = ship_screen_index_for_base(1, false);
    ASSERT_EQ(pad, 9);
    const CpuScreen& pad_screen = built.screens[9];
    EXPECT_EQ(pad_screen.items.size(), 1u);
    EXPECT_EQ(pad_screen.sprites.size(), 1u);  // the beacon
    const ClickRegion* launch = region_named(pad_screen, "Launch");
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->action, kSceneLaunchAction);
    EXPECT_EQ(launch->parameter, first_screen_after_interiors());
    const std::int32_t concourse = built.scene_to_screen.at(fixtures::kSyntheticConcourseScene);
    EXPECT_EQ(concourse, 46);
    const ClickRegion* inside = region_named(pad_screen, "Main Concourse");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->parameter, concourse);
    ASSERT_TRUE(built.pad_ships[9]);
    EXPECT_EQ(built.pad_ships[9]->pad, "refinery");

    const CpuScreen& hall = built.screens[static_cast<std::size_t>(concourse)];
    EXPECT_EQ(hall.items.size(), 1u);
    const ClickRegion* hangar = region_named(hall, "Hangar");
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ(hangar->parameter, 9);
    EXPECT_TRUE(hangar->back);
    ASSERT_NE(region_named(hall, "Bar"), nullptr);
    EXPECT_EQ(region_named(hall, "Bar")->parameter, 47);

    // Every other scene is an empty one: empty screens, and nothing to warn about.
    EXPECT_TRUE(built.screens[1].items.empty() && built.screens[1].regions.empty());
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
}

TEST(StockSceneScreens, ScreensWhoseScenesAreMissingStayEmptyWithTheirLines) {
    test::LogCapture log;
    const fixtures::IffNode empty = fixtures::scene_form({fixtures::iff_form("BACK", {fixtures::iff_chunk("PALT", fixtures::words({0}))})});
    const fixtures::Bytes options = fixtures::write_options({empty, empty, empty});
    const StockSceneScreens built =
        build_stock_scene_screens(options, fixtures::synthetic_option_shapes(), fixtures::synthetic_option_palettes(), false);
    ASSERT_EQ(built.screens.size(), 69u);
    EXPECT_TRUE(built.screens[1].items.empty() && built.screens[1].regions.empty());
    EXPECT_TRUE(log.contains("WARNING"));
    EXPECT_TRUE(log.contains("launch pad scene: OPTIONS.IFF raw index 56 not found; the pad is empty"));
    EXPECT_TRUE(log.contains("interior scene: OPTIONS.IFF raw index 58 not found, skipping"));
    EXPECT_TRUE(log.contains("interior scene: OPTIONS.IFF raw index 70 not found, skipping (Vowfire only)"));
    EXPECT_FALSE(log.contains("raw index 2 not found"));
}

TEST(StockSceneScreens, UnreadableFilesLeaveEmptyScreensAndNoException) {
    test::LogCapture log;
    const std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
    StockSceneScreens built;
    ASSERT_NO_THROW(built = build_stock_scene_screens(junk, junk, junk, false));
    ASSERT_EQ(built.screens.size(), 69u);
    for (const CpuScreen& s : built.screens) EXPECT_TRUE(s.items.empty() && s.regions.empty() && s.sprites.empty());
    EXPECT_TRUE(log.contains("OPTIONS.IFF: no top-level FORM; no base screen is built from it"));
}

TEST(StockSceneScreens, ASceneWithoutPalettesIsSkippedWithAWarning) {
    test::LogCapture log;
    const fixtures::Bytes options = fixtures::synthetic_options_file();
    const StockSceneScreens built = build_stock_scene_screens(options, fixtures::synthetic_option_shapes(), {}, false);
    EXPECT_TRUE(built.screens[9].regions.empty());
    EXPECT_TRUE(log.contains("launch pad scene 54: no OPTPALS.PAK palettes; the pad is empty"));
    EXPECT_TRUE(log.contains("interior scene 52: no OPTPALS.PAK palettes; not shown"));
}

// Entries that all name one compressed stream decode to more than the file's budget: its
// pictures are refused as a whole, with one WARNING that names the file.
TEST(StockSceneScreens, ShapesPastTheirBudgetAreNotShownWithAWarning) {
    test::LogCapture log;
    const fixtures::Bytes options = fixtures::synthetic_options_file();
    const fixtures::Bytes shapes = fixtures::write_pak_of_repeats(fixtures::pak_lzw(fixtures::Bytes(1 << 20, 3)), 40);
    const StockSceneScreens built =
        build_stock_scene_screens(options, shapes, fixtures::synthetic_option_palettes(), false);
    ASSERT_EQ(built.screens.size(), 69u);
    EXPECT_TRUE(built.screens[9].items.empty());
    int warnings = 0;
    for (const std::string& line : log.lines()) warnings += line.find("WARNING") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.contains("OPTSHPS.PAK: pak: entries decode to more than the size limit; its pictures are not shown"));
}

}  // namespace
}  // namespace voidhaul::screens
