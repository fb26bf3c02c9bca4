#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/comms/behaviour.h"
#include "sim/comms/data.h"

namespace voidhaul::sim {
struct World;
}

// The player's comm menu: the contacts, the lines on offer for one, and delivering a line.
namespace voidhaul::sim::comms {

struct CommContact {
    std::uint32_t id = 0;
    std::uint8_t is_base = 0;
    std::int32_t base_id = -1;
    std::string profile_key;  // upper case

    bool operator==(const CommContact&) const = default;
};

// The first `limit` bases with a profile in world order, nearest first, then the focus ship
// or body when there is room and it is not listed yet.
std::vector<CommContact> build_contacts(const World& world, const Vector3& position, std::uint32_t focus,
                                        const CommData& data, std::size_t limit);

bool contact_alive(const World& world, const CommContact& contact);

// The lines the player may send to the contact, or null. `state` null: the ship's own
// scripted members.
const aids::LineBlock* contact_menu_lines(const World& world, const CommContact& contact, const CommData& data,
                                          const NpcRelations& relations, std::uint32_t player,
                                          const ScriptCommState* state);
bool contact_menu_offers(const World& world, const CommContact& contact, const CommData& data,
                         const NpcRelations& relations, std::uint32_t player, const ScriptCommState* state,
                         std::uint16_t code);

// Leaves the code as the contact's pending reply; false when it is gone.
bool deliver_player_line(World& world, const CommContact& contact, std::uint16_t code, std::uint32_t player);

}  // namespace voidhaul::sim::comms
