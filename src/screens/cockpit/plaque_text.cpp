#include "screens/cockpit/plaque_text.h"

#include <algorithm>
#include <cmath>

#include "formats/texts/i18n.h"
#include "render/cpu_image.h"
#include "render/gpu_screen.h"
#include "render/upload_batch.h"

namespace voidhaul::screens {

namespace {

constexpr std::int32_t kCanvasWidth = 320;
constexpr char kEnglishPause[] = "Game Paused";

bool present(const Font& font, unsigned char c) { return c < font.size() && !font[c].pixels.empty(); }

std::int32_t blank_advance(const Font& font) {
    if (font.size() > 45 && !font[45].pixels.empty()) return font[45].right + 1;
    return 5;
}

bool sets_glyph(const Font& font, unsigned char c) { return c != ' ' && present(font, c); }

std::string styled(std::string text, std::uint64_t style) {
    for (char& ch : text) {
        if (style == 0 && ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
        if (style != 0 && ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    }
    return text;
}

std::int32_t text_height(const Font& font) {
    if (font.size() > 97 && font[97].top != 0) return font[97].top;
    if (font.size() > 65) return font[65].top;
    return 0;
}

// The narrowest picture at least `needed` wide, else the widest; the earlier one on a tie.
std::uint64_t choose_plaque(const PausePlaqueGpuAssets& assets, float needed) {
    std::uint64_t fitting = assets.plaque_count;
    std::uint64_t widest = 0;
    for (std::uint64_t i = 0; i < assets.plaque_count; ++i) {
        const float w = assets.plaque_widths[i];
        if (w >= needed && (fitting == assets.plaque_count || w < assets.plaque_widths[fitting])) fitting = i;
        if (w > assets.plaque_widths[widest]) widest = i;
    }
    return fitting < assets.plaque_count ? fitting : widest;
}

}  // namespace

PausePlaqueGpuAssets upload_pause_plaque_assets(gpu::Device* device, const plaques::Plaques& plaques,
                                                const pal::Palette& palette,
                                                std::vector<gpu::Texture*>& owned_textures) {
    PausePlaqueGpuAssets out;
    const std::size_t n = std::min<std::size_t>(plaques.plaques.size(), 3);
    for (std::size_t i = 0; i < n; ++i) {
        const shp::Image& picture = plaques.plaques[i];
        if (picture.pixels.empty()) break;
        const render::RgbaImage rgba = render::image_to_rgba(picture, palette);
        gpu::Texture* texture = upload_texture(device, rgba);
        out.plaque_textures[i] = texture;
        owned_textures.push_back(texture);
        out.plaque_widths[i] = float(rgba.width);
        out.plaque_heights[i] = float(rgba.height);
        out.plaque_count = i + 1;
    }
    out.wide_font = plaques.wide_font;
    out.tiny_font = plaques.tiny_font;
    for (std::size_t i = 0; i < 4; ++i) out.layout_values[i] = plaques.info_words[i];
    out.layout_values[4] = plaques.info_extra.value_or(0);
    out.layout_present = plaques.info_extra.has_value();
    return out;
}

PlaqueLayout layout_plaque_text(const PausePlaqueGpuAssets& assets, const pal::Palette& palette, std::uint64_t style,
                                const std::string& text) {
    PlaqueLayout out;
    if (style >= kPlaqueStyles) return out;
    const Font& font = style == 0 ? assets.tiny_font : assets.wide_font;
    if (font.empty() || assets.plaque_count == 0 || !assets.layout_present) return out;

    const std::string shown = styled(text, style);
    const std::int32_t blank = blank_advance(font);
    std::int64_t width = 0;
    for (const char ch : shown) {
        const auto c = static_cast<unsigned char>(ch);
        width += sets_glyph(font, c) ? font[c].right + 1 : blank;
    }
    const auto start_x = std::int64_t(std::floor(double(kCanvasWidth - width) / 2.0));
    const std::int32_t margin = assets.layout_values[0];
    const std::int32_t inset = assets.layout_values[1];
    const float needed = float(2 * std::int64_t(margin) + width);

    out.plaque_index = choose_plaque(assets, needed);
    out.width = assets.plaque_widths[out.plaque_index];
    out.height = assets.plaque_heights[out.plaque_index];
    out.x = std::floor((float(kCanvasWidth) - out.width) / 2.0f);
    out.y = float(assets.layout_values[2 + style]);
    out.built = true;

    const std::int32_t h = text_height(font);
    const std::int32_t g = std::max(std::int32_t(assets.plaque_heights[0]) - 2 * inset - h, 0);
    const float row = float(g / 2 + inset) + out.y + float(h);
    std::int64_t pen = start_x;
    for (const char ch : shown) {
        const auto c = static_cast<unsigned char>(ch);
        if (!sets_glyph(font, c)) {
            pen += blank;
            continue;
        }
        const render::PlacedImage placed = render::place_image(font[c], palette, std::int32_t(pen), std::int32_t(row));
        render::CpuDrawItem item;
        item.image = placed.image;
        item.x = placed.x;
        item.y = placed.y;
        out.glyphs.push_back(std::move(item));
        pen += font[c].right + 1;
    }
    return out;
}

PlaqueText build_plaque_text(gpu::Device* device, const PausePlaqueGpuAssets& assets, const pal::Palette& palette,
                             std::uint64_t style, const std::string& text) {
    const PlaqueLayout layout = layout_plaque_text(assets, palette, style, text);
    PlaqueText out;
    if (!layout.built) return out;
    out.plaque_index = layout.plaque_index;
    out.x = layout.x;
    out.y = layout.y;
    out.width = layout.width;
    out.height = layout.height;
    out.built = true;
    upload_draw_items(device, layout.glyphs, out.textures, out.glyph_items);
    return out;
}

std::string pause_plaque_text(const PausePlaqueGpuAssets& assets) {
    std::string text = i18n::get("pauseplaque_gamepaused", kEnglishPause);
    for (const char ch : styled(text, 1)) {
        if (ch == ' ') continue;
        if (!present(assets.wide_font, static_cast<unsigned char>(ch))) return kEnglishPause;
    }
    return text;
}

PlaqueText build_pause_plaque_text(gpu::Device* device, const PausePlaqueGpuAssets& assets,
                                   const pal::Palette& palette) {
    return build_plaque_text(device, assets, palette, 1, pause_plaque_text(assets));
}

void draw_plaque_text(const SceneDraw& scene, const PausePlaqueGpuAssets& assets, const PlaqueText& plaque) {
    if (!plaque.built || plaque.plaque_index >= assets.plaque_count) return;
    draw_quad(scene, assets.plaque_textures[plaque.plaque_index], plaque.x, plaque.y, plaque.width, plaque.height, 0.0f,
              {});
    for (const GpuDrawItem& item : plaque.glyph_items) draw_item(scene, item);
}

}  // namespace voidhaul::screens
