#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A real video player for the capture tests: ffprobe and ffmpeg from Debian's "ffmpeg"
// package, run without a shell.
namespace voidhaul::test {

struct PlayerTools {
    std::string ffprobe;
    std::string ffmpeg;
};

inline constexpr const char* kNoPlayerMessage =
    "ffprobe/ffmpeg not found on PATH (Debian package ffmpeg; scripts/setup installs it)";

// Both programs, or nothing when either is missing.
std::optional<PlayerTools> player_tools();
// ffprobe's description of the first video stream, counting its frames: codec_name, width,
// height, r_frame_rate, nb_frames (from the header) and nb_read_frames (decoded).
std::optional<std::map<std::string, std::string>> probe(const PlayerTools& tools, const std::string& path,
                                                        std::string* error);
// Every frame decoded by ffmpeg as packed red-green-blue bytes, one frame after another,
// none dropped or repeated.
std::optional<std::vector<std::uint8_t>> decode_rgb24(const PlayerTools& tools, const std::string& path,
                                                      std::string* error);

}  // namespace voidhaul::test
