#pragma once

#include "formats/assets/shp.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text in the stock bitmap fonts: a font is the pictures of a shape file, one per character
// code. A glyph is inked when its code is in the font and it has set pixels; every other
// character advances by the space width. Pure functions, any thread.
namespace voidhaul::screens {

using Font = std::vector<shp::Image>;

// Where one glyph's ink lands: top-left of its ink box (canvas units) and the box's size.
struct GlyphPlacement {
    std::uint64_t glyph = 0;
    float x = 0;
    float y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The pen position a text was laid out from and the union of its glyphs' ink boxes (right and
// bottom exclusive); all box values 0 and `empty` set when nothing is inked.
struct TextInkBox {
    float x = 0;
    float y = 0;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool empty = true;
};

// The pen's x after the text from start_x; an inked glyph advances by right extent + 1 +
// spacing. A negative space width stands for the font's default: the mean of (right extent +
// 1) over the inked glyphs 33 to 126, or 6 when the font has no glyph 33 or none is inked.
float measure_text(std::string_view text, const Font& font, float start_x, std::int32_t spacing, float space_width);

// As measure_text from (x, y), appending one placement per inked glyph; the pen position is
// truncated toward zero where a glyph is placed.
float layout_text(std::vector<GlyphPlacement>& out, std::string_view text, const Font& font, float x, float y,
                  std::int32_t spacing, float space_width);

// Ink of the text laid out from (x, y) with the default space width.
TextInkBox ink_box(std::string_view text, const Font& font, float x, float y, std::int32_t spacing);

// The ink box from the pen position (halves rounded away from zero) that centres the text's ink
// on (centre_x, centre_y); a text without ink gives its empty box at (0, 0).
TextInkBox centre_text(std::string_view text, const Font& font, float centre_x, float centre_y,
                       std::int32_t spacing);

// The cockpit MFD font's metrics: a space is as wide as the hyphen (glyph 45), any other
// character is its glyph's right extent + 1 when the glyph exists, else 1.
std::int32_t mfd_char_width(const Font& font, unsigned char c);

// The MFD font's line height: |top extent| + 1 of glyph 'A' (the file's third extent), or 4
// when the font has no inked 'A'.
std::int32_t mfd_font_line_height(const Font& font);

// Sum of the MFD character widths plus one pixel between characters; 0 for an empty text.
std::int32_t mfd_text_width(std::string_view text, const Font& font);

// Lines of at most max_width with the MFD wrap advance (width + 1), the first starting at
// first_start and the others at next_start: a break at a space found within `look_back`
// characters of the overflow drops the space; otherwise the word is broken with a hyphen. A
// line always takes at least one character, so any width ends.
std::vector<std::string> mfd_wrap_text(std::string_view text, const Font& font, std::int32_t max_width,
                                       std::int32_t first_start, std::int32_t next_start, std::int32_t look_back);

}  // namespace voidhaul::screens
