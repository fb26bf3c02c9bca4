#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/cpu_draw_item.h"
#include "render/gpu/gpu.h"
#include "render/rgba_image.h"

// GPU upload batches: textures created at once, their pixels staged in shared transfer
// buffers and copied in one copy pass, submitted once when the batch ends. A batch rolls
// (submits, waits for the GPU, starts afresh) before too many uploads or bytes are pending,
// retries a refused texture once after a roll, and stops creating textures after two refusals
// in a row. Main thread only.
namespace voidhaul::screens {

// When a batch rolls, and its running counts.
struct UploadRollPolicy {
    std::uint64_t max_uploads = 512;
    std::uint64_t max_bytes = 32ull << 20;  // 0: no byte limit
    std::uint64_t uploads = 0;              // textures recorded since the last roll
    std::uint64_t bytes = 0;                // their bytes, every level counted
    std::uint64_t textures_recorded = 0;    // in the whole life of the batch
    std::uint64_t rolls = 0;
};

inline constexpr std::uint32_t kStagingChunkBytes = 4u << 20;

struct GpuUploadBatch {
    struct StagedUpload {
        gpu::Texture* texture = nullptr;
        std::uint32_t offset = 0;
        std::uint32_t pixels_per_row = 0;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t mip_level = 0;
    };

    gpu::CommandBuffer* command_buffer = nullptr;
    gpu::CopyPass* copy_pass = nullptr;  // none: the batch accepts no uploads
    std::vector<gpu::TransferBuffer*> spent_staging;
    gpu::TransferBuffer* staging = nullptr;
    std::uint8_t* staging_mapped = nullptr;
    std::vector<StagedUpload> staged;
    std::uint32_t staging_chunk_bytes = kStagingChunkBytes;
    bool staging_open = false;
    std::uint32_t staging_capacity = 0;
    std::uint64_t staging_used = 0;
    UploadRollPolicy roll;
    std::uint64_t failed_textures = 0;
    std::uint64_t failed_in_a_row = 0;
    std::uint64_t not_tried = 0;
    bool stopped = false;
};

// A batch begun on the first texture that needs it; the destructor finishes it.
struct LazyGpuUploadBatch {
    explicit LazyGpuUploadBatch(gpu::Device* device) : device(device) {}
    ~LazyGpuUploadBatch() { finish(); }
    LazyGpuUploadBatch(const LazyGpuUploadBatch&) = delete;
    LazyGpuUploadBatch& operator=(const LazyGpuUploadBatch&) = delete;

    GpuUploadBatch& open();
    void finish();

    gpu::Device* device = nullptr;
    GpuUploadBatch batch;
    bool is_open = false;
};

struct GpuUploadTotals {
    std::uint64_t textures_created = 0;
    std::uint64_t textures_not_tried = 0;
    std::uint64_t staging_buffers = 0;
    std::uint64_t staging_bytes = 0;
    std::uint64_t hd_textures = 0;
    std::uint64_t hd_texture_bytes = 0;
};

// A command buffer with a copy pass; without one (acquisition refused) the batch is inert.
GpuUploadBatch begin_gpu_upload_batch(gpu::Device* device);
// Records what is staged, submits, releases the staging buffers, writes the end-of-batch
// warnings and leaves the batch empty. Does not wait for the GPU.
void end_gpu_upload_batch(gpu::Device* device, GpuUploadBatch& batch);

// A texture holding the picture (null on failure); the caller owns it.
gpu::Texture* upload_texture_batched(gpu::Device* device, GpuUploadBatch& batch, const render::RgbaImage& picture);
// The item's picture with its mip levels; counts high-resolution items in the totals.
gpu::Texture* upload_draw_item_texture(gpu::Device* device, GpuUploadBatch& batch, const render::CpuDrawItem& item);
// One picture in a batch of its own.
gpu::Texture* upload_texture(gpu::Device* device, const render::RgbaImage& picture);
// The one worker behind every upload: level 0 is the picture, then the given levels.
gpu::Texture* upload_levels_batched(gpu::Device* device, GpuUploadBatch& batch, const render::RgbaImage& picture,
                                    const std::vector<render::RgbaImage>& mips);
// Writes a picture of the texture's own size into level 0 of an existing texture (the glyph
// cache reuses a texture for another palette). False when the batch cannot take it.
bool restage_texture_batched(gpu::Device* device, GpuUploadBatch& batch, gpu::Texture* texture,
                             const render::RgbaImage& picture);

std::uint64_t gpu_upload_failure_count();
GpuUploadTotals gpu_upload_totals();
void note_hd_texture(std::uint64_t bytes);
std::uint64_t frame_gpu_upload_submission_count();
void reset_frame_gpu_upload_submission_count();

// ", open file descriptors N", or empty when they cannot be counted.
std::string open_fd_suffix();

extern const std::vector<render::RgbaImage> kNoMips;

// Process-wide state, exposed for tests that start each case afresh.
struct UploadFailureLog {
    std::uint64_t limit = 16;
    std::uint64_t written = 0;     // since start, never reset
    std::uint64_t suppressed = 0;  // since the last batch end
};
UploadFailureLog& upload_failure_log();
void reset_gpu_upload_state_for_tests();

}  // namespace voidhaul::screens
