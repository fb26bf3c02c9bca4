#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/universe/comm_profile.h"
#include "sim/comms/state.h"
#include "sim/values/vector3.h"

// A base's comm binding in flight: the base a comm profile speaks for, and the state of its
// reply to a landing request. Main thread.
namespace voidhaul::game {

// What a base answers to a landing request, until the base comm step speaks or drops it.
struct LandingReplyState {
    std::uint8_t cleared = 0;         // 1: cleared to land
    std::uint8_t clearance_line = 0;  // the reply to speak is the refusal (comm event 7)
    std::uint8_t pending = 0;         // a reply waits to be spoken
    float timer = 0.0f;               // seconds
    std::int16_t event = 0;           // the reply's comm event

    bool operator==(const LandingReplyState&) const = default;
};

// Comm events of a base's mod block, in this order.
enum : std::size_t { kEventAnnounce = 0, kEventRequest = 1, kEventAccept = 2, kEventReject = 3, kEventGreet = 4 };

// A base's merged mod comm block, as far as the flight reads it.
struct ResolvedCommProfile {
    std::array<comm_profile_mods::CommClip, 5> clips{};  // by event
};

inline constexpr std::uint8_t kNoVoice = 0xFF;

struct BaseCommBinding {
    std::int32_t base_record = -1;
    std::string base_name;
    std::string comm_profile;  // empty: the binding only names a stock base
    sim::Vector3 position;
    std::uint8_t voice = kNoVoice;  // the base's mod voice id
    std::uint8_t landing = 0;       // the base speaks its own line on approach
    std::int32_t hostiles_within = 0;  // units; 0 off
    LandingReplyState reply;
    bool has_announce = false;
    bool has_reject = false;
    bool has_greet = false;
    bool has_accept = false;
    ResolvedCommProfile profile;
};

// The first binding of the base record; null when none.
BaseCommBinding* binding_for_record(std::vector<BaseCommBinding>& bindings, std::int32_t base_record);
const BaseCommBinding* binding_for_record(const std::vector<BaseCommBinding>& bindings, std::int32_t base_record);

// The binding's voice for line 5, 6, 7 or 24 when that event has a clip; kNoVoice otherwise.
std::uint8_t event_voice(const BaseCommBinding& binding, std::uint16_t code);
// The voice a base line is spoken with; `own_clips` allows the binding's voices, `stock` is the
// speaking unit's own voice.
std::uint8_t base_line_voice(const BaseCommBinding* binding, std::uint16_t code, bool own_clips, std::uint8_t stock);

// One comm tick of a base in the landing zone: while the base may not speak its offer is
// accepted at once without a line; otherwise `speaker` decides (no speaker: not accepted).
// True when the base accepted the docking.
bool base_landing_zone_tick(sim::comms::BaseCommState& comms, float distance, bool may_speak,
                            const std::function<bool()>& speaker);

}  // namespace voidhaul::game
