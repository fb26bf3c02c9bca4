#include "mods/media/mod_media.h"

#include "platform/os/mod_limits.h"
#include "util/byte_cursor.h"

#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace voidhaul::mod_media {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::uint64_t kMaxDecoderInput = std::uint64_t{1} << 31;

template <typename T>
std::optional<T> fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return std::nullopt;
}

std::string size_pair(std::uint64_t w, std::uint64_t h) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%llux%llu", static_cast<unsigned long long>(w), static_cast<unsigned long long>(h));
    return buf;
}

// The limit message for a stated size, empty when the size is within the limits.
std::string limit_fault(std::uint64_t w, std::uint64_t h) {
    if (w > kMaxPngSide || h > kMaxPngSide) return "image is " + size_pair(w, h) + ", larger than the 4096x4096 limit";
    if (w * h > kMaxPngPixels) {
        return "image is " + size_pair(w, h) + ", more pixels than the limit of 4194304 (2048x2048)";
    }
    return {};
}

std::string decoder_fault() {
    const char* reason = stbi_failure_reason();
    return std::string("PNG could not be decoded (") + (reason ? reason : "unknown reason") + ")";
}

}  // namespace

// Chunks after the signature: u32 length (big-endian), 4-byte type, data, u32 CRC.
std::string png_stream_fault(std::span<const std::uint8_t> png, std::uint64_t width, std::uint64_t height) {
    std::vector<std::uint8_t> data;
    bool headerless = false;  // Apple's CgBI variant stores raw deflate
    ByteCursor cur = ByteCursor(png).from(8);
    while (cur.remaining() >= 8) {
        const std::uint32_t length = cur.u32_be().value_or(0);
        const bool idat = cur.starts_with("IDAT");
        const bool cgbi = cur.starts_with("CgBI");
        const bool iend = cur.starts_with("IEND");
        cur.skip(4);
        const std::optional<std::span<const std::uint8_t>> body = cur.take(length);
        if (!body) return "a chunk runs past the end of the file";
        if (idat) data.insert(data.end(), body->begin(), body->end());
        if (cgbi) headerless = true;
        if (iend || !cur.skip(4)) break;  // no CRC: the end
    }
    if (data.empty()) return {};
    const std::uint64_t bound = width * height * 8 + height * 16 + 64;
    const auto out = std::make_unique_for_overwrite<char[]>(bound);
    const char* in = reinterpret_cast<const char*>(data.data());
    const int n = headerless
                      ? stbi_zlib_decode_noheader_buffer(out.get(), static_cast<int>(bound), in, static_cast<int>(data.size()))
                      : stbi_zlib_decode_buffer(out.get(), static_cast<int>(bound), in, static_cast<int>(data.size()));
    const char* reason = n < 0 ? stbi_failure_reason() : nullptr;
    if (reason && std::strcmp(reason, "output buffer limit") == 0) {
        return "its image data unpacks to more than its size needs";
    }
    return {};
}

std::optional<RgbaPixels> decode_png(std::span<const std::uint8_t> bytes, std::string* error) {
    if (!ByteCursor(bytes).starts_with(kPngSignature)) {
        return fail<RgbaPixels>(error, "not a PNG file");
    }
    if (bytes.size() >= kMaxDecoderInput) return fail<RgbaPixels>(error, "file too large");
    // The header's own numbers first, so that a huge stated size costs nothing.
    if (ByteCursor header = ByteCursor(bytes).from(12); header.starts_with("IHDR") && header.skip(4)) {
        const std::optional<std::uint32_t> width = header.u32_be();
        const std::optional<std::uint32_t> height = header.u32_be();
        const std::string fault = width && height ? limit_fault(*width, *height) : std::string();
        if (!fault.empty()) return fail<RgbaPixels>(error, fault);
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0;
    int h = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return fail<RgbaPixels>(error, decoder_fault());
    if (w < 1 || h < 1) return fail<RgbaPixels>(error, "PNG could not be decoded (inconsistent size)");
    if (const std::string fault = limit_fault(w, h); !fault.empty()) return fail<RgbaPixels>(error, fault);
    if (const std::string fault = png_stream_fault(bytes, w, h); !fault.empty())
        return fail<RgbaPixels>(error, "PNG could not be decoded (" + fault + ")");

    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) return fail<RgbaPixels>(error, decoder_fault());
    const std::unique_ptr<stbi_uc, void (*)(void*)> owned(pixels, stbi_image_free);
    if (w < 1 || h < 1 || std::uint64_t(w) > kMaxPngSide || std::uint64_t(h) > kMaxPngSide ||
        std::uint64_t(w) * std::uint64_t(h) > kMaxPngPixels) {
        return fail<RgbaPixels>(error, "PNG could not be decoded (inconsistent size)");
    }
    RgbaPixels out;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    return out;
}

std::optional<RgbaPixels> load_png_file(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> bytes;
    if (!mod_limits::read_limited(path, kMaxMediaFileBytes, "a mod's image or sound file", bytes, error)) {
        return std::nullopt;
    }
    return decode_png(bytes, error);
}

std::optional<std::int32_t> hd_factor_of_file(std::string_view name, std::string* error) {
    const std::size_t n = name.size();
    if (n < 7) return 1;
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    const std::size_t x = n - 5;
    if (lower(name[x]) != 'x' || name[x + 1] != '.' || lower(name[x + 2]) != 'p' || lower(name[x + 3]) != 'n' ||
        lower(name[x + 4]) != 'g') {
        return 1;
    }
    std::size_t first = x;
    while (first > 0 && name[first - 1] >= '0' && name[first - 1] <= '9') --first;
    if (first == x || first == 0 || name[first - 1] != '@') return 1;
    const std::string_view digits = name.substr(first, x - first);
    int value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value > 100) break;
    }
    if (value >= 2 && value <= 4) return value;
    return fail<std::int32_t>(error, "an HD picture's name ends in @2x, @3x or @4x (this one in @" +
                                         std::string(digits) + "x)");
}

std::optional<std::pair<std::int32_t, std::int32_t>> hd_screen_size(std::int32_t width, std::int32_t height,
                                                                     std::int32_t factor, std::string* error) {
    if (factor <= 1) return std::pair{width, height};
    if (width >= 1 && height >= 1 && width % factor == 0 && height % factor == 0) {
        return std::pair{width / factor, height / factor};
    }
    char buf[160];
    std::snprintf(buf, sizeof buf, "is %dx%d: an @%dx picture's width and height are whole multiples of %d", width,
                  height, factor, factor);
    return fail<std::pair<std::int32_t, std::int32_t>>(error, buf);
}

}  // namespace voidhaul::mod_media
