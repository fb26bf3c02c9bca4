#pragma once

#include <string>
#include <vector>

// Mission progress plaques waiting to be shown in flight, oldest first.
namespace voidhaul::game {

struct MissionProgressPlaqueQueue {
    std::vector<std::string> texts;

    void clear() { texts.clear(); }
    bool operator==(const MissionProgressPlaqueQueue&) const = default;
};

}  // namespace voidhaul::game
