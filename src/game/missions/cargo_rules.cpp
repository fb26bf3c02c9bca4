#include "game/missions/cargo_rules.h"

#include "game/economy/hold_cargo.h"
#include "game/session/player_session.h"

namespace voidhaul::game {

namespace {

std::uint64_t units_of(const std::vector<savegame::CargoEntry>& holds, std::uint8_t commodity) {
    std::uint64_t sum = 0;
    for (const savegame::CargoEntry& e : holds) {
        if (e.type == commodity) sum += e.quantity;
    }
    return sum;
}

// The failure watch that says the mission's cargo must be aboard on landing.
constexpr std::uint8_t kCargoLostRule = 2;

}  // namespace

bool side_cargo_requirement_met(const mission::Mission& mission, const std::string& mission_mod_base_key,
                                std::uint8_t landed_base, const std::string& landed_mod_base_key,
                                const std::vector<savegame::CargoEntry>& holds, bool expansion) {
    if (!mission.cargo) return true;
    const mission::CargoInfo& terms = *mission.cargo;
    if (mission_mod_base_key.empty()) {
        const std::uint8_t destination = expansion && terms.destination_base == 60 ? 59 : terms.destination_base;
        if (!landed_mod_base_key.empty() || landed_base != destination) return false;
    } else if (landed_mod_base_key != mission_mod_base_key) {
        return false;
    }
    return units_of(holds, terms.commodity) >= terms.quantity;
}

std::uint32_t take_back_remaining_mission_cargo(PlayerSession& pilot, const mission::CargoInfo& terms) {
    const std::uint64_t n = std::min<std::uint64_t>(units_of(pilot.cargo, terms.commodity), terms.quantity);
    if (n == 0) return 0;
    return take_cargo_whole(pilot, terms.commodity, static_cast<std::uint32_t>(n)) ? static_cast<std::uint32_t>(n) : 0;
}

std::vector<std::size_t> missions_with_lost_cargo(const PlayerSession& pilot) {
    std::vector<std::size_t> out;
    for (std::size_t i = pilot.side_missions.size(); i-- > 0;) {
        const SideMission& side = pilot.side_missions[i];
        for (const misntext::FailureWatch& rule : side.extras.failure_watches) {
            if (rule.kind != kCargoLostRule) continue;
            const std::optional<mission::CargoInfo>& terms = side.mission.cargo;
            bool lost = false;
            if (terms) {
                lost = pilot.cargo.empty() ? terms->quantity > 0 : units_of(pilot.cargo, terms->commodity) < terms->quantity;
            }
            if (lost) out.push_back(i);
            break;
        }
    }
    return out;
}

std::vector<std::size_t> missions_to_destroyed_bases(const PlayerSession& pilot, const JumpRegistry& registry,
                                                     const std::function<bool(std::uint8_t)>& stock_base_destroyed) {
    std::vector<std::size_t> out;
    if (pilot.destroyed_bases.empty()) return out;
    for (std::size_t i = pilot.side_missions.size(); i-- > 0;) {
        const SideMission& side = pilot.side_missions[i];
        if (!side.mod_base.empty()) {
            if (mod_base_destroyed_now(registry, pilot.destroyed_bases, side.mod_base)) out.push_back(i);
        } else if (stock_base_destroyed && side.mission.cargo && stock_base_destroyed(side.mission.cargo->destination_base)) {
            out.push_back(i);
        }
    }
    return out;
}

}  // namespace voidhaul::game
