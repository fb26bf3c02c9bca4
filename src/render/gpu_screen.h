#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/assets/pal.h"
#include "render/cpu_screen.h"
#include "render/scene_draw.h"
#include "render/text_layout.h"
#include "render/upload_batch.h"

// Screens on the GPU: CPU draw items and whole CPU screens uploaded through a batch. Every
// texture created for a screen goes into an owner list the caller keeps beside the screen
// (a failed upload as a null entry, so indexes stay aligned with the CPU lists); the GPU
// items only refer to them. The caller releases the list when it rebuilds or drops the
// screen (release_owned_textures). Main thread.
namespace voidhaul::screens {

using TextureOwnerList = std::vector<gpu::Texture*>;

struct GpuAnimatedSprite {
    std::string name;
    std::uint8_t kind = 0;
    std::array<std::uint16_t, 4> values{};
    std::vector<std::uint16_t> sequence;
    std::array<std::uint8_t, 3> flags{};
    std::vector<GpuDrawItem> frames;
    // Play state.
    std::uint16_t current_frame = 0;
    std::uint16_t ticks = 0;
    std::uint16_t repeats = 0;
    bool finished = false;
    // What a click on it and the portrait shortcut read.
    std::uint8_t type = 0;
    bool portrait = false;
    bool clickable = false;
    // Drawing: a hidden sprite is skipped; a kind-3 sprite shows only while its condition holds.
    bool visible = true;
    bool condition = false;
};

struct GpuScreen {
    std::vector<GpuDrawItem> items;
    std::vector<ClickRegion> regions;
    std::vector<GpuAnimatedSprite> sprites;
    std::int32_t side_extent = 0;  // negative: none of the side margins
};

// The item at the CPU item's place and drawn size (its pixel size where none is set).
GpuDrawItem gpu_draw_item_for(gpu::Texture* texture, const render::CpuDrawItem& item);
GpuDrawItem upload_gpu_draw_item(gpu::Device* device, GpuUploadBatch& batch, TextureOwnerList& owner,
                                 const render::CpuDrawItem& item);
// A batch of its own sized to the list; one owner entry and one GPU item per CPU item.
void upload_draw_items(gpu::Device* device, const std::vector<render::CpuDrawItem>& items, TextureOwnerList& owner,
                       std::vector<GpuDrawItem>& out);
// Appends nothing when the upload fails.
void append_owned_image(std::vector<GpuDrawItem>& out, TextureOwnerList& owner, gpu::Device* device,
                        LazyGpuUploadBatch& batch, const render::PlacedImage& image);
GpuScreen upload_screen(gpu::Device* device, GpuUploadBatch& batch, const CpuScreen& screen, TextureOwnerList& owner);
// Releases every texture of the list through the layer's deferred release and empties it.
void release_owned_textures(gpu::Device* device, TextureOwnerList& owner);
// The one-line label over the scene: centred, or right-aligned to x 312.
void rebuild_hover_label(gpu::Device* device, std::vector<GpuDrawItem>& items, TextureOwnerList& owner,
                         const std::string& text, const Font& font, const pal::Palette& palette, bool right_aligned,
                         float y);

// The staging bytes a list needs: each item and then each mip level rounded up to 16.
std::uint64_t draw_items_staging_bytes(const std::vector<render::CpuDrawItem>& items);

}  // namespace voidhaul::screens
