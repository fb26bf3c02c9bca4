#include "render/text_layout.h"

#include "render/frame_bounds.h"

#include <algorithm>
#include <cstdlib>
#include <climits>
#include <cmath>

namespace voidhaul::screens {

namespace {

bool inked(const Font& font, unsigned char c) { return c < font.size() && !font[c].pixels.empty(); }

float default_space_width(const Font& font) {
    if (font.size() <= 33) return 6;
    double sum = 0;
    int count = 0;
    for (std::size_t c = 33; c <= 126 && c < font.size(); ++c) {
        if (font[c].pixels.empty()) continue;
        sum += font[c].right + 1.0;
        ++count;
    }
    return count == 0 ? 6.0f : static_cast<float>(sum / count);
}

// Advances are summed in float: a huge spacing must not overflow an integer.
float advance(const shp::Image& glyph, std::int32_t spacing) {
    return static_cast<float>(glyph.right) + 1.0f + static_cast<float>(spacing);
}

}  // namespace

float measure_text(std::string_view text, const Font& font, float start_x, std::int32_t spacing, float space_width) {
    if (space_width < 0) space_width = default_space_width(font);
    float pen = start_x;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        pen += inked(font, c) ? advance(font[c], spacing) : space_width;
    }
    return pen;
}

float layout_text(std::vector<GlyphPlacement>& out, std::string_view text, const Font& font, float x, float y,
                  std::int32_t spacing, float space_width) {
    if (space_width < 0) space_width = default_space_width(font);
    float pen = x;
    const float row = std::trunc(y);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!inked(font, c)) {
            pen += space_width;
            continue;
        }
        const shp::Image& glyph = font[c];
        const render::FrameBounds ink = render::frame_bounds(glyph);
        out.push_back({c, static_cast<float>(ink.min_x - glyph.left) + std::trunc(pen),
                       static_cast<float>(ink.min_y - glyph.top) + row, ink.max_x - ink.min_x + 1,
                       ink.max_y - ink.min_y + 1});
        pen += advance(glyph, spacing);
    }
    return pen;
}

TextInkBox ink_box(std::string_view text, const Font& font, float x, float y, std::int32_t spacing) {
    std::vector<GlyphPlacement> placed;
    layout_text(placed, text, font, x, y, spacing, -1);
    TextInkBox box;
    box.x = x;
    box.y = y;
    if (placed.empty()) return box;
    box.empty = false;
    box.left = placed[0].x;
    box.top = placed[0].y;
    box.right = placed[0].x + static_cast<float>(placed[0].width);
    box.bottom = placed[0].y + static_cast<float>(placed[0].height);
    for (const GlyphPlacement& g : placed) {
        box.left = std::min(box.left, g.x);
        box.top = std::min(box.top, g.y);
        box.right = std::max(box.right, g.x + static_cast<float>(g.width));
        box.bottom = std::max(box.bottom, g.y + static_cast<float>(g.height));
    }
    return box;
}

TextInkBox centre_text(std::string_view text, const Font& font, float centre_x, float centre_y,
                       std::int32_t spacing) {
    const TextInkBox at_origin = ink_box(text, font, 0, 0, spacing);
    if (at_origin.empty) return at_origin;
    const float x = std::round(centre_x - (at_origin.left + at_origin.right) / 2);
    const float y = std::round(centre_y - (at_origin.top + at_origin.bottom) / 2);
    return ink_box(text, font, x, y, spacing);
}

std::int32_t mfd_char_width(const Font& font, unsigned char c) {
    if (c == ' ') return font.size() > 45 ? font[45].right + 1 : 1;
    return c < font.size() ? font[c].right + 1 : 1;
}

std::int32_t mfd_font_line_height(const Font& font) {
    if (font.size() < 66 || font[65].pixels.empty()) return 4;
    return std::abs(static_cast<std::int32_t>(font[65].top)) + 1;
}

std::int32_t mfd_text_width(std::string_view text, const Font& font) {
    if (text.empty()) return 0;
    std::int64_t sum = static_cast<std::int64_t>(text.size()) - 1;
    for (const char ch : text) sum += mfd_char_width(font, static_cast<unsigned char>(ch));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

// The walk counts one advance past the last character (that of code 0), so the end of the
// text needs room for it before the rest counts as fitting.
std::vector<std::string> mfd_wrap_text(std::string_view text, const Font& font, std::int32_t max_width,
                                       std::int32_t first_start, std::int32_t next_start, std::int32_t look_back) {
    std::vector<std::string> lines;
    const std::size_t length = text.size();
    const auto step = [&](std::size_t i) -> std::int64_t {
        const unsigned char c = i < length ? static_cast<unsigned char>(text[i]) : 0;
        return std::int64_t{mfd_char_width(font, c)} + 1;
    };
    std::size_t pos = 0;
    std::int64_t s = first_start;
    for (;;) {
        std::size_t k = pos;
        for (; k <= length; ++k) {
            s += step(k);
            if (s > max_width) break;
        }
        if (k > length) {
            lines.emplace_back(text.substr(pos));
            return lines;
        }
        std::size_t space = length;  // none
        const std::int64_t lowest = std::max<std::int64_t>(pos, std::int64_t(k) - look_back + 1);
        for (std::int64_t j = std::int64_t(k); look_back >= 1 && j >= lowest; --j) {
            if (std::size_t(j) < length && text[std::size_t(j)] == ' ') {
                space = std::size_t(j);
                break;
            }
        }
        s = next_start;
        if (space < length) {
            lines.emplace_back(text.substr(pos, space - pos));
            pos = space + 1;
            continue;
        }
        if (pos >= length) {
            // Not even the end fits after a line start: the rest is empty.
            lines.emplace_back();
            return lines;
        }
        // The character before the overflow moves to the next line to make room for the
        // hyphen; when there is none, this line still takes one character so the wrap ends.
        const std::size_t n = std::max<std::size_t>(1, k > pos + 1 ? k - 1 - pos : 0);
        lines.emplace_back(std::string(text.substr(pos, n)) + "-");
        pos += n;
    }
}

}  // namespace voidhaul::screens
