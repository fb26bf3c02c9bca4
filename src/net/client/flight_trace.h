#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// The flight trace: a CSV of the cockpit camera and the multiplayer prediction, one row a
// frame, with its text lines in the log. Opened at start-up when asked for.
namespace voidhaul::client {

// The header line, 47 columns (416 bytes with its line break).
extern const char* const kFlightTraceHeader;

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};

struct FlightTrace {
    std::unique_ptr<std::FILE, FileCloser> file;        // none when not recording to a file
    std::function<void(const char* line)> log_callback;  // receives the trace's text lines
    bool enabled = false;
    double last_sample_s = -1.0;  // time of the last row written
    std::uint64_t rows = 0;
};

// The tag of the file name: the callsign's letters, digits and '_' (so a callsign never
// steers the path), "singleplayer" when the run is not multiplayer or nothing is left.
std::string flight_trace_tag(bool multiplayer, const std::string& callsign);
// "<logs folder>/flight_trace_<tag>_<stamp>.csv".
std::string flight_trace_path(const std::string& logs_folder, const std::string& tag, std::uint64_t unix_seconds);

// Turns the trace on with its callback and opens the file ("w"), writing the header; false
// when the file cannot be opened (the trace stays on for its log lines).
bool open_flight_trace(FlightTrace& trace, const std::string& path, std::function<void(const char*)> log_callback);

}  // namespace voidhaul::client
