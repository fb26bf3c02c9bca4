#pragma once

#include <array>
#include <cstdint>

#include "render/gpu/gpu.h"

// The GPU read-back of video capture: once a frame, while a recording runs, the game picture
// (an RGBA8 texture) is copied into one of three download buffers, scaled first through a
// staging texture when its size is not the recording's. Finished downloads go to the
// recording at most 60 times a second; only a fourth capture waits for the oldest download.
// Main thread.
namespace voidhaul::capture {

class CaptureReadback {
public:
    using Clock = std::uint64_t (*)();  // nanoseconds, monotonic
    using FencePoll = bool (*)(gpu::Device*, gpu::Fence*);

    // Null arguments: the steady clock and gpu::query_fence.
    explicit CaptureReadback(Clock now_ns = nullptr, FencePoll fence_signalled = nullptr);

    void step(gpu::Device* device, gpu::Texture* source, int source_width, int source_height);
    // Frees buffers, texture and pending downloads (at shutdown).
    void release(gpu::Device* device);

    int pending() const { return pending_; }
    int width() const { return width_; }
    int height() const { return height_; }

    static constexpr std::uint64_t kCaptureIntervalNs = 16'666'666;  // 60 captures a second

private:
    struct Slot {
        gpu::TransferBuffer* buffer = nullptr;
        gpu::Fence* fence = nullptr;
        std::uint32_t session_id = 0;
    };

    void release_buffers(gpu::Device* device);
    void deliver_oldest(gpu::Device* device, bool wait);
    void drop_in_flight(gpu::Device* device);
    bool due(std::uint32_t session_id);

    Clock now_ns_;
    FencePoll fence_signalled_;
    std::array<Slot, 3> slots_{};
    gpu::Texture* staging_ = nullptr;
    int oldest_ = 0;
    int pending_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t last_session_id_ = 0;
    std::uint64_t interval_ns_ = 0;
    std::uint64_t due_ns_ = 0;
    bool scheduled_ = false;
};

}  // namespace voidhaul::capture
