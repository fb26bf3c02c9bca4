#include "game/missions/progress_plaques.h"

#include <utility>

namespace voidhaul::game {
namespace {

void put_back(MissionProgressPlaqueQueue& queue) {
    queue.texts.insert(queue.texts.begin(), std::move(queue.current));
    queue.current.clear();
}

}  // namespace

PlaqueStep step_mission_progress_plaques(MissionProgressPlaqueQueue& queue, float elapsed, const std::string& line_text,
                                         float line_seconds, bool line_taken, bool may_show) {
    PlaqueStep step;
    if (!queue.current.empty()) {
        queue.seconds_left -= elapsed;
        const bool time_left = queue.seconds_left > 0.0f;
        if (line_text != queue.current) {
            if (time_left) {
                put_back(queue);
            } else {
                queue.current.clear();
            }
        } else if (!time_left) {
            queue.current.clear();
            step.clear_line = line_seconds > 0.0f;
        } else if (line_seconds <= 0.0f) {
            put_back(queue);
        } else if (line_taken) {
            put_back(queue);
            step.clear_line = true;
        } else {
            return step;
        }
    }
    const bool line_free = step.clear_line || line_text.empty() || line_seconds <= 0.0f;
    if (line_free && !queue.texts.empty() && !line_taken && may_show) {
        queue.current = std::move(queue.texts.front());
        queue.texts.erase(queue.texts.begin());
        queue.seconds_left = kMissionPlaqueSeconds;
        step.show = true;
        step.text = queue.current;
        step.seconds = kMissionPlaqueSeconds;
    }
    return step;
}

}  // namespace voidhaul::game
