#include "render/capture/avi_zmbv_writer.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>

namespace voidhaul::capture {

namespace {

constexpr std::uint32_t kKeyFrameIndexFlag = 0x10;
constexpr std::uint32_t kIndexGrowth = 65536;
constexpr std::uint32_t kIndexEntryBytes = 16;
constexpr std::uint32_t kChunkHeaderBytes = 8;

void put_u16(std::uint8_t* at, std::uint16_t v) {
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
}

void put_u32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(v >> (8 * i));
}

void put_code(std::uint8_t* at, const char* code) { std::memcpy(at, code, 4); }

// Truncated to 32 bits without the undefined cast of an out-of-range float.
std::uint32_t clamp_u32(double v) {
    if (!(v > 0.0)) return 0;
    if (v >= 4294967295.0) return 0xFFFFFFFFu;
    return std::uint32_t(v);
}

}  // namespace

std::uint64_t steady_now_ns() {
    return std::uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

std::array<std::uint8_t, kAviHeaderBytes> avi_header(int width, int height, float fps, std::uint32_t frames,
                                                     std::uint32_t chunk_bytes, std::uint32_t index_bytes) {
    std::array<std::uint8_t, kAviHeaderBytes> h{};
    std::uint8_t* p = h.data();
    const auto w = std::uint32_t(width), ht = std::uint32_t(height);
    const double rate = fps;
    put_code(p + 0, "RIFF");
    put_u32(p + 4, 492 + chunk_bytes + index_bytes);
    put_code(p + 8, "AVI ");
    put_code(p + 12, "LIST");
    put_u32(p + 16, 192);
    put_code(p + 20, "hdrl");
    put_code(p + 24, "avih");
    put_u32(p + 28, 56);
    put_u32(p + 32, rate > 0.0 ? clamp_u32(1000000.0 / rate) : 0);  // microseconds a frame
    put_u32(p + 44, 0x110);                                          // has index, interleaved
    put_u32(p + 48, frames);
    put_u32(p + 56, 1);  // streams
    put_u32(p + 64, w);
    put_u32(p + 68, ht);
    put_code(p + 88, "LIST");
    put_u32(p + 92, 116);
    put_code(p + 96, "strl");
    put_code(p + 100, "strh");
    put_u32(p + 104, 56);
    put_code(p + 108, "vids");
    put_code(p + 112, "ZMBV");
    put_u32(p + 128, 1000000);  // scale
    put_u32(p + 132, clamp_u32(rate * 1000000.0));
    put_u32(p + 140, frames);
    put_u32(p + 148, 0xFFFFFFFFu);  // quality
    put_code(p + 164, "strf");
    put_u32(p + 168, 40);
    put_u32(p + 172, 40);
    put_u32(p + 176, w);
    put_u32(p + 180, ht);
    put_u16(p + 184, 0);  // planes
    put_u16(p + 186, 0);  // bit count
    put_code(p + 188, "ZMBV");
    put_u32(p + 192, w * ht * 4);
    put_code(p + 212, "JUNK");
    put_u32(p + 216, 268);
    put_code(p + 488, "LIST");
    put_u32(p + 492, chunk_bytes + 4);
    put_code(p + 496, "movi");
    return h;
}

float measured_fps(std::uint32_t frames, std::uint64_t elapsed_ns, float requested_fps) {
    const std::uint64_t micros = elapsed_ns / 1000;
    if (elapsed_ns <= 999 || frames <= 1 || micros == 0) return requested_fps;
    return float(double(frames) * 1000000.0 / double(micros));
}

AviZmbvWriter::AviZmbvWriter(Clock now_ns) : now_ns_(now_ns ? now_ns : steady_now_ns) {}

AviZmbvWriter::~AviZmbvWriter() { close(); }

AviZmbvWriter::Status AviZmbvWriter::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string AviZmbvWriter::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void AviZmbvWriter::fail_write(int error_number) {
    std::lock_guard lock(mutex_);
    if (status_ == Status::WriteFailed) return;
    status_ = Status::WriteFailed;
    error_ = "could not write " + path_ + ": " + std::error_code(error_number, std::generic_category()).message();
}

bool AviZmbvWriter::write_bytes(const void* data, std::size_t size) {
    errno = 0;
    if (size == 0 || std::fwrite(data, 1, size, file_) == size) return true;
    fail_write(errno ? errno : EIO);
    return false;
}

bool AviZmbvWriter::seek_to(std::uint64_t offset) {
    errno = 0;
    if (fseeko(file_, off_t(offset), SEEK_SET) == 0) return true;
    fail_write(errno ? errno : EIO);
    return false;
}

bool AviZmbvWriter::open(const std::string& path, int width, int height, float fps, std::string* error) {
    close();
    auto refuse = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    if (width <= 0 || height <= 0 || ZmbvEncoder::needed_size(width, height, ZmbvFormat::Bpp32) > INT_MAX)
        return refuse("invalid frame size");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return refuse("failed to open " + path + " for writing");
    auto encoder = std::make_unique<ZmbvEncoder>();
    if (!encoder->setup_compress(width, height)) {
        std::fclose(file);
        return refuse("ZMBV setup_compress failed");
    }

    file_ = file;
    path_ = path;
    encoder_ = std::move(encoder);
    width_ = width;
    height_ = height;
    fps_ = fps;
    frames_written_ = 0;
    chunk_bytes_ = 0;
    force_key_frame_ = false;
    compressed_.assign(std::size_t(ZmbvEncoder::needed_size(width, height, ZmbvFormat::Bpp32)), 0);
    index_.assign(kIndexGrowth, 0);
    index_used_ = 8;
    rows_.assign(std::size_t(height), nullptr);
    for (Slot& slot : slots_) slot.pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    {
        std::lock_guard lock(mutex_);
        oldest_ = 0;
        queued_ = 0;
        stop_ = false;
        status_ = Status::Recording;
        error_.clear();
    }

    // The header's place; flushed so a device that cannot take the file fails here.
    const std::array<std::uint8_t, kAviHeaderBytes> zeros{};
    if (!write_bytes(zeros.data(), zeros.size()) || std::fflush(file_) != 0) {
        if (status() != Status::WriteFailed) fail_write(errno ? errno : EIO);
        const std::string text = error_;
        std::fclose(file_);
        file_ = nullptr;
        release_buffers();
        return refuse(text);
    }
    start_ns_ = now_ns_();
    worker_ = std::thread(&AviZmbvWriter::worker_loop, this);
    return true;
}

bool AviZmbvWriter::submit_frame(const void* pixels, int width, int height, int stride, CapturePixelOrder order) {
    if (!file_ || !pixels || width != width_ || height != height_) return false;
    const std::size_t row_bytes = std::size_t(width) * 4;
    if (stride < 0 || std::size_t(stride) < row_bytes) return false;
    int slot_index;
    {
        std::unique_lock lock(mutex_);
        slot_freed_.wait(lock, [&] { return queued_ < int(slots_.size()) || status_ != Status::Recording; });
        if (status_ != Status::Recording) return false;
        slot_index = (oldest_ + queued_) % int(slots_.size());
    }
    // The worker does not look at this slot until the queued count includes it.
    Slot& slot = slots_[std::size_t(slot_index)];
    const auto* src = static_cast<const std::uint8_t*>(pixels);
    if (std::size_t(stride) == row_bytes) {
        std::memcpy(slot.pixels.data(), src, row_bytes * std::size_t(height));
    } else {
        for (int r = 0; r < height; ++r)
            std::memcpy(slot.pixels.data() + std::size_t(r) * row_bytes, src + std::size_t(r) * std::size_t(stride),
                        row_bytes);
    }
    slot.order = order;
    {
        std::lock_guard lock(mutex_);
        ++queued_;
    }
    frame_queued_.notify_one();
    return true;
}

void AviZmbvWriter::worker_loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        frame_queued_.wait(lock, [&] { return queued_ > 0 || stop_; });
        if (queued_ == 0) break;  // stop asked and nothing left
        Slot& slot = slots_[std::size_t(oldest_)];
        const bool recording = status_ == Status::Recording;
        lock.unlock();
        // After a failed write or at the size limit queued frames are only drained.
        if (recording) encode_slot(slot);
        lock.lock();
        --queued_;
        oldest_ = (oldest_ + 1) % int(slots_.size());
        slot_freed_.notify_one();
    }
}

