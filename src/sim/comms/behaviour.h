#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "sim/comms/data.h"
#include "sim/comms/state.h"
#include "sim/values/rng.h"
#include "sim/values/vector3.h"

namespace voidhaul::sim {
struct NpcShip;
class NpcRelations;
}

// When non-player ships and bases speak: answers, chatter, combat events and scripted
// exchanges.
namespace voidhaul::sim::comms {

struct CommPlayer {
    std::uint32_t id = 0;
    Vector3 position;
};

// What the comm behaviour needs of its host. Without data or relations it does nothing.
struct CommSimContext {
    const CommData* data = nullptr;
    NpcRelations* relations = nullptr;
    std::function<bool(std::uint32_t player, const CommLine& line)> say;  // offers the line to that player
    std::function<std::uint8_t(std::uint32_t player)> player_armour_tier;   // may be empty
    std::function<bool(std::uint32_t speaker, std::uint32_t player)> line_on_show;  // may be empty
    std::function<bool(std::uint32_t ship)> ship_scripted;                 // may be empty
    std::int32_t taunt_chance = 30;  // percent; each taunt halves it
};

// One scripted exchange when a script keeps one per player; otherwise the ship's own members.
struct ScriptCommState {
    std::uint8_t armed = 0;
    std::uint8_t spoken = 0;
    std::uint16_t reply_list = 65535;
    std::int32_t wait = -1;  // -1 not waiting

    bool operator==(const ScriptCommState&) const = default;
};

// Line codes of the combat events: each has this line and the next.
inline constexpr std::uint16_t kTauntLine = 130;
inline constexpr std::uint16_t kKillLine = 136;
inline constexpr std::uint16_t kBadlyDamagedLine = 128;
// What an exchange answers when the player let the wait run out.
inline constexpr std::int32_t kReplyTimedOut = 32;

// The ship's shot killed something: raises the kill event; a killed player becomes the
// addressee of the next line.
void note_kill_by(NpcShip& ship, std::uint32_t player);

// Raises the taunt of a badly hurt player this ship hit, and its own badly-damaged event.
void update_combat_events(NpcShip& ship, std::uint32_t player, const CommSimContext& context);

// Reply 0 lowers, 2 raises the ship's attitude toward the player by the disposition step of
// its faction and morale.
void apply_talk_attitude(NpcRelations& relations, NpcShip& ship, std::uint32_t player, std::int16_t reply,
                         const aids::AttitudeCommTables& tables);

// One comm step of the ship (from the AI step).
void npc_comm_think(NpcShip& ship, CommSimContext& context, Rng& rng, const std::vector<CommPlayer>& players);

// Resolves the ship's line for the player and offers it through `say`; false when no line.
bool offer_ship_line(NpcShip& ship, std::uint16_t code, std::uint32_t player, const CommSimContext& context,
                     Rng& rng);

// Gives the speaker a face of the profile and its voice (a draw only when a new face is
// needed); a face already in range stays with its voice.
void ensure_face(CommUnit& unit, const aids::DialogueProfile& profile, Rng& rng);

// Scripted exchanges; `state` null: the ship's own members.
void script_comm_arm(NpcShip& ship, ScriptCommState* state, std::uint16_t reply_list);
// True once the line has been said and is no longer on show.
bool script_comm_say(NpcShip& ship, ScriptCommState* state, std::uint16_t code, const CommSimContext& context,
                     Rng& rng, std::uint32_t player);
// The player's reply, kReplyTimedOut when the wait ran out, -1 while waiting.
std::int32_t script_comm_await_reply(NpcShip& ship, ScriptCommState* state, std::uint16_t reply_list,
                                     const CommData& data);
// The armed reply list when above 16, else -1.
std::int32_t script_reply_list(const ScriptCommState& state);

// The approach of a base: within 5000 one offer an approach; true when the player's pending
// reply was code 3.
bool base_comm_tick(BaseCommState& state, float distance, const std::function<bool()>& offer);

}  // namespace voidhaul::sim::comms
