// The flight art start-up takes from the archive, headless on the synthetic data set: the space
// palette and the star field's pictures are read with the archive, the cockpit slots are built
// with that palette, and the star field is set up in the uploads phase.
#include "app/client_app.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/synthetic_run.h"
#include "fixtures/game_data_writer.h"
#include "fixtures/tre_writer.h"
#include "fixtures/visible_flight_art.h"
#include "formats/archive/tre.h"
#include "formats/assets/pal.h"
#include "game/space_palette.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/front/startup_loading.h"

namespace voidhaul {
namespace {

std::vector<std::uint8_t> archive_entry(const std::vector<std::uint8_t>& archive, const std::string& name) {
    const std::vector<tre::Entry> entries = tre::read_entries(archive);
    const tre::Entry* entry = tre::find_entry(entries, name);
    return entry ? tre::extract(archive, *entry) : std::vector<std::uint8_t>{};
}

bool all_black(const pal::Palette& palette) {
    for (const pal::Color& c : palette)
        if (c.r || c.g || c.b) return false;
    return true;
}

TEST(StartupFlightArt, ThePaletteAndTheStarFieldAreReadWithTheArchiveAndTheCockpitsDrawnInThePalette) {
    test::SyntheticRun run({"--no-launcher"}, "");
    ASSERT_EQ(run.status, 0);
    const ClientApp& app = run.app;
    const pal::Palette expected = pal::load_palette_bytes(fixtures::space_palette_file());
    EXPECT_FALSE(all_black(expected));
    EXPECT_EQ(app.space_palette, expected);

    const std::vector<std::uint8_t> archive = fixtures::synthetic_archive();
    const std::vector<std::uint8_t> stars = archive_entry(archive, "APPEARNC\\STARS.PAK");
    ASSERT_FALSE(stars.empty());
    EXPECT_EQ(app.star_field_file, stars);

    // The uploads phase placed the stars and made a picture of every star slot.
    EXPECT_FALSE(app.flight_screen_art.star_field.stars.empty());
    for (std::size_t slot = 0; slot < 7; ++slot) EXPECT_GT(app.flight_screen_art.star_field.slots[slot].width, 0) << slot;

    // The Zadave's cockpit (slot 2): the canopy frame's top-left pixel in its palette colour.
    ASSERT_GT(app.flight_screen_art.cockpit_assets.size(), 2u);
    ASSERT_TRUE(app.flight_screen_art.cockpit_assets[2].has_value());
    ASSERT_TRUE(app.flight_screen_art.cockpit_assets[2]->views[0].has_value());
    const render::CpuDrawItem& front = app.flight_screen_art.cockpit_assets[2]->views[0]->picture;
    EXPECT_EQ(front.image.width, 320);
    EXPECT_EQ(front.image.height, 200);
    ASSERT_GE(front.image.pixels.size(), 4u);
    const pal::Color frame = expected[fixtures::kSyntheticCanopyColour + 4 * 2];
    EXPECT_EQ(front.image.pixels[0], frame.r);
    EXPECT_EQ(front.image.pixels[1], frame.g);
    EXPECT_EQ(front.image.pixels[2], frame.b);
    EXPECT_EQ(front.image.pixels[3], 255);
    // The middle of the canopy is open.
    EXPECT_EQ(front.image.pixels[(100u * 320u + 160u) * 4u + 3u], 0);
}

struct PaletteCase {
    const char* name;
    bool with_palette;
    bool with_stars;
};

std::ostream& operator<<(std::ostream& out, const PaletteCase& c) { return out << c.name; }

class FlightArtFiles : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(FlightArtFiles, AMissingFileLeavesItsDestinationAndTheOtherIsRead) {
    const PaletteCase& c = GetParam();
    fixtures::TreWriter tre;
    tre.add("..\\..\\DATA\\README.TXT", "flight art\n");
    if (c.with_palette) tre.add("..\\..\\DATA\\PALETTE\\SPACE.PAL", fixtures::space_palette_file());
    const std::vector<std::uint8_t> stars{1, 2, 3, 4};
    if (c.with_stars) tre.add("..\\..\\DATA\\APPEARNC\\STARS.PAK", stars);
    const std::vector<std::uint8_t> archive = tre.build();
    const std::vector<tre::Entry> entries = tre::read_entries(archive);

    const std::optional<pal::Palette> read = game::archive_space_palette(entries, archive);
    EXPECT_EQ(read.has_value(), c.with_palette);

    std::vector<std::uint8_t> star_file{9};
    pal::Palette copy{};
    copy[5] = {1, 2, 3};
    const pal::Palette result = screens::load_flight_art_and_tables({archive, entries, star_file, copy});
    EXPECT_EQ(result, copy);
    EXPECT_EQ(all_black(result), !c.with_palette);
    if (c.with_palette) {
        EXPECT_EQ(result, pal::load_palette_bytes(fixtures::space_palette_file()));
    }
    EXPECT_EQ(star_file, c.with_stars ? stars : std::vector<std::uint8_t>{9});
}

INSTANTIATE_TEST_SUITE_P(Files, FlightArtFiles,
                         ::testing::Values(PaletteCase{"both", true, true}, PaletteCase{"no_palette", false, true},
                                           PaletteCase{"no_stars", true, false}, PaletteCase{"neither", false, false}),
                         [](const ::testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voidhaul
