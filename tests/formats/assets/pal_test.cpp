#include "formats/assets/pal.h"

#include "fixtures/byte_writer.h"
#include "fixtures/palette_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace voidhaul::pal {
namespace {

using fixtures::Bytes;
using fixtures::Rgb6;
using fixtures::truncated;
using fixtures::write_palette_patch;

// Distinct stored colours for `n` entries: (i, 2i, 3i) mod 64.
std::vector<Rgb6> ramp(std::size_t n) {
    std::vector<Rgb6> out;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back({static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(2 * i % 64),
                       static_cast<std::uint8_t>(3 * i % 64)});
    }
    return out;
}

Color scaled(const Rgb6& c) { return {scale_channel(c[0]), scale_channel(c[1]), scale_channel(c[2])}; }

TEST(PalScale, SixBitChannels) {
    const struct {
        std::uint8_t stored;
        std::uint8_t out;
    } kCases[] = {{0, 0}, {1, 4}, {32, 129}, {62, 250}, {63, 255}, {64, 255}, {200, 255}, {255, 255}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(int(c.stored));
        EXPECT_EQ(scale_channel(c.stored), c.out);
    }
}

TEST(PalPatch, ReadsFirstIndexAndColours) {
    const PalettePatch patch = load_palette_patch(write_palette_patch(300, {{63, 0, 32}, {1, 64, 2}}));
    EXPECT_EQ(patch.first_index, 300u);
    EXPECT_EQ(patch.colours, (std::vector<Color>{{255, 0, 129}, {4, 255, 8}}));

    EXPECT_EQ(write_palette_patch(0, ramp(256)).size(), 772u);
    EXPECT_EQ(load_palette_patch(write_palette_patch(0, ramp(256))).colours.size(), 256u);
    EXPECT_EQ(write_palette_patch(128, ramp(128)).size(), 388u);
}

TEST(PalPatch, ShortPatchesKeepTheWholeColoursPresent) {
    const Bytes three = write_palette_patch(5, ramp(3));
    const struct {
        const char* name;
        Bytes bytes;
        std::uint32_t first_index;
        std::size_t colours;
    } kCases[] = {
        {"empty", {}, 0, 0},
        {"3 header bytes", truncated(three, 3), 0, 0},
        {"header only", truncated(three, 4), 5, 0},
        {"a colour cut short", truncated(three, 4 + 3 + 2), 5, 1},
        {"count above the colours present", write_palette_patch(5, ramp(3), 60000), 5, 3},
        {"count below the colours present", write_palette_patch(5, ramp(3), 2), 5, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const PalettePatch patch = load_palette_patch(c.bytes);
        EXPECT_EQ(patch.first_index, c.first_index);
        EXPECT_EQ(patch.colours.size(), c.colours);
    }
}

TEST(PalPalette, PlacesThePatchOverBlack) {
    const std::vector<Rgb6> colours = ramp(256);
    const struct {
        const char* name;
        Bytes bytes;
        std::size_t first;  // palette entries [first, first + n) come from the patch's colours 0..n
        std::size_t n;
    } kCases[] = {
        {"772 bytes from index 0", write_palette_patch(0, colours), 0, 256},
        {"388 bytes from index 128", write_palette_patch(128, ramp(128)), 128, 128},
        {"10 colours from 250: the last four are dropped", write_palette_patch(250, ramp(10)), 250, 6},
        {"first index 255", write_palette_patch(255, ramp(3)), 255, 1},
        {"first index 256", write_palette_patch(256, ramp(3)), 0, 0},
        {"first index 65535", write_palette_patch(65535, ramp(3)), 0, 0},
        {"no colours", write_palette_patch(3, {}), 0, 0},
        {"3 bytes", Bytes{1, 2, 3}, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Palette palette = load_palette_bytes(c.bytes);
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const bool from_patch = i >= c.first && i < c.first + c.n;
            const Color want = from_patch ? scaled(colours[i - c.first]) : Color{};
            ASSERT_EQ(palette[i], want) << "index " << i;
        }
    }
}

}  // namespace
}  // namespace voidhaul::pal
