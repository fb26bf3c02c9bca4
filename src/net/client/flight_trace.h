#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The flight trace: a CSV of the cockpit camera and the multiplayer prediction, one row a
// frame, with its text lines in the log. Opened at start-up when asked for. Main thread.
namespace voidhaul::client {

// The header line, 47 columns (416 bytes with its line break).
extern const char* const kFlightTraceHeader;

// Frames logged one line each after an event.
inline constexpr std::int32_t kFlightTraceDetailFrames = 48;
// A trace text line holds at most this many characters; longer ones are cut.
inline constexpr std::size_t kFlightTraceLineMax = 767;

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};

// What the present phase measured of the frame, for the last sample.
struct FlightTraceFrameCost {
    double present_s = 0;
    double update_ms = 0;
    double wait_ms = 0;
    double render_ms = 0;
    std::uint32_t objects = 0;
    std::uint32_t draw_calls = 0;
    std::uint32_t gpu_uploads = 0;
    std::uint32_t glyph_textures = 0;
    std::uint32_t mfd_rebuilds = 0;
    std::uint32_t mfd_draws = 0;
};

// One sampled frame. Times are seconds; the prediction values come from the multiplayer
// client and stay 0 in single player; the frame cost is filled after the present.
struct FlightTraceSample {
    double sample_s = 0;  // game clock
    double real_s = 0;    // real clock at sampling
    std::array<float, 3> camera_position{};
    std::array<float, 9> camera_orientation{1, 0, 0, 0, 1, 0, 0, 0, 1};  // rows right, up, forward
    std::array<float, 3> presented_position{};
    std::array<float, 3> presented_forward{};
    std::array<float, 3> predicted_position{};
    std::array<float, 3> predicted_forward{};
    float sub_step = 0;
    double remainder = 0;
    double pace = 0;
    std::int32_t steps = 0;
    std::int32_t snapshots = 0;
    std::uint8_t depth = 0;
    std::uint32_t epoch = 0;
    std::uint32_t acked = 0;
    std::uint32_t pending = 0;
    std::uint64_t invalidations = 0;
    float correction = 0;
    std::uint32_t state_tick = 0;
    std::uint16_t throttle = 0;
    std::uint16_t throttle_scale = 0;  // 32 with a link, 0 without
    std::uint8_t cutscene = 0;
    std::uint8_t view = 0;
    const char* event = nullptr;  // a static text
    FlightTraceFrameCost cost;    // with the real clock after the present

    std::array<float, 3> forward() const { return {camera_orientation[6], camera_orientation[7], camera_orientation[8]}; }
};

struct FlightTrace {
    // The samples of the current second; after a flush the last one of the previous second
    // stays first, so the next second compares with it and it is written only once.
    std::vector<FlightTraceSample> samples;
    const char* pending_event = nullptr;  // not yet carried by a sample
    double second_start = -1.0;            // game-clock seconds; -1 before the first sample
    std::int32_t detail_frames_left = 0;
    std::uint8_t rows_from = 0;  // first sample not yet written to the file
    std::unique_ptr<std::FILE, FileCloser> file;        // none when not recording to a file
    std::function<void(const char* line)> log_callback;  // receives the trace's text lines
    bool enabled = false;

    // printf-style; cut to 767 characters; nothing without a callback.
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The summary lines and the unwritten rows of the current second; starts the next one.
    void flush_second();
};

// The tag of the file name: the callsign's letters, digits and '_' (so a callsign never
// steers the path), "singleplayer" when the run is not multiplayer or nothing is left.
std::string flight_trace_tag(bool multiplayer, const std::string& callsign);
// "<logs folder>/flight_trace_<tag>_<stamp>.csv".
std::string flight_trace_path(const std::string& logs_folder, const std::string& tag, std::uint64_t unix_seconds);

// Turns the trace on with its callback and creates the file, writing the header; false when
// it cannot be created (the trace stays on for its log lines). An existing file of that name
// is never written over.
bool open_flight_trace(FlightTrace& trace, const std::string& path, std::function<void(const char*)> log_callback);

// Adds the frame's sample when the trace is on: it takes the pending event, logs the detailed
// frame line while one is due and flushes the second when a second of game clock has passed.
void flight_trace_add_sample(FlightTrace& trace, const FlightTraceSample& sample);
// An event: the next 48 samples are logged one line each, the first carrying the text.
void flight_trace_mark_event(FlightTrace& trace, const char* text);
// The present phase's measures go into the last sample (nothing when off or empty).
void flight_trace_frame_cost(FlightTrace& trace, const FlightTraceFrameCost& cost);

// The camera's turn between two samples in degrees a second; 0 when no time passed.
double flight_trace_turn_rate(const FlightTraceSample& earlier, const FlightTraceSample& later);
// One CSV row of the file, with its line feed.
std::string flight_trace_row(const FlightTraceSample& sample);

}  // namespace voidhaul::client
