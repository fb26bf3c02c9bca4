#pragma once

// Records what the game library logs through sim::log_message while alive.
#include <string>
#include <vector>

#include "sim/log.h"

namespace voidhaul::test {

class SimLogRecorder {
public:
    SimLogRecorder() : previous_(sim::log_sink_slot().exchange(&record)) { lines().clear(); }
    ~SimLogRecorder() { sim::log_sink_slot() = previous_; }
    SimLogRecorder(const SimLogRecorder&) = delete;
    SimLogRecorder& operator=(const SimLogRecorder&) = delete;

    // "<severity> <category>: <message>" per line.
    static std::vector<std::string>& lines() {
        static std::vector<std::string> recorded;
        return recorded;
    }

private:
    static void record(int severity, const char* category, const char* message) {
        lines().push_back(std::to_string(severity) + " " + category + ": " + message);
    }
    sim::LogSink previous_;
};

}  // namespace voidhaul::test
