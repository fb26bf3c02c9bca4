#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

struct BaseCommBinding {
    std::int32_t base_record = -1;
    std::string base_name;
    std::string comm_profile;  // empty: the binding only names a stock base
    sim::Vector3 position;
    std::uint8_t voice = 0;
    std::uint8_t landing = 0;
    std::int32_t hostiles_within = 0;  // units; 0 off
    LandingReplyState reply;
};

// The first binding of the base record; null when none.
BaseCommBinding* binding_for_record(std::vector<BaseCommBinding>& bindings, std::int32_t base_record);
const BaseCommBinding* binding_for_record(const std::vector<BaseCommBinding>& bindings, std::int32_t base_record);

}  // namespace voidhaul::game
