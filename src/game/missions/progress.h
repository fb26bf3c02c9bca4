#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/missions/mission.h"
#include "game/missions/runtime.h"

// The texts of the plaques that tell the pilot a mission made progress.
namespace voidhaul::game {

// The localised progress texts.
struct MissionProgressTexts {
    std::vector<std::string> lines;
};

// Built once for the process.
const MissionProgressTexts& localized_mission_progress_texts();

// The names an objective line may need.
struct ObjectiveLineNames {
    std::function<std::string(std::uint32_t system)> system_name;
    std::function<std::string(std::uint8_t base)> base_name;
    std::function<std::string(const mission::Mission&, std::size_t index)> speaker_name;
    std::function<std::string(const mission::Mission&, std::size_t index)> mod_destination;
};

// One plaque text per event that tells of progress, in event order.
std::vector<std::string> mission_progress_plaques(const std::vector<MissionRuntimeEvent>& events,
                                                  const std::array<MissionSlot, 4>& slots,
                                                  const std::vector<std::string>& names,
                                                  const ObjectiveLineNames& line_names,
                                                  const MissionProgressTexts& texts);

}  // namespace voidhaul::game
