#pragma once

#include <cstdint>

// The comm state a non-player ship and a navigable body carry between steps.
namespace voidhaul::sim::comms {

// The face and reply state of a speaker.
struct CommUnit {
    std::int16_t pending_reply = -1;  // the code the player last sent; -1 none
    std::uint32_t pending_reply_from = 0;
    std::int16_t face = -1;
    std::uint8_t voice = 255;  // 255: silent

    bool operator==(const CommUnit&) const = default;
};

// Pending comm events of a ship (bits of `ShipCommState::events`).
enum : std::uint8_t {
    kEventBadlyDamaged = 4,
    kEventScoredKill = 8,
    kEventTauntDamagedPlayer = 16,
};

struct ShipCommState {
    CommUnit unit;
    std::int16_t last_reply = -1;
    std::int16_t next_line = -1;  // -1 undecided, -2 decided to stay silent
    std::int32_t line_delay = 0;  // AI steps before the scheduled line is offered
    std::uint8_t line_pending = 0;
    std::uint8_t wanderer = 0;  // of a stock wander group: replies change its attitude
    std::uint8_t script_armed = 0;
    std::uint8_t script_spoken = 0;
    std::uint16_t script_reply_list = 65535;
    std::int32_t script_wait = -1;  // -1 not waiting
    std::uint8_t events = 0;
    std::uint8_t events_done = 0;  // once-only events already voiced
    std::uint8_t hit_player = 0;   // this ship's shot struck a player
    std::uint32_t target = 0;      // the player the next line is for; 0 the nearest

    bool operator==(const ShipCommState&) const = default;
};

struct BaseCommState {
    CommUnit unit;
    std::uint8_t stage = 0;  // offers accepted during this approach
    std::uint8_t in_range = 0;
    std::uint8_t offered = 0;

    bool operator==(const BaseCommState&) const = default;
};

}  // namespace voidhaul::sim::comms
