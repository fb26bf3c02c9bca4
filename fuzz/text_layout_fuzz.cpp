// Text layout over a font decoded from the input's SHP bytes: measuring, placing, centring,
// word wrap and the MFD wrap with widths, starts and look-backs from the input. An endless
// wrap shows as a timeout.
//   Input: u16 font length n (little-endian), n bytes of shape file, 8 parameter bytes, text.
#include "formats/assets/shp.h"
#include "render/common.h"
#include "render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace screens = voidhaul::screens;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

std::int16_t i16_at(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t font_bytes = std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
    const screens::Font font = voidhaul::shp::parse_shp(std::span<const std::uint8_t>(data + 2, font_bytes));
    // Each placed glyph walks its pixels: a font of megapixel glyphs only makes runs slow.
    std::size_t pixels = 0;
    for (const voidhaul::shp::Image& glyph : font) pixels += glyph.pixels.size();
    if (pixels > (1u << 16)) return 0;
    const std::uint8_t* rest = data + 2 + font_bytes;
    const std::size_t left = size - 2 - font_bytes;
    if (left < 8) return 0;
    const auto spacing = static_cast<std::int8_t>(rest[0]);
    const std::int16_t max_width = i16_at(rest + 1);
    const auto first_start = static_cast<std::int8_t>(rest[3]);
    const auto next_start = static_cast<std::int8_t>(rest[4]);
    const auto look_back = static_cast<std::int8_t>(rest[5]);
    const float space_width = static_cast<std::int8_t>(rest[6]) / 4.0f;
    const float pen = static_cast<std::int8_t>(rest[7]) * 1.25f;
    const std::string_view text(reinterpret_cast<const char*>(rest + 8), left - 8);

    const float end = screens::measure_text(text, font, pen, spacing, space_width);
    std::vector<screens::GlyphPlacement> placed;
    check(screens::layout_text(placed, text, font, pen, pen, spacing, space_width) == end);
    check(placed.size() <= text.size());
    for (const screens::GlyphPlacement& g : placed) {
        check(g.glyph < font.size() && g.width >= 1 && g.height >= 1);
    }

    const screens::TextInkBox box = screens::centre_text(text, font, pen, -pen, spacing);
    check(box.empty ? (box.left == 0 && box.right == 0) : (box.left <= box.right && box.top <= box.bottom));

    const std::vector<std::string> words = screens::word_wrap(text, font, {}, max_width);
    std::size_t word_bytes = 0;
    for (const std::string& line : words) {
        check(!line.empty());
        word_bytes += line.size();
    }
    check(word_bytes <= text.size());

    const std::int32_t width = screens::mfd_text_width(text, font);
    check(text.empty() ? width == 0 : true);
    const std::vector<std::string> lines =
        screens::mfd_wrap_text(text, font, max_width, first_start, next_start, look_back);
    check(!lines.empty() && lines.size() <= text.size() + 1);
    std::size_t kept = 0;
    for (const std::string& line : lines) {
        const bool hyphen = !line.empty() && line.back() == '-' && &line != &lines.back();
        kept += line.size() - (hyphen ? 1 : 0);
    }
    check(kept <= text.size());
    return 0;
}
