#pragma once

#include "formats/archive/pak.h"
#include "formats/assets/pal.h"
#include "formats/archive/tre.h"
#include "render/rgba_image.h"
#include "render/text_layout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Small services the screens share: fonts and word wrap, whole-file reads, pictures drawn in
// code, PAK leaves by index and number templates. None keeps state.
namespace voidhaul::screens {

// The shape file `name` of the archive as a font. Throws std::runtime_error "<name> not found"
// when no entry matches.
Font load_font(const std::vector<unsigned char>& archive, const std::vector<tre::Entry>& entries,
               const std::string& name);

// Lines of whole words (split at white space) no wider than max_width, measured with spacing 1
// and the default space width; a word wider than that gets a line of its own. The palette
// plays no part in the result.
std::vector<std::string> word_wrap(std::string_view text, const Font& font, const pal::Palette& palette,
                                   float max_width);

// The whole file as raw bytes. Throws std::runtime_error "could not open <path>" or "could not
// read <path>".
std::vector<std::uint8_t> read_whole_file(const std::string& path);
// The same, empty instead of any exception.
std::optional<std::vector<std::uint8_t>> try_read_whole_file(const std::string& path);

// Pictures start transparent; drawn pixels take the colour with alpha 255. Sizes below 0
// count as 0, which gives a picture without pixels.
render::RgbaImage make_rect_outline(std::int32_t width, std::int32_t height, pal::Color colour);
// Pixels within r = diameter / 2 of the centre c = r - 0.5.
render::RgbaImage make_filled_circle(std::int32_t diameter, pal::Color colour);
// Pixels whose distance d from the centre has r - thickness <= d <= r; diameter 7 with thickness
// exactly 1 is the hand-made ring kRing7Offsets around (3, 3).
render::RgbaImage make_ring_circle(std::int32_t diameter, pal::Color colour, float thickness);
// Corners (h, 0), (0, h), (2h, h), (h, 2h) with h = size / 2; with an even size the right and
// bottom corners fall outside.
render::RgbaImage make_diamond_outline(std::int32_t size, pal::Color colour);

inline constexpr std::array<std::pair<int, int>, 16> kRing7Offsets = {{
    {-1, -3}, {0, -3}, {1, -3}, {-2, -2}, {2, -2}, {-3, -1}, {3, -1}, {-3, 0},
    {3, 0},   {-3, 1}, {3, 1},  {-2, 2},  {2, 2},  {-1, 3},  {0, 3},  {1, 3},
}};

// The first leaf whose index path begins with `index`, or null.
const pak::Leaf* find_leaf_by_top_index(const std::vector<pak::Leaf>& leaves, std::int32_t index);
// All such leaves, by the second element of their path (a one-element path counts as 0).
std::vector<const pak::Leaf*> find_leaves_by_top_index(const std::vector<pak::Leaf>& leaves, std::int32_t index);

// The template with its first "%d" replaced by n; unchanged without one.
std::string format_one_int(std::string_view text, std::int64_t n);
// The first "%d" replaced by a and the next one after it by b.
std::string format_two_ints(std::string_view text, std::int64_t a, std::int64_t b);

// INFO line "open file descriptors <label>: <count>" when they can be counted.
void log_open_file_descriptors(const char* label);

}  // namespace voidhaul::screens
