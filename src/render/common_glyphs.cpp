#include <algorithm>
#include <cstring>

#include "platform/logging/client_log.h"
#include "platform/os/perf_scope.h"
#include "render/cpu_image.h"
#include "render/glyph_cache.h"

namespace voidhaul::screens {

namespace {

struct GlyphCache {
    GlyphSlotTable slots;
    std::vector<gpu::Texture*> textures;           // by slot; null: not made or failed
    std::vector<bool> failure_reported;            // by slot
    std::vector<std::uint64_t> texture_generation;  // by slot: the palette generation drawn
};

GlyphCache& cache() {
    static GlyphCache c;
    return c;
}

thread_local std::vector<GlyphPlacement> t_placements;

const void* font_address(const Font& font) { return font.empty() ? nullptr : static_cast<const void*>(&font[0]); }

}  // namespace

std::uint64_t palette_hash(const pal::Palette& palette) {
    std::uint64_t hash = 0x14650fb0739d0383ull;
    for (const pal::Color& c : palette) {
        for (const std::uint8_t byte : {c.r, c.g, c.b}) {
            hash ^= byte;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

std::uint64_t GlyphSlotTable::intern_palette(const pal::Palette& palette) {
    const std::uint64_t hash = palette_hash(palette);
    ++use_clock;
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        if (palette_hashes[i] == hash && palettes[i] == palette) {
            palette_last_use[i] = use_clock;
            return i;
        }
    }
    if (palettes.size() < kMaxGlyphPalettes) {
        palettes.push_back(palette);
        palette_hashes.push_back(hash);
        palette_generations.push_back(0);
        palette_last_use.push_back(use_clock);
        return palettes.size() - 1;
    }
    const std::size_t oldest =
        static_cast<std::size_t>(std::min_element(palette_last_use.begin(), palette_last_use.end()) - palette_last_use.begin());
    palettes[oldest] = palette;
    palette_hashes[oldest] = hash;
    ++palette_generations[oldest];
    palette_last_use[oldest] = use_clock;
    return oldest;
}

std::uint64_t GlyphSlotTable::resolve(const void* font, std::uint64_t glyph, std::uint64_t palette, bool& created) {
    ++lookups;
    const auto [it, inserted] = slots.try_emplace(Key{font, glyph, palette}, next_slot);
    created = inserted;
    if (inserted) ++next_slot;
    return it->second;
}

void GlyphSlotTable::clear() { *this = GlyphSlotTable{}; }

float append_text(CpuScreen& screen, std::string_view text, const Font& font, const pal::Palette& palette, float x,
                  float y, std::int32_t spacing, float space_width) {
    std::vector<GlyphPlacement> placements;
    const float pen = layout_text(placements, text, font, x, y, spacing, space_width);
    for (const GlyphPlacement& p : placements) {
        render::CpuDrawItem item;
        item.image = render::image_to_rgba(font[p.glyph], palette);
        item.x = p.x;
        item.y = p.y;
        screen.items.push_back(std::move(item));
    }
    return pen;
}

float append_text_cached(std::vector<GpuDrawItem>& out, gpu::Device* device, LazyGpuUploadBatch& batch,
                         std::string_view text, const Font& font, const pal::Palette& palette, float x, float y,
                         std::int32_t spacing, float space_width) {
    static std::int32_t perf_slot = -1;
    perf::Scope scope(perf_slot, "text.append_cached");
    GlyphCache& c = cache();
    std::vector<GlyphPlacement>& placements = t_placements;
    placements.clear();
    const float pen = layout_text(placements, text, font, x, y, spacing, space_width);
    if (placements.empty()) return pen;
    const std::uint64_t palette_index = c.slots.intern_palette(palette);
    const std::uint64_t generation = c.slots.palette_generations[palette_index];
    for (const GlyphPlacement& p : placements) {
        bool created = false;
        const std::uint64_t slot = c.slots.resolve(font_address(font), p.glyph, palette_index, created);
        if (slot >= c.textures.size()) {
            c.textures.resize(slot + 1, nullptr);
            c.failure_reported.resize(slot + 1, false);
            c.texture_generation.resize(slot + 1, 0);
        }
        gpu::Texture*& texture = c.textures[slot];
        if (texture && c.texture_generation[slot] != generation) {
            // The palette index now stands for other colours: rewrite the texture in place.
            const render::RgbaImage picture = render::image_to_rgba(font[p.glyph], palette);
            if (restage_texture_batched(device, batch.open(), texture, picture)) c.texture_generation[slot] = generation;
        }
        if (!texture) {
            const render::RgbaImage picture = render::image_to_rgba(font[p.glyph], palette);
            texture = upload_texture_batched(device, batch.open(), picture);
            c.texture_generation[slot] = generation;
            if (!texture && !c.failure_reported[slot]) {
                c.failure_reported[slot] = true;
                log_message(Warning, "glyphs",
                            "glyph texture upload failed: slot=%zu char=%zu (0x%02zx) palette=%zu size=%dx%d -- this "
                            "glyph will not draw and will be retried on every MFD rebuild",
                            static_cast<std::size_t>(slot), static_cast<std::size_t>(p.glyph),
                            static_cast<std::size_t>(p.glyph), static_cast<std::size_t>(palette_index), picture.width,
                            picture.height);
            }
        }
        if (!texture) continue;
        GpuDrawItem item;
        item.texture = texture;
        item.x = p.x;
        item.y = p.y;
        item.width = static_cast<float>(p.width);
        item.height = static_cast<float>(p.height);
        out.push_back(item);
    }
    return pen;
}

void release_cached_glyph_textures(gpu::Device* device) {
    GlyphCache& c = cache();
    for (gpu::Texture* t : c.textures) gpu::release_texture(device, t);
    c.textures.clear();
    c.failure_reported.clear();
    c.texture_generation.clear();
    c.slots.clear();
}

std::uint64_t cached_glyph_texture_count() { return cache().slots.next_slot; }
std::uint64_t cached_glyph_lookups() { return cache().slots.lookups; }
const GlyphSlotTable& glyph_slot_table() { return cache().slots; }

}  // namespace voidhaul::screens
