#include <algorithm>

#include "render/glyph_cache.h"
#include "render/gpu_screen.h"

namespace voidhaul::screens {

namespace {

std::uint64_t level_bytes(const render::RgbaImage& level) {
    return std::uint64_t(std::max(level.width, 0)) * 4 * std::uint64_t(std::max(level.height, 0));
}

std::vector<GpuDrawItem> upload_frames(gpu::Device* device, GpuUploadBatch& batch, TextureOwnerList& owner,
                                       const std::vector<render::CpuDrawItem>& frames) {
    std::vector<GpuDrawItem> out;
    out.reserve(frames.size());
    for (const render::CpuDrawItem& frame : frames) out.push_back(upload_gpu_draw_item(device, batch, owner, frame));
    return out;
}

}  // namespace

GpuDrawItem gpu_draw_item_for(gpu::Texture* texture, const render::CpuDrawItem& item) {
    GpuDrawItem out;
    out.texture = texture;
    out.x = item.x;
    out.y = item.y;
    out.width = item.draw_width > 0 ? item.draw_width : static_cast<float>(item.image.width);
    out.height = item.draw_height > 0 ? item.draw_height : static_cast<float>(item.image.height);
    return out;
}

GpuDrawItem upload_gpu_draw_item(gpu::Device* device, GpuUploadBatch& batch, TextureOwnerList& owner,
                                 const render::CpuDrawItem& item) {
    gpu::Texture* texture = upload_draw_item_texture(device, batch, item);
    owner.push_back(texture);
    return gpu_draw_item_for(texture, item);
}

std::uint64_t draw_items_staging_bytes(const std::vector<render::CpuDrawItem>& items) {
    std::uint64_t total = 0;
    for (const render::CpuDrawItem& item : items) {
        total = (total + 15) / 16 * 16 + level_bytes(item.image);
        for (const render::RgbaImage& mip : item.mips) total = (total + 15) / 16 * 16 + level_bytes(mip);
    }
    return total;
}

void upload_draw_items(gpu::Device* device, const std::vector<render::CpuDrawItem>& items, TextureOwnerList& owner,
                       std::vector<GpuDrawItem>& out) {
    if (items.empty()) return;
    GpuUploadBatch batch = begin_gpu_upload_batch(device);
    batch.staging_chunk_bytes =
        static_cast<std::uint32_t>(std::clamp<std::uint64_t>(draw_items_staging_bytes(items), 1, kStagingChunkBytes));
    for (const render::CpuDrawItem& item : items) out.push_back(upload_gpu_draw_item(device, batch, owner, item));
    end_gpu_upload_batch(device, batch);
}

void append_owned_image(std::vector<GpuDrawItem>& out, TextureOwnerList& owner, gpu::Device* device,
                        LazyGpuUploadBatch& batch, const render::PlacedImage& image) {
    gpu::Texture* texture = upload_texture_batched(device, batch.open(), image.image);
    if (!texture) return;
    owner.push_back(texture);
    GpuDrawItem item;
    item.texture = texture;
    item.x = image.x;
    item.y = image.y;
    item.width = static_cast<float>(image.image.width);
    item.height = static_cast<float>(image.image.height);
    out.push_back(item);
}

GpuScreen upload_screen(gpu::Device* device, GpuUploadBatch& batch, const CpuScreen& screen, TextureOwnerList& owner) {
    GpuScreen out;
    out.regions = screen.regions;
    out.items = upload_frames(device, batch, owner, screen.items);
    out.sprites.reserve(screen.sprites.size());
    for (const AnimatedSprite& sprite : screen.sprites) {
        GpuAnimatedSprite g;
        g.name = sprite.name;
        g.kind = sprite.kind;
        g.values = sprite.values;
        g.sequence = sprite.sequence;
        g.flags = sprite.flags;
        g.visible = sprite.visible;
        g.type = sprite.sprite_number;
        g.clickable = sprite.stock_sprite && sprite.kind == 5;  // a click plays it first
        g.frames = upload_frames(device, batch, owner, sprite.frames);
        // Looping kinds show their first moving frame at once.
        g.current_frame = (sprite.kind == 4 || sprite.kind == 5) && sprite.values[0] > 1 ? 1 : 0;
        out.sprites.push_back(std::move(g));
    }
    return out;
}

void release_owned_textures(gpu::Device* device, TextureOwnerList& owner) {
    for (gpu::Texture* t : owner) gpu::release_texture(device, t);
    owner.clear();
}

void rebuild_hover_label(gpu::Device* device, std::vector<GpuDrawItem>& items, TextureOwnerList& owner,
                         const std::string& text, const Font& font, const pal::Palette& palette, bool right_aligned,
                         float y) {
    release_owned_textures(device, owner);
    items.clear();
    if (text.empty()) return;
    const float width = measure_text(text, font, 0, 1, -1);
    CpuScreen placed;
    const float x = right_aligned ? 312.0f - width : (320.0f - width) * 0.5f;
    append_text(placed, text, font, palette, x, y, 1, -1);
    upload_draw_items(device, placed.items, owner, items);
}

}  // namespace voidhaul::screens
