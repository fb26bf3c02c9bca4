#include "game/saves/side_mission_save.h"

#include "formats/missions/mission.h"
#include "formats/missions/mission_blob.h"
#include "formats/saves/savegame_tree.h"
#include "game/session/player_session.h"

#include <set>

namespace voidhaul::game {

bool is_sidecar_mission(const SideMission& mission) {
    return !mission.mod_base.empty() || !mission.flight_systems.empty();
}

bool has_generated_state(const SideMission& mission) {
    const misntext::GeneratedMissionExtras& x = mission.extras;
    return !x.failure_watches.empty() || !x.bonus_watches.empty() || !x.ship_marks.empty() || x.no_bounty ||
           !x.piracy_cast.empty();
}

// A name a mission has is kept, also when another mission has the same one: the save keeps
// its missions in order, so a shared name loses none of them.
std::vector<std::string> side_mission_save_names(const PlayerSession& session) {
    std::set<std::string> in_use;
    for (const SideMission& m : session.side_missions) {
        if (!m.save_name.empty()) in_use.insert(m.save_name);
    }
    std::vector<std::string> names;
    names.reserve(session.side_missions.size());
    unsigned counter = 1;
    for (const SideMission& m : session.side_missions) {
        if (!m.save_name.empty()) {
            names.push_back(m.save_name);
            continue;
        }
        std::string name = "RNDM" + std::to_string(counter);
        while (in_use.count(name) != 0) name = "RNDM" + std::to_string(++counter);
        in_use.insert(name);
        ++counter;
        names.push_back(std::move(name));
    }
    return names;
}

void assign_side_mission_save_names(PlayerSession& session) {
    std::vector<std::string> names = side_mission_save_names(session);
    for (std::size_t i = 0; i < names.size(); ++i) session.side_missions[i].save_name = std::move(names[i]);
}

std::vector<std::uint8_t> side_mission_blob(const SideMission& mission) {
    if (!mission.blob.empty()) {
        if (const auto tree = savegame::parse_iff_blob(mission.blob)) {
            std::vector<std::uint8_t> bytes = savegame::serialize_iff_blob(*tree);
            if (!bytes.empty()) return bytes;
        }
    }
    return savegame::serialize_mission_blob(mission.mission);
}

std::vector<SavedSideMission> sidecar_side_missions(const PlayerSession& session) {
    const std::vector<std::string> names = side_mission_save_names(session);
    std::vector<SavedSideMission> out;
    for (std::size_t i = 0; i < session.side_missions.size(); ++i) {
        const SideMission& m = session.side_missions[i];
        if (!is_sidecar_mission(m)) continue;
        out.push_back({names[i], m.mod_key, side_mission_blob(m), m.flight_systems, m.mod_base});
    }
    return out;
}

std::vector<SavedGeneratedMission> sidecar_generated_missions(const PlayerSession& session) {
    const std::vector<std::string> names = side_mission_save_names(session);
    std::vector<SavedGeneratedMission> out;
    for (std::size_t i = 0; i < session.side_missions.size(); ++i) {
        const SideMission& m = session.side_missions[i];
        if (has_generated_state(m)) out.push_back({names[i], m.mod_key, m.extras});
    }
    return out;
}

std::vector<SavedSideMission> restore_sidecar_side_missions(PlayerSession& session,
                                                            const std::vector<SavedSideMission>& records,
                                                            const SidecarMissionFilter& accept) {
    std::vector<SavedSideMission> left;
    for (const SavedSideMission& r : records) {
        if (!accept || !accept(r) || session.side_missions.size() >= kMaxCarriedSideMissions) {
            left.push_back(r);
            continue;
        }
        auto mission = mission::read_mission(r.blob);
        if (!mission) {
            left.push_back(r);
            continue;
        }
        SideMission side;
        side.mission = std::move(*mission);
        side.save_name = r.name;
        side.blob = r.blob;
        side.cargo_loaded = true;  // its cargo was handed over when it was accepted
        side.mod_key = r.key;
        side.mod_base = r.mod_base;
        side.flight_systems = r.flight_systems;
        session.side_missions.push_back(std::move(side));
    }
    return left;
}

}  // namespace voidhaul::game
