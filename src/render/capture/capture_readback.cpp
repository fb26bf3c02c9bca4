#include "render/capture/capture_readback.h"

#include "render/capture/avi_capture.h"

namespace voidhaul::capture {

CaptureReadback::CaptureReadback(Clock now_ns, FencePoll fence_signalled)
    : now_ns_(now_ns ? now_ns : steady_now_ns), fence_signalled_(fence_signalled ? fence_signalled : gpu::query_fence) {}

void CaptureReadback::deliver_oldest(gpu::Device* device, bool wait) {
    if (pending_ == 0) return;
    Slot& slot = slots_[std::size_t(oldest_)];
    if (wait) gpu::wait_for_fences(device, true, &slot.fence, 1);
    // A download of an earlier recording never reaches a later one.
    if (avi_capture_active() && slot.session_id == avi_capture_session_id()) {
        if (const void* pixels = gpu::map_transfer_buffer(device, slot.buffer, false)) {
            avi_capture_add_frame_rgba32(pixels, width_, height_, width_ * 4);
            gpu::unmap_transfer_buffer(device, slot.buffer);
        }
    }
    gpu::release_fence(device, slot.fence);
    slot.fence = nullptr;
    oldest_ = (oldest_ + 1) % int(slots_.size());
    --pending_;
}

void CaptureReadback::drop_in_flight(gpu::Device* device) {
    for (int i = 0; i < pending_; ++i) {
        Slot& slot = slots_[std::size_t((oldest_ + i) % int(slots_.size()))];
        gpu::wait_for_fences(device, true, &slot.fence, 1);
        gpu::release_fence(device, slot.fence);
        slot.fence = nullptr;
    }
    pending_ = 0;
    oldest_ = 0;
}

void CaptureReadback::release_buffers(gpu::Device* device) {
    drop_in_flight(device);
    for (Slot& slot : slots_) {
        gpu::release_transfer_buffer(device, slot.buffer);
        slot.buffer = nullptr;
    }
    gpu::release_texture(device, staging_);
    staging_ = nullptr;
    width_ = 0;
    height_ = 0;
}

void CaptureReadback::release(gpu::Device* device) { release_buffers(device); }

bool CaptureReadback::due(std::uint32_t session_id) {
    if (session_id != last_session_id_) {
        last_session_id_ = session_id;
        interval_ns_ = kCaptureIntervalNs;
        scheduled_ = false;
    }
    const std::uint64_t now = now_ns_();
    if (!scheduled_) {
        scheduled_ = true;
        due_ns_ = now + interval_ns_;
        return true;
    }
    if (interval_ns_ == 0) return true;
    // Early by more than an eighth of the interval: not yet.
    if (now + interval_ns_ / 8 < due_ns_) return false;
    // Fallen behind by more than two intervals: start the schedule again from now.
    due_ns_ = now > due_ns_ + 2 * interval_ns_ ? now : due_ns_ + interval_ns_;
    return true;
}

void CaptureReadback::step(gpu::Device* device, gpu::Texture* source, int source_width, int source_height) {
    while (pending_ > 0 && fence_signalled_(device, slots_[std::size_t(oldest_)].fence)) deliver_oldest(device, false);

    if (!avi_capture_active()) {
        bool buffers = staging_ != nullptr;
        for (const Slot& slot : slots_) buffers = buffers || slot.buffer;
        if (pending_ > 0 || buffers) release_buffers(device);
        return;
    }
    const int w = avi_capture_width(), h = avi_capture_height();
    if (w <= 0 || h <= 0 || source_width <= 0 || source_height <= 0 || !source) return;
    if (w != width_ || h != height_) {
        release_buffers(device);
        width_ = w;
        height_ = h;
    }
    const std::uint32_t session_id = avi_capture_session_id();
    if (!due(session_id)) return;

    if (pending_ == int(slots_.size())) deliver_oldest(device, true);
    Slot& slot = slots_[std::size_t((oldest_ + pending_) % int(slots_.size()))];
    if (!slot.buffer) {
        gpu::TransferBufferCreateInfo info{gpu::TransferBufferUsage::Download, std::uint32_t(w) * std::uint32_t(h) * 4};
        slot.buffer = gpu::create_transfer_buffer(device, info);
        if (!slot.buffer) return;
    }

    gpu::Texture* copy_from = source;
    gpu::CommandBuffer* cb = nullptr;
    if (source_width == w && source_height == h) {
        cb = gpu::acquire_command_buffer(device);
        if (!cb) return;
    } else {
        if (!staging_) {
            gpu::TextureCreateInfo info;
            info.format = gpu::TextureFormat::R8G8B8A8Unorm;
            info.usage = gpu::kTextureUsageColorTarget;
            info.width = std::uint32_t(w);
            info.height = std::uint32_t(h);
            staging_ = gpu::create_texture(device, info);
            if (!staging_) return;
        }
        cb = gpu::acquire_command_buffer(device);
        if (!cb) return;
        // Whole multiples keep pixels sharp; any other scale is filtered.
        const bool whole = w >= source_width && h >= source_height && w % source_width == 0 && h % source_height == 0;
        gpu::BlitInfo blit;
        blit.source = {source, 0, 0, 0, std::uint32_t(source_width), std::uint32_t(source_height)};
        blit.destination = {staging_, 0, 0, 0, std::uint32_t(w), std::uint32_t(h)};
        blit.load_op = gpu::LoadOp::DontCare;
        blit.filter = whole ? gpu::Filter::Nearest : gpu::Filter::Linear;
        gpu::blit_texture(cb, blit);
        copy_from = staging_;
    }

    gpu::CopyPass* copy = gpu::begin_copy_pass(cb);
    gpu::TextureRegion region{copy_from, 0, 0, 0, std::uint32_t(w), std::uint32_t(h)};
    gpu::TextureTransferInfo into{slot.buffer, 0, std::uint32_t(w), std::uint32_t(h)};
    gpu::download_from_texture(copy, region, into);
    gpu::end_copy_pass(copy);
    gpu::Fence* fence = gpu::submit_and_acquire_fence(cb);
    if (!fence) return;  // this frame is lost
    slot.fence = fence;
    slot.session_id = session_id;
    ++pending_;
}

}  // namespace voidhaul::capture
