#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/assets/pal.h"
#include "formats/assets/plaques.h"
#include "render/cpu_draw_item.h"
#include "render/gpu/gpu.h"
#include "render/scene_draw.h"
#include "render/text_layout.h"

// Short flight messages set on a stock plaque picture in a stock plaque font: the comm caption,
// the notice line, the landing greeting and the pause message. Main thread.
namespace voidhaul::screens {

// The uploaded plaque pictures and what is needed to set text on them. The textures belong to
// the texture list passed to the upload; this record releases nothing.
struct PausePlaqueGpuAssets {
    std::array<gpu::Texture*, 3> plaque_textures{};
    std::array<float, 3> plaque_widths{};
    std::array<float, 3> plaque_heights{};
    std::uint64_t plaque_count = 0;
    std::vector<shp::Image> wide_font;
    std::vector<shp::Image> tiny_font;
    // Horizontal margin, vertical inset, top row of styles 0, 1 and 2.
    std::array<std::uint16_t, 5> layout_values{};
    bool layout_present = false;
};

// A built plaque. Its holder releases the glyph textures when it replaces or drops it.
struct PlaqueText {
    std::vector<gpu::Texture*> textures;
    std::vector<GpuDrawItem> glyph_items;
    std::uint64_t plaque_index = 0;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool built = false;
};

// A plaque laid out on the CPU: which picture, where, and the glyphs to upload.
struct PlaqueLayout {
    std::uint64_t plaque_index = 0;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    std::vector<render::CpuDrawItem> glyphs;
    bool built = false;
};

inline constexpr std::uint64_t kPlaqueStyles = 3;

PausePlaqueGpuAssets upload_pause_plaque_assets(gpu::Device* device, const plaques::Plaques& plaques,
                                                const pal::Palette& palette,
                                                std::vector<gpu::Texture*>& owned_textures);

// Style 0: capitals in the tiny font; styles 1 and 2: small letters in the wide font. The
// narrowest plaque the text fits on, else the widest; centred on the 320-pixel canvas.
PlaqueLayout layout_plaque_text(const PausePlaqueGpuAssets& assets, const pal::Palette& palette, std::uint64_t style,
                                const std::string& text);
PlaqueText build_plaque_text(gpu::Device* device, const PausePlaqueGpuAssets& assets, const pal::Palette& palette,
                             std::uint64_t style, const std::string& text);

// The translated pause text, or "Game Paused" when the wide font cannot set it.
std::string pause_plaque_text(const PausePlaqueGpuAssets& assets);
PlaqueText build_pause_plaque_text(gpu::Device* device, const PausePlaqueGpuAssets& assets,
                                   const pal::Palette& palette);

// The plaque picture, then the glyphs; nothing for an unbuilt plaque.
void draw_plaque_text(const SceneDraw& scene, const PausePlaqueGpuAssets& assets, const PlaqueText& plaque);

}  // namespace voidhaul::screens
