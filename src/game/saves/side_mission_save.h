#pragma once

#include "formats/missions/misntext_extras.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Carried side missions in a save: a mission that names universe-mod content (a mod base or
// flight systems) cannot be held by the stock save and goes to the sidecar; the generated
// state of a mission (its watches, marks and piracy casts) goes to the sidecar as well. Both
// files know a mission by its save name.
namespace voidhaul::game {

struct PlayerSession;
struct SideMission;

// A side mission as the sidecar keeps it.
struct SavedSideMission {
    std::string name;
    std::string key;
    std::vector<std::uint8_t> blob;  // its FORM MSSN
    std::vector<std::pair<std::int32_t, std::string>> flight_systems;
    std::string mod_base;

    bool operator==(const SavedSideMission&) const = default;
};

// The generated state of one side mission.
struct SavedGeneratedMission {
    std::string name;
    std::string type;
    misntext::GeneratedMissionExtras extras;

    bool operator==(const SavedGeneratedMission&) const = default;
};

// The stock save stores this many characters of a name.
inline constexpr std::size_t kSavedMissionNameChars = 8;
// A session carries at most this many side missions.
inline constexpr std::size_t kMaxCarriedSideMissions = 3;

bool is_sidecar_mission(const SideMission& mission);
// A failure or bonus watch, a ship mark, the no-bounty switch or a piracy cast; the variant
// name alone does not count.
bool has_generated_state(const SideMission& mission);

// One name per side mission, in order. A mission keeps its name unless an earlier one already
// uses it (as the save stores names); an unnamed or duplicate one gets RNDM1, RNDM2, ...,
// skipping names in use.
std::vector<std::string> side_mission_save_names(const PlayerSession& session);
void assign_side_mission_save_names(PlayerSession& session);

// The stored blob as read from a save when it parses, else the mission written afresh.
std::vector<std::uint8_t> side_mission_blob(const SideMission& mission);

std::vector<SavedSideMission> sidecar_side_missions(const PlayerSession& session);
std::vector<SavedGeneratedMission> sidecar_generated_missions(const PlayerSession& session);

using SidecarMissionFilter = std::function<bool(const SavedSideMission&)>;
// Appends, in order, each record the filter accepts while fewer than three missions are
// carried and its blob reads as a mission (cargo counted as delivered); returns the others.
// An empty filter accepts nothing.
std::vector<SavedSideMission> restore_sidecar_side_missions(PlayerSession& session,
                                                            const std::vector<SavedSideMission>& records,
                                                            const SidecarMissionFilter& accept);

}  // namespace voidhaul::game
