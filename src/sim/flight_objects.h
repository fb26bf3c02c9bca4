#pragma once

#include <cstdint>
#include <string>

#include "sim/comm_state.h"
#include "sim/game_object.h"

// The flight-world objects besides the non-player ships.
namespace voidhaul::sim {

// The landing request a body answers; a new body has none, and a base that closes is put back
// to that.
struct BodyLandingRequest {
    std::int16_t contact = -1;
    std::int32_t state = 0;
    std::uint32_t contact_key = 0x00FFFFFFu;
    std::int16_t answered = 0;

    bool operator==(const BodyLandingRequest&) const = default;
};

// A planet, base or other navigable body of the system, placed by the space scene.
struct NavigableBody : GameObject {
    std::int32_t body_index = -1;
    std::string name;
    std::int32_t base_id = -1;  // -1: stands for no base
    std::string comm_profile;   // a key of the comm data
    comms::BaseCommState comms;
    BodyLandingRequest landing;

    NavigableBody() : GameObject(ObjectKind::kNavigableBody) {}
};

// An ejected pilot's pod: any hit or contact breaks it.
struct EjectedPilot : GameObject {
    std::uint64_t immune_until_ns = 0;  // rounds pass through it until then (a fresh ore pod)
    EjectedPilot() : GameObject(ObjectKind::kEjectedPilot) {}
};

// A player's ship in the server's world; the client keeps its own ship as a plain object.
struct PlayerShip : GameObject {
    std::uint8_t out_of_play = 0;
    float radius = 0.0f;

    PlayerShip() : GameObject(ObjectKind::kPlayerShip) {}
};

}  // namespace voidhaul::sim
