#include <algorithm>
#include <cstring>

#include "platform/logging/client_log.h"
#include "platform/os/open_file_limit.h"
#include "platform/os/perf_scope.h"
#include "render/cpu_image.h"
#include "render/upload_batch.h"

namespace voidhaul::screens {

namespace {

constexpr const char* kCategory = "gpu upload";

std::uint64_t g_frame_gpu_upload_submissions = 0;
std::uint64_t g_gpu_upload_failures = 0;
GpuUploadTotals g_gpu_upload_totals;
UploadFailureLog g_failure_log;

const char* error_text() {
    const char* e = gpu::last_error();
    return (e && *e) ? e : "(no SDL error text)";
}

std::uint64_t level_bytes(const render::RgbaImage& level) {
    return std::uint64_t(std::max(level.width, 0)) * 4 * std::uint64_t(std::max(level.height, 0));
}

void open_batch(gpu::Device* device, GpuUploadBatch& batch) {
    batch = GpuUploadBatch{};
    batch.command_buffer = gpu::acquire_command_buffer(device);
    if (batch.command_buffer) batch.copy_pass = gpu::begin_copy_pass(batch.command_buffer);
}

// The single-failure warning, within the process-wide budget of 16.
void failure_warning(const GpuUploadBatch& batch, const char* operation, const render::RgbaImage& picture,
                     std::uint64_t total, const char* outcome) {
    if (g_failure_log.written >= g_failure_log.limit) {
        ++g_failure_log.suppressed;
        return;
    }
    ++g_failure_log.written;
    const std::string suffix = open_fd_suffix();
    log_message(Warning, kCategory,
                "%s failed for a %dx%d texture (%llu bytes): %s; batch holds %zu uploads (%llu KiB), %zu textures "
                "recorded%s -- %s",
                operation, picture.width, picture.height, static_cast<unsigned long long>(total), error_text(),
                static_cast<std::size_t>(batch.roll.uploads), static_cast<unsigned long long>(batch.roll.bytes / 1024),
                static_cast<std::size_t>(batch.roll.textures_recorded), suffix.c_str(), outcome);
}

void apply_stop_rule(GpuUploadBatch& batch) {
    if (batch.failed_in_a_row < 2 || batch.stopped) return;
    batch.stopped = true;
    const std::string suffix = open_fd_suffix();
    log_message(Warning, kCategory,
                "the graphics driver refused %zu textures in a row, each after a roll: this batch creates no more "
                "textures and the rest of its images will be blank; %zu textures created this session%s",
                static_cast<std::size_t>(2), static_cast<std::size_t>(g_gpu_upload_totals.textures_created),
                suffix.c_str());
}

void reset_staging(GpuUploadBatch& batch) {
    batch.staging_open = false;
    batch.staging_capacity = 0;
    batch.staging_used = 0;
}

void flush_staged_uploads(gpu::Device* device, GpuUploadBatch& batch) {
    if (!batch.staging) return;
    gpu::unmap_transfer_buffer(device, batch.staging);
    if (batch.copy_pass) {
        for (const GpuUploadBatch::StagedUpload& s : batch.staged) {
            gpu::TextureTransferInfo source{batch.staging, s.offset, s.pixels_per_row, 0};
            gpu::TextureRegion destination{s.texture, s.mip_level, 0, 0, s.width, s.height};
            gpu::upload_to_texture(batch.copy_pass, source, destination);
        }
    }
    batch.spent_staging.push_back(batch.staging);
    batch.staging = nullptr;
    batch.staging_mapped = nullptr;
    batch.staged.clear();
}

void release_spent_staging(gpu::Device* device, GpuUploadBatch& batch) {
    for (gpu::TransferBuffer* b : batch.spent_staging) gpu::release_transfer_buffer(device, b);
    batch.spent_staging.clear();
}

void submit_batch(GpuUploadBatch& batch) {
    if (batch.copy_pass) gpu::end_copy_pass(batch.copy_pass);
    batch.copy_pass = nullptr;
    if (batch.command_buffer) {
        gpu::submit(batch.command_buffer);
        ++g_frame_gpu_upload_submissions;
    }
    batch.command_buffer = nullptr;
}

// Submits what is pending, waits for the GPU and starts a fresh command buffer.
struct SdlUploadRoll {
    gpu::Device* device;
    GpuUploadBatch& batch;