void AviZmbvWriter::encode_slot(Slot& slot) {
    std::uint8_t* pixels = slot.pixels.data();
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    if (slot.order == CapturePixelOrder::Rgba)
        for (std::size_t i = 0; i < count; ++i) std::swap(pixels[i * 4], pixels[i * 4 + 2]);

    // A dropped frame leaves the encoder's previous frame unknown to a player: the next frame
    // written is a key frame.
    const bool key = frames_written_ % kKeyFrameInterval == 0 || force_key_frame_;
    force_key_frame_ = true;
    if (!encoder_->prepare_compress_frame(key ? kZmbvKeyFrameFlag : 0, ZmbvFormat::Bpp32, nullptr,
                                          compressed_.data(), int(compressed_.size())))
        return;
    const std::size_t row_bytes = std::size_t(width_) * 4;
    for (int r = 0; r < height_; ++r) rows_[std::size_t(r)] = pixels + std::size_t(r) * row_bytes;
    encoder_->compress_lines(height_, rows_.data());
    const int length = encoder_->finish_compress_frame();
    if (length < 0) return;
    if (!add_chunk("00dc", std::uint32_t(length), compressed_.data(), key ? kKeyFrameIndexFlag : 0)) return;
    force_key_frame_ = false;
    ++frames_written_;
}

