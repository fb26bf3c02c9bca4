#pragma once

#include <string>
#include <vector>

// Mission progress plaques waiting to be shown in flight, oldest first, and the one on show.
namespace voidhaul::game {

struct MissionProgressPlaqueQueue {
    std::vector<std::string> texts;  // waiting, oldest first
    std::string current;             // the text last handed to the message line; empty when none
    float seconds_left = 0.0f;       // how long `current` may still stay

    void clear() { *this = MissionProgressPlaqueQueue{}; }
    bool operator==(const MissionProgressPlaqueQueue&) const = default;
};

// What one step asks of the message line.
struct PlaqueStep {
    bool clear_line = false;  // take the current text off the line
    bool show = false;        // put `text` on the line for `seconds`
    std::string text;
    float seconds = 0.0f;
};

inline constexpr float kMissionPlaqueSeconds = 3.0f;

// Shows each queued plaque on the message line for 3 seconds, then the next. A plaque that
// loses the line before its time is up goes back to the front of the queue. `line_text` and
// `line_seconds` are what the line shows now and how long it still may; `line_taken` says the
// line is in use (a comm line shows); `may_show` lets a new plaque start.
PlaqueStep step_mission_progress_plaques(MissionProgressPlaqueQueue& queue, float elapsed, const std::string& line_text,
                                         float line_seconds, bool line_taken, bool may_show);

}  // namespace voidhaul::game
