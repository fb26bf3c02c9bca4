#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Mod pictures: reading PNG files within the mod framework's limits, and the HD naming and size
// rules. Client side only: the decoder (stb_image) stays off the server's libraries.
// Every call takes an optional error destination; on failure it gets the whole message and the
// result is empty, on success it is left alone. Nothing here logs or keeps state.
namespace voidhaul::mod_media {

// A decoded picture: width x height pixels of red, green, blue, alpha (straight), rows from the
// top. Pictures from decode_png have 1..4096 a side and at most kMaxPngPixels pixels.
struct RgbaPixels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

inline constexpr std::uint64_t kMaxMediaFileBytes = 8388608;  // a mod's image or sound file on disk
inline constexpr std::uint64_t kMaxPngSide = 4096;
inline constexpr std::uint64_t kMaxPngPixels = 4194304;  // 2048 x 2048

// The size and pixel limits are checked from the header before any pixel is decoded; so are
// chunks that state more bytes than the file holds and image data that would unpack to more
// than the stated size needs.
std::optional<RgbaPixels> decode_png(std::span<const std::uint8_t> bytes, std::string* error);

// stb_image sizes its buffers from what a PNG states before it reads the bytes, so a PNG whose
// header states width x height is checked before it is decoded: every chunk up to IEND lies
// within the bytes (a stated length of 2 GiB would otherwise be allocated), and the image data
// (all IDAT chunks, one zlib stream) unpacks to no more than any image of that size needs (8
// bytes a pixel plus the filter bytes of up to seven interlace passes; a few megabytes of
// deflate could otherwise ask for gigabytes). The reason ("a chunk runs past the end of the
// file", "its image data unpacks to more than its size needs"), or empty when the decoder may
// have it; a stream broken some other way is left for the decoder to report.
std::string png_stream_fault(std::span<const std::uint8_t> png, std::uint64_t width, std::uint64_t height);

// The whole file (at most kMaxMediaFileBytes) decoded with decode_png.
std::optional<RgbaPixels> load_png_file(const std::string& path, std::string* error);

// 2, 3 or 4 for a name (or path) ending in "@<n>x.png" (x, p, n, g in either case, leading zeros
// allowed); 1 for any other name; empty for an "@<n>x" suffix with another number.
std::optional<std::int32_t> hd_factor_of_file(std::string_view name, std::string* error);

// The stock screen size an HD picture covers: (width / factor, height / factor) when both are
// positive whole multiples of the factor; any size unchanged for a factor of 1 or less.
std::optional<std::pair<std::int32_t, std::int32_t>> hd_screen_size(std::int32_t width, std::int32_t height,
                                                                     std::int32_t factor, std::string* error);

}  // namespace voidhaul::mod_media
