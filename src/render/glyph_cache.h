#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "formats/assets/pal.h"
#include "render/cpu_screen.h"
#include "render/scene_draw.h"
#include "render/text_layout.h"
#include "render/upload_batch.h"

// Text as pictures: appended to a CPU screen one picture per glyph, or through the
// process-wide glyph cache, which makes one GPU texture per (font, character, palette) the
// first time it is needed, so rebuilding a page only appends draw items. A font is known by
// the address of its first glyph picture: it must stay in place while the cache holds it.
//
// The cache is bounded: at most kMaxGlyphPalettes palettes are interned; a new palette beyond
// that takes the index of the least recently used one, and that palette's glyph textures are
// rewritten in place with the new colours when next used. Textures are never freed before
// release_cached_glyph_textures, so an item made earlier never names a freed texture (it may
// show the newer palette's colours). Main thread.
namespace voidhaul::screens {

inline constexpr std::size_t kMaxGlyphPalettes = 64;

struct GlyphSlotTable {
    struct Key {
        const void* font = nullptr;
        std::uint64_t glyph = 0;
        std::uint64_t palette = 0;
        auto operator<=>(const Key&) const = default;
    };

    std::map<Key, std::uint64_t> slots;
    std::vector<pal::Palette> palettes;
    std::vector<std::uint64_t> palette_hashes;
    std::uint64_t next_slot = 0;
    std::uint64_t lookups = 0;
    // Per palette index: times it was handed to another palette, and its last use.
    std::vector<std::uint64_t> palette_generations;
    std::vector<std::uint64_t> palette_last_use;
    std::uint64_t use_clock = 0;

    std::uint64_t intern_palette(const pal::Palette& palette);
    std::uint64_t resolve(const void* font, std::uint64_t glyph, std::uint64_t palette, bool& created);
    void clear();
};

// FNV-1a over the 768 bytes of the palette, from 0x14650fb0739d0383.
std::uint64_t palette_hash(const pal::Palette& palette);

// One picture per inked glyph into the screen's items; the pen's x after the text.
float append_text(CpuScreen& screen, std::string_view text, const Font& font, const pal::Palette& palette, float x,
                  float y, std::int32_t spacing, float space_width);
// One GPU item per inked glyph whose texture exists; new glyphs are uploaded into the lazy
// batch, which the caller finishes before drawing. The pen's x after the text.
float append_text_cached(std::vector<GpuDrawItem>& out, gpu::Device* device, LazyGpuUploadBatch& batch,
                         std::string_view text, const Font& font, const pal::Palette& palette, float x, float y,
                         std::int32_t spacing, float space_width);
void release_cached_glyph_textures(gpu::Device* device);
std::uint64_t cached_glyph_texture_count();
std::uint64_t cached_glyph_lookups();
// The process-wide table, for tests.
const GlyphSlotTable& glyph_slot_table();

}  // namespace voidhaul::screens
