#include "support/video_player.h"

#include "support/run_program.h"

namespace voidhaul::test {

std::optional<PlayerTools> player_tools() {
    auto ffprobe = find_program("ffprobe");
    auto ffmpeg = find_program("ffmpeg");
    if (!ffprobe || !ffmpeg) return std::nullopt;
    return PlayerTools{*ffprobe, *ffmpeg};
}

std::optional<std::map<std::string, std::string>> probe(const PlayerTools& tools, const std::string& path,
                                                        std::string* error) {
    const ProgramRun run = run_program({tools.ffprobe, "-v", "error", "-select_streams", "v:0", "-count_frames",
                                        "-show_entries",
                                        "stream=codec_name,width,height,r_frame_rate,nb_frames,nb_read_frames", "-of",
                                        "default=noprint_wrappers=1", path});
    if (!run.started || run.exit_code != 0 || !run.err.empty()) {
        *error = "ffprobe failed (" + std::to_string(run.exit_code) + "): " + run.err;
        return std::nullopt;
    }
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < run.out.size()) {
        std::size_t end = run.out.find('\n', start);
        if (end == std::string::npos) end = run.out.size();
        const std::string line = run.out.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    return fields;
}

std::optional<std::vector<std::uint8_t>> decode_rgb24(const PlayerTools& tools, const std::string& path,
                                                      std::string* error) {
    const ProgramRun run = run_program({tools.ffmpeg, "-v", "error", "-nostdin", "-i", path, "-f", "rawvideo",
                                        "-pix_fmt", "rgb24", "-fps_mode", "passthrough", "-"});
    if (!run.started || run.exit_code != 0 || !run.err.empty()) {
        *error = "ffmpeg failed (" + std::to_string(run.exit_code) + "): " + run.err;
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(run.out.begin(), run.out.end());
}

}  // namespace voidhaul::test
