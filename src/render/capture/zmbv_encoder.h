#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct z_stream_s;

// ZMBV (Zip Motion Block Video) encoder. A key frame carries the raw picture; a delta frame
// carries, for each 16 x 16 block, a motion vector into the previous frame and the XOR of the
// block with the moved old block. Both go through one deflate stream that continues across
// delta frames (sync flush per frame) and restarts at every key frame.
//
// Frame bytes: u8 flags (bit 0 key frame, bit 1 palette change); key frames then
// u8 major 0, u8 minor 1, u8 compression 1 (zlib), u8 format, u8 block width, u8 block height;
// then the deflate output of the payload:
//   key frame:   [palette: 256 x r,g,b] rows of the picture, top to bottom
//   delta frame: [palette XOR: 256 x r,g,b] u8 vx*2|xor, u8 vy*2 per block, padding to a
//                multiple of 4, XOR pixels of the blocks that have bit 0 set.
// One encoder serves one recording on one thread; it has no locks.
namespace voidhaul::capture {

enum class ZmbvFormat : std::uint8_t {
    None = 0,
    Bpp8 = 4,   // palette, 1 byte a pixel
    Bpp15 = 5,
    Bpp16 = 6,
    Bpp24 = 7,  // stored as 32-bit pixels, labelled 8 in key-frame headers
    Bpp32 = 8,  // blue, green, red, ignored byte
};

// 1, 2, 2, 4, 4 for the formats above; 0 for None and any other code.
int zmbv_bytes_per_pixel(ZmbvFormat format);

inline constexpr int kZmbvKeyFrameFlag = 0x01;
inline constexpr int kZmbvPaletteChangeFlag = 0x02;

class ZmbvEncoder {
public:
    struct FrameBlock {
        std::int32_t start = 0;  // pixel offset of the top-left pixel in a frame buffer
        std::int32_t dx = 0;
        std::int32_t dy = 0;
    };

    ZmbvEncoder();
    ~ZmbvEncoder();
    ZmbvEncoder(const ZmbvEncoder&) = delete;
    ZmbvEncoder& operator=(const ZmbvEncoder&) = delete;

    // Stores the size and opens the deflate stream (level 6, window 15, memLevel 9,
    // Z_FILTERED). False for a size the buffers cannot hold or when zlib refuses.
    bool setup_compress(int width, int height);
    // Output bytes one frame may need: f = bpp*w*h + 2*(1 + w/8)*(1 + h/8) + 1024, plus f/1000.
    static std::int64_t needed_size(int width, int height, ZmbvFormat format);

    // Starts a frame; bit 0 of `flags` asks for a key frame (a format change forces one).
    // `palette`: 256 x 4 bytes (r, g, b, unused) for the palette format, else ignored.
    bool prepare_compress_frame(int flags, ZmbvFormat format, const std::uint8_t* palette, std::uint8_t* out,
                                int out_size);
    // Copies the next `count` rows of the new frame, width * bpp bytes from each pointer.
    void compress_lines(int count, const std::uint8_t* const* rows);
    // The finished frame's length in the output buffer, or -1 when deflate fails or the
    // output buffer is too small for it.
    int finish_compress_frame();
    // Ends the deflate stream.
    void finish_video();

    // The motion vectors tried, ring by ring (441 of them, (0, 0) first).
    const std::vector<std::pair<int, int>>& vector_table() const { return vectors_; }
    const std::vector<FrameBlock>& blocks() const { return blocks_; }

private:
    void create_vector_table();
    bool setup_buffers(ZmbvFormat format, int block_width, int block_height);
    void align_work(int& length) const;
    template <typename Pixel>
    void add_xor_frame();
    template <typename Pixel>
    int count_differences(const FrameBlock& block, int vx, int vy, int step, int limit) const;
    void end_stream();

    std::vector<std::pair<int, int>> vectors_;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;  // pixels a buffer row: width + 32

    ZmbvFormat format_ = ZmbvFormat::None;
    int pixel_bytes_ = 0;
    int palette_size_ = 0;

    std::vector<std::uint8_t> old_frame_;
    std::vector<std::uint8_t> new_frame_;
    std::vector<std::uint8_t> work_;
    std::vector<FrameBlock> blocks_;
    std::uint8_t palette_[256 * 4] = {};

    int lines_done_ = 0;
    std::uint8_t* out_ = nullptr;
    int out_size_ = 0;
    int written_ = 0;
    int work_used_ = 0;
    bool key_frame_ = false;

    std::unique_ptr<z_stream_s> zstream_;
    bool stream_open_ = false;
};

}  // namespace voidhaul::capture