bool AviZmbvWriter::add_chunk(const char fourcc[4], std::uint32_t length, const std::uint8_t* data,
                              std::uint32_t index_flags) {
    const std::uint64_t padded = std::uint64_t(length) + (length & 1);
    // The file after this chunk and its index entry must still fit every 32-bit field.
    const std::uint64_t file_after =
        kAviHeaderBytes + std::uint64_t(chunk_bytes_) + kChunkHeaderBytes + padded + index_used_ + kIndexEntryBytes;
    if (file_after > size_limit_) {
        std::lock_guard lock(mutex_);
        if (status_ == Status::Recording) status_ = Status::SizeLimit;
        return false;
    }

    std::uint8_t head[kChunkHeaderBytes];
    put_code(head, fourcc);
    put_u32(head + 4, length);
    const std::uint8_t pad = 0;
    if (!write_bytes(head, sizeof head) || !write_bytes(data, length) || ((length & 1) && !write_bytes(&pad, 1)))
        return false;
    errno = 0;
    if (std::fflush(file_) != 0) {
        fail_write(errno ? errno : EIO);
        return false;
    }

    const std::uint32_t offset = chunk_bytes_ + 4;  // from the "movi" word
    chunk_bytes_ += std::uint32_t(padded) + kChunkHeaderBytes;
    if (index_used_ + kIndexEntryBytes >= index_.size()) index_.resize(index_.size() + kIndexGrowth, 0);
    std::uint8_t* entry = index_.data() + index_used_;
    put_code(entry, fourcc);
    put_u32(entry + 4, index_flags);
    put_u32(entry + 8, offset);
    put_u32(entry + 12, length);
    index_used_ += kIndexEntryBytes;
    return true;
}

void AviZmbvWriter::write_header_and_index() {
    put_code(index_.data(), "idx1");
    put_u32(index_.data() + 4, index_used_ - 8);
    // After a failed chunk the file position is not the end of the good chunks.
    if (seek_to(kAviHeaderBytes + std::uint64_t(chunk_bytes_)) && write_bytes(index_.data(), index_used_)) {
        const auto header = avi_header(width_, height_, fps_, frames_written_, chunk_bytes_, index_used_);
        if (seek_to(0)) write_bytes(header.data(), header.size());
    }
}

std::uint32_t AviZmbvWriter::close() {
    if (!file_) return 0;
    const std::uint64_t elapsed = now_ns_() - start_ns_;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    frame_queued_.notify_one();
    if (worker_.joinable()) worker_.join();
    encoder_->finish_video();
    fps_ = measured_fps(frames_written_, elapsed, fps_);
    write_header_and_index();
    errno = 0;
    if (std::fclose(file_) != 0) fail_write(errno ? errno : EIO);
    file_ = nullptr;
    release_buffers();
    return frames_written_;
}

void AviZmbvWriter::release_buffers() {
    encoder_.reset();
    std::vector<std::uint8_t>().swap(compressed_);
    std::vector<std::uint8_t>().swap(index_);
    std::vector<const std::uint8_t*>().swap(rows_);
    for (Slot& slot : slots_) std::vector<std::uint8_t>().swap(slot.pixels);
}

}  // namespace voidhaul::capture