    void operator()() const {
        flush_staged_uploads(device, batch);
        reset_staging(batch);
        submit_batch(batch);
        release_spent_staging(device, batch);
        if (!gpu::wait_for_idle(device))
            log_message(Warning, kCategory, "SDL_WaitForGPUIdle failed during an upload roll: %s", error_text());
        batch.command_buffer = gpu::acquire_command_buffer(device);
        if (batch.command_buffer) batch.copy_pass = gpu::begin_copy_pass(batch.command_buffer);
        if (!batch.copy_pass)
            log_message(Warning, kCategory,
                        "SDL_AcquireGPUCommandBuffer failed after an upload roll: %s -- the rest of this batch's "
                        "textures will be missing",
                        error_text());
    }
};

template <typename Roll>
void roll_upload_batch(const Roll& roll, UploadRollPolicy& policy) {
    roll();
    ++policy.rolls;
    policy.uploads = 0;
    policy.bytes = 0;
}

void roll(gpu::Device* device, GpuUploadBatch& batch) { roll_upload_batch(SdlUploadRoll{device, batch}, batch.roll); }

void drop_staged_of(GpuUploadBatch& batch, gpu::Texture* texture) {
    batch.staged.erase(std::remove_if(batch.staged.begin(), batch.staged.end(),
                                      [&](const GpuUploadBatch::StagedUpload& s) { return s.texture == texture; }),
                       batch.staged.end());
}

// A failure after the texture exists: forget its copies, release it, count it.
void give_up_texture(gpu::Device* device, GpuUploadBatch& batch, gpu::Texture* texture) {
    reset_staging(batch);
    ++batch.failed_textures;
    ++batch.failed_in_a_row;
    drop_staged_of(batch, texture);
    gpu::release_texture(device, texture);
    apply_stop_rule(batch);
}

gpu::TransferBuffer* create_staging(gpu::Device* device, std::uint32_t size) {
    gpu::clear_error();
    return gpu::create_transfer_buffer(device, gpu::TransferBufferCreateInfo{gpu::TransferBufferUsage::Upload, size});
}

enum class StageResult { Staged, TransferFailed, MapFailed };

// Places one level in the staging memory and queues its copy.
StageResult stage_level(gpu::Device* device, GpuUploadBatch& batch, gpu::Texture* texture,
                        const render::RgbaImage& picture, const render::RgbaImage& level, std::uint32_t mip_level,
                        std::uint64_t total) {
    const std::uint64_t bytes = level_bytes(level);
    std::uint64_t offset = (batch.staging_used + 15) / 16 * 16;
    if (!(batch.staging_open && offset + bytes <= batch.staging_capacity)) {
        const auto open_staging = [&] {
            batch.staging_open = true;
            batch.staging_used = bytes;
            batch.staging_capacity =
                static_cast<std::uint32_t>(std::max<std::uint64_t>(std::max(batch.staging_chunk_bytes, 1u), bytes));
        };
        open_staging();
        flush_staged_uploads(device, batch);
        gpu::TransferBuffer* buffer = create_staging(device, batch.staging_capacity);
        if (!buffer) {
            failure_warning(batch, "SDL_CreateGPUTransferBuffer", picture, total, "rolling the batch and retrying once");
            roll(device, batch);
            if (batch.copy_pass) {
                open_staging();
                buffer = create_staging(device, batch.staging_capacity);
            }
        }
        if (!buffer) return StageResult::TransferFailed;
        void* mapped = gpu::map_transfer_buffer(device, buffer, false);
        if (!mapped) {
            gpu::release_transfer_buffer(device, buffer);
            return StageResult::MapFailed;
        }
        batch.staging = buffer;
        batch.staging_mapped = static_cast<std::uint8_t*>(mapped);
        ++g_gpu_upload_totals.staging_buffers;
        g_gpu_upload_totals.staging_bytes += batch.staging_capacity;
        offset = 0;
    } else {
        batch.staging_used = offset + bytes;
    }
    // Rows the picture's bytes do not hold in full are uploaded as zeros, never as whatever
    // the staging memory held before (another picture's pixels).
    const std::size_t row = std::size_t(level.width) * 4;
    std::uint8_t* out = batch.staging_mapped + offset;
    const std::size_t whole_rows = row ? std::min<std::size_t>(level.pixels.size() / row, std::size_t(level.height)) : 0;
    if (whole_rows) std::memcpy(out, level.pixels.data(), whole_rows * row);
    std::memset(out + whole_rows * row, 0, bytes - whole_rows * row);
    batch.staged.push_back({texture, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(level.width),
                            static_cast<std::uint32_t>(level.width), static_cast<std::uint32_t>(level.height),
                            mip_level});
    return StageResult::Staged;
}

// Stages every level; false (after the failure path) when one could not be staged.
bool stage_levels(gpu::Device* device, GpuUploadBatch& batch, gpu::Texture* texture, const render::RgbaImage& picture,
                  const std::vector<render::RgbaImage>& mips, std::uint64_t total) {
    for (std::size_t i = 0; i <= mips.size(); ++i) {
        const render::RgbaImage& level = i == 0 ? picture : mips[i - 1];
        const StageResult r = stage_level(device, batch, texture, picture, level, static_cast<std::uint32_t>(i), total);
        if (r == StageResult::Staged) continue;
        ++g_gpu_upload_failures;
        if (r == StageResult::TransferFailed) {
            failure_warning(batch, "SDL_CreateGPUTransferBuffer", picture, total, "giving up, this texture will be missing");
        } else if (g_failure_log.written < g_failure_log.limit) {
            ++g_failure_log.written;
            const std::string suffix = open_fd_suffix();
            log_message(Warning, kCategory, "SDL_MapGPUTransferBuffer failed for a %dx%d texture: %s%s -- this texture "
                        "will be missing", picture.width, picture.height, gpu::last_error(), suffix.c_str());
        } else {
            ++g_failure_log.suppressed;
        }
        give_up_texture(device, batch, texture);
        return false;
    }
    return true;
}

gpu::Texture* create_picture_texture(gpu::Device* device, const render::RgbaImage& picture, std::size_t mips) {
    gpu::clear_error();
    gpu::TextureCreateInfo info;
    info.format = gpu::TextureFormat::R8G8B8A8Unorm;
    info.usage = gpu::kTextureUsageSampler;
    info.width = static_cast<std::uint32_t>(std::max(picture.width, 0));
    info.height = static_cast<std::uint32_t>(std::max(picture.height, 0));
    info.num_levels = static_cast<std::uint32_t>(std::min<std::size_t>(mips + 1, 0xFFFFFFFFu));
    return gpu::create_texture(device, info);
}

}  // namespace

const std::vector<render::RgbaImage> kNoMips;

GpuUploadBatch begin_gpu_upload_batch(gpu::Device* device) {
    GpuUploadBatch batch;
    open_batch(device, batch);
    return batch;
}

void end_gpu_upload_batch(gpu::Device* device, GpuUploadBatch& batch) {
    static std::int32_t perf_slot = -1;
    perf::Scope scope(perf_slot, "upload.batch_submit");
    flush_staged_uploads(device, batch);
    submit_batch(batch);
    release_spent_staging(device, batch);
    if (batch.not_tried != 0)
        log_message(Warning, kCategory, "%zu textures of this batch were not tried after the driver ran out (%zu could "
                    "not be created)", static_cast<std::size_t>(batch.not_tried),
                    static_cast<std::size_t>(batch.failed_textures));
    const std::uint64_t withheld = g_failure_log.suppressed;
    g_failure_log.suppressed = 0;
    if (withheld != 0) {
        const std::string suffix = open_fd_suffix();
        log_message(Warning, kCategory,
                    "%zu more upload failure warnings were not written; %zu textures could not be created this "
                    "session%s",
                    static_cast<std::size_t>(withheld), static_cast<std::size_t>(g_gpu_upload_failures), suffix.c_str());
    }
    batch = GpuUploadBatch{};
}

GpuUploadBatch& LazyGpuUploadBatch::open() {
    if (!is_open) {
        open_batch(device, batch);
        is_open = true;
    }
    return batch;
}

void LazyGpuUploadBatch::finish() {
    if (!is_open) return;
    end_gpu_upload_batch(device, batch);
    is_open = false;
}

gpu::Texture* upload_levels_batched(gpu::Device* device, GpuUploadBatch& batch, const render::RgbaImage& picture,
                                    const std::vector<render::RgbaImage>& mips) {
    if (!batch.copy_pass) return nullptr;
    // A picture without pixels (a damaged frame converts to one) is no refusal of the driver:
    // it must not roll the batch or count towards stopping it.
    if (picture.width <= 0 || picture.height <= 0) return nullptr;
    if (batch.failed_in_a_row > 1) {
        ++batch.not_tried;
        ++g_gpu_upload_totals.textures_not_tried;
        return nullptr;
    }
    std::uint64_t total = level_bytes(picture);
    for (const render::RgbaImage& m : mips) total += level_bytes(m);
    UploadRollPolicy& policy = batch.roll;
    if (policy.uploads != 0 &&
        (policy.uploads >= policy.max_uploads || (policy.max_bytes != 0 && policy.bytes + total > policy.max_bytes))) {
        log_message(Info, kCategory,
                    "batch roll %zu: %zu textures recorded so far, submitting %zu uploads (%llu KiB) and waiting for "
                    "the GPU",
                    static_cast<std::size_t>(policy.rolls + 1), static_cast<std::size_t>(policy.textures_recorded),
                    static_cast<std::size_t>(policy.uploads), static_cast<unsigned long long>(policy.bytes / 1024));
        roll(device, batch);
        if (!batch.copy_pass) return nullptr;
    }
    gpu::Texture* texture = create_picture_texture(device, picture, mips.size());
    if (!texture) {
        failure_warning(batch, "SDL_CreateGPUTexture", picture, total, "rolling the batch and retrying once");
        roll(device, batch);
        if (batch.copy_pass) texture = create_picture_texture(device, picture, mips.size());
        if (!texture) {
            ++g_gpu_upload_failures;
            failure_warning(batch, "SDL_CreateGPUTexture", picture, total, "giving up, this texture will be missing");
            ++batch.failed_textures;
            ++batch.failed_in_a_row;
            apply_stop_rule(batch);
            return nullptr;
        }
    }
    if (!stage_levels(device, batch, texture, picture, mips, total)) return nullptr;
    ++policy.textures_recorded;
    ++g_gpu_upload_totals.textures_created;
    batch.failed_in_a_row = 0;
    ++policy.uploads;
    policy.bytes += total;
    return texture;
}

bool restage_texture_batched(gpu::Device* device, GpuUploadBatch& batch, gpu::Texture* texture,
                             const render::RgbaImage& picture) {
    if (!batch.copy_pass || !texture || picture.width <= 0 || picture.height <= 0 ||
        gpu::texture_width(texture) != static_cast<std::uint32_t>(picture.width) ||
        gpu::texture_height(texture) != static_cast<std::uint32_t>(picture.height))
        return false;
    const std::uint64_t total = level_bytes(picture);
    const StageResult r = stage_level(device, batch, texture, picture, picture, 0, total);
    if (r != StageResult::Staged) {
        reset_staging(batch);
        drop_staged_of(batch, texture);
        return false;
    }
    ++batch.roll.uploads;
    batch.roll.bytes += total;
    return true;
}

gpu::Texture* upload_texture_batched(gpu::Device* device, GpuUploadBatch& batch, const render::RgbaImage& picture) {
    return upload_levels_batched(device, batch, picture, kNoMips);
}

gpu::Texture* upload_draw_item_texture(gpu::Device* device, GpuUploadBatch& batch, const render::CpuDrawItem& item) {
    gpu::Texture* texture = upload_levels_batched(device, batch, item.image, item.mips);
    const float w = item.draw_width > 0 ? item.draw_width : static_cast<float>(item.image.width);
    const float h = item.draw_height > 0 ? item.draw_height : static_cast<float>(item.image.height);
    if (texture && (w != static_cast<float>(item.image.width) || h != static_cast<float>(item.image.height)))
        note_hd_texture(render::item_texture_bytes(item));
    return texture;
}

gpu::Texture* upload_texture(gpu::Device* device, const render::RgbaImage& picture) {
    GpuUploadBatch batch = begin_gpu_upload_batch(device);
    const std::uint64_t bytes = level_bytes(picture);
    batch.staging_chunk_bytes = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(bytes, 1, kStagingChunkBytes));
    gpu::Texture* texture = upload_texture_batched(device, batch, picture);
    end_gpu_upload_batch(device, batch);
    return texture;
}

std::uint64_t gpu_upload_failure_count() { return g_gpu_upload_failures; }
GpuUploadTotals gpu_upload_totals() { return g_gpu_upload_totals; }

void note_hd_texture(std::uint64_t bytes) {
    ++g_gpu_upload_totals.hd_textures;
    g_gpu_upload_totals.hd_texture_bytes += bytes;
}

std::uint64_t frame_gpu_upload_submission_count() { return g_frame_gpu_upload_submissions; }
void reset_frame_gpu_upload_submission_count() { g_frame_gpu_upload_submissions = 0; }

std::string open_fd_suffix() {
    const std::int32_t count = platform::open_file_descriptor_count();
    if (count < 0) return {};
    return ", open file descriptors " + std::to_string(count);
}

UploadFailureLog& upload_failure_log() { return g_failure_log; }

void reset_gpu_upload_state_for_tests() {
    g_frame_gpu_upload_submissions = 0;
    g_gpu_upload_failures = 0;
    g_gpu_upload_totals = {};
    g_failure_log = {};
}

}  // namespace voidhaul::screens
