#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/avi_reader.h"
#include "fixtures/zmbv_decoder.h"
#include "render/capture/avi_zmbv_writer.h"
#include "support/temp_dir.h"

// Pictures, a settable clock and a recorder for the capture tests.
namespace voidhaul::test {

using fixtures::Bytes;

// A detailed picture: every pixel from a hash of (x + shift, y, seed); 4 bytes a pixel, the
// fourth byte varying too.
inline Bytes hashed_picture(int w, int h, std::uint32_t seed, int shift = 0) {
    Bytes out(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = std::uint32_t(x + shift) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
            v ^= v >> 15;
            v *= 0x2C1B3C6Du;
            v ^= v >> 12;
            for (int k = 0; k < 4; ++k) out[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + std::size_t(k)] = std::uint8_t(v >> (8 * k));
        }
    return out;
}

// A picture deflate finds much to match in: 2 x 2 cells of 16 colours, rows repeating every
// 40 rows, with one pixel in five from a hash; 4 bytes a pixel, the fourth 0.
inline Bytes cell_picture(int w, int h) {
    auto mix = [](std::uint32_t v) {
        v ^= v >> 16;
        v *= 0x7FEB352Du;
        v ^= v >> 15;
        v *= 0x846CA68Bu;
        return v ^ (v >> 16);
    };
    Bytes out(std::size_t(w) * std::size_t(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t cell = mix(std::uint32_t(x / 2) * 977u + std::uint32_t((y % 40) / 2) * 131071u) % 16;
            std::uint32_t colour = mix(cell + 1);
            if (mix(std::uint32_t(x * 7 + y * 13)) % 5 == 0) colour = mix(std::uint32_t(x + y * w));
            for (int k = 0; k < 3; ++k)
                out[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + std::size_t(k)] = std::uint8_t(colour >> (8 * k));
        }
    return out;
}

// The first three bytes of each pixel, swapped to red-green-blue when the pixels are
// blue-green-red (ffmpeg's rgb24 output compares with this).
inline Bytes rgb_of(const Bytes& pixels, bool bgr) {
    Bytes out;
    out.reserve(pixels.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        out.push_back(pixels[i + (bgr ? 2 : 0)]);
        out.push_back(pixels[i + 1]);
        out.push_back(pixels[i + (bgr ? 0 : 2)]);
    }
    return out;
}

// Pixels in the order ZMBV stores them (blue, green, red) with the fourth byte cleared.
inline Bytes as_stored(const Bytes& pixels, capture::CapturePixelOrder order) {
    Bytes out = pixels;
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        if (order == capture::CapturePixelOrder::Rgba) std::swap(out[i], out[i + 2]);
        out[i + 3] = 0;
    }
    return out;
}

inline Bytes without_fourth_byte(Bytes pixels) {
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    return pixels;
}

// A clock the tests set by hand.
inline std::atomic<std::uint64_t> g_test_now_ns{0};
inline std::uint64_t test_now_ns() { return g_test_now_ns.load(); }

// Records the frames into `path` with the test clock: the recording lasts `elapsed_ns`.
inline std::uint32_t record(const std::string& path, int w, int h, const std::vector<Bytes>& frames,
                            capture::CapturePixelOrder order, std::uint64_t elapsed_ns, float fps = 60.0f) {
    capture::AviZmbvWriter writer(test_now_ns);
    g_test_now_ns = 1'000'000;
    std::string error;
    if (!writer.open(path, w, h, fps, &error)) return 0;
    for (const Bytes& f : frames) writer.submit_frame(f.data(), w, h, w * 4, order);
    g_test_now_ns = 1'000'000 + elapsed_ns;
    return writer.close();
}

// Every frame chunk decoded in order; nothing when the file or a frame is malformed.
inline std::optional<std::vector<Bytes>> decode_file(const Bytes& file, std::string* error) {
    auto avi = fixtures::read_avi(file, error);
    if (!avi) return std::nullopt;
    fixtures::ZmbvDecoder decoder(int(avi->avih.width), int(avi->avih.height));
    std::vector<Bytes> out;
    for (const auto& chunk : avi->frames) {
        if (!decoder.decode(chunk.data, error)) return std::nullopt;
        out.push_back(without_fourth_byte(decoder.picture()));
    }
    return out;
}

}  // namespace voidhaul::test
