#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/capture/zmbv_encoder.h"

// AVI file writer for ZMBV video. The caller (main thread) submits frames into a queue of four
// slots; a worker thread of the recording's own encodes them and appends the chunks; closing
// drains the queue, then writes the index and the header.
//
// File: a 500-byte header (zeros until close), "00dc" chunks from offset 500 (u32 length, the
// ZMBV frame, one zero byte after an odd length), then "idx1" with one 16-byte entry a chunk
// ("00dc", flags 0x10 for key frames, offset from the "movi" word, unpadded length).
namespace voidhaul::capture {

// Byte order of a submitted frame's 4-byte pixels.
enum class CapturePixelOrder : std::uint8_t {
    Bgrx = 0,  // blue, green, red, ignored: what ZMBV stores
    Rgba = 1,  // an RGBA8 texture's order; red and blue are swapped before encoding
};

inline constexpr std::size_t kAviHeaderBytes = 500;
inline constexpr int kKeyFrameInterval = 300;
// Every size and offset of an AVI file is 32 bits.
inline constexpr std::uint64_t kAviMaxFileBytes = 0xFFFFFFFFull;

// Nanoseconds of the steady clock: the default clock of the writer and the read-back.
std::uint64_t steady_now_ns();

// The 500-byte header for a finished recording. `index_bytes` includes the "idx1" chunk header.
std::array<std::uint8_t, kAviHeaderBytes> avi_header(int width, int height, float fps, std::uint32_t frames,
                                                     std::uint32_t chunk_bytes, std::uint32_t index_bytes);

// The rate a file states: with more than one frame over more than 999 ns, frames per whole
// microsecond measured; otherwise the requested rate.
float measured_fps(std::uint32_t frames, std::uint64_t elapsed_ns, float requested_fps);

class AviZmbvWriter {
public:
    // How the open recording fares; anything but Recording ends it early.
    enum class Status : std::uint8_t { Recording, WriteFailed, SizeLimit };
    using Clock = std::uint64_t (*)();  // nanoseconds, monotonic

    // `now_ns` null: the steady clock.
    explicit AviZmbvWriter(Clock now_ns = nullptr);
    ~AviZmbvWriter();
    AviZmbvWriter(const AviZmbvWriter&) = delete;
    AviZmbvWriter& operator=(const AviZmbvWriter&) = delete;

    // Main thread. Starts a recording into `path` (truncated). On failure `error` gets
    // "invalid frame size", "failed to open <path> for writing", "ZMBV setup_compress failed"
    // or the failed write of the header's place.
    bool open(const std::string& path, int width, int height, float fps, std::string* error);
    // Main thread. Drains the queue, writes index and header, closes the file; the frames
    // written (0 when nothing was open).
    std::uint32_t close();
    // Main thread. Copies one frame into the queue, waiting while all four slots are taken.
    // False (frame dropped) when nothing is open, the size differs or the recording ended early.
    bool submit_frame(const void* pixels, int width, int height, int stride, CapturePixelOrder order);

    bool is_open() const { return file_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& path() const { return path_; }
    // The requested rate while open; the measured one after close.
    float fps() const { return fps_; }
    // Any thread. Stays readable after close until the next open.
    Status status() const;
    // The failed write ("could not write <path>: <reason>"); empty unless WriteFailed.
    std::string error() const;
    // Largest file the recording may grow to (at most and by default kAviMaxFileBytes); a
    // frame that would pass it ends the recording with SizeLimit. Kept across recordings; set
    // while no recording runs.
    void set_file_size_limit(std::uint64_t bytes) { size_limit_ = bytes < kAviMaxFileBytes ? bytes : kAviMaxFileBytes; }

private:
    struct Slot {
        std::vector<std::uint8_t> pixels;
        CapturePixelOrder order = CapturePixelOrder::Bgrx;
    };

    bool add_chunk(const char fourcc[4], std::uint32_t length, const std::uint8_t* data, std::uint32_t index_flags);
    void encode_slot(Slot& slot);
    void write_header_and_index();
    void worker_loop();
    bool write_bytes(const void* data, std::size_t size);
    bool seek_to(std::uint64_t offset);
    void fail_write(int error_number);
    void release_buffers();

    Clock now_ns_;
    std::FILE* file_ = nullptr;
    std::string path_;
    std::unique_ptr<ZmbvEncoder> encoder_;
    int width_ = 0;
    int height_ = 0;
    float fps_ = 0.0f;
    std::uint64_t start_ns_ = 0;
    std::uint64_t size_limit_ = kAviMaxFileBytes;

    // Worker side while open; main side after the join.
    std::uint32_t frames_written_ = 0;
    std::uint32_t chunk_bytes_ = 0;
    bool force_key_frame_ = false;
    std::vector<std::uint8_t> compressed_;
    std::vector<std::uint8_t> index_;
    std::uint32_t index_used_ = 0;
    std::vector<const std::uint8_t*> rows_;

    // The queue: a slot is the worker's from the moment `queued_` counts it until it is freed.
    std::array<Slot, 4> slots_;
    int oldest_ = 0;
    int queued_ = 0;
    bool stop_ = false;
    Status status_ = Status::Recording;
    std::string error_;
    mutable std::mutex mutex_;
    std::condition_variable frame_queued_;
    std::condition_variable slot_freed_;
    std::thread worker_;
};

}  // namespace voidhaul::capture
