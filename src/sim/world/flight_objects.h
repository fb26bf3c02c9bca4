#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/comms/state.h"
#include "sim/world/game_object.h"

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
    std::string cast_name;  // the system's cast name its base record names; empty: none

    NavigableBody() : GameObject(ObjectKind::kNavigableBody) {}
};

// One commodity inside a cargo canister.
struct CanisterRecord {
    std::uint8_t code = 0;
    std::uint16_t units = 0;
    std::uint8_t flags = 0;  // the hold flags of a jettisoned stack (the hidden compartment), else 0

    bool operator==(const CanisterRecord&) const = default;
};

// An ejected pilot's pod or a cargo canister: any hit or contact breaks it.
struct EjectedPilot : GameObject {
    std::int32_t appearance_index = -1;  // among the loaded flight art
    std::int32_t reference_size_px = 0;
    std::int32_t distance_offset = 0;
    std::int32_t start_frame = 0;  // the animation phase
    std::uint64_t spawn_ns = 0;    // the scene clock when it was made
    bool is_canister = false;
    std::vector<CanisterRecord> contents;
    std::uint8_t code = 0;  // the first record's code; 41 for a pilot
    std::int32_t canister_class = -1;
    std::uint16_t units = 1;  // the contents' total, capped at 65535
    std::uint64_t expires_ns = 0;  // set by mining; 0 never
    std::uint64_t immune_until_ns = 0;  // rounds pass through it until then (a fresh ore pod)
    std::vector<std::uint16_t> stolen_units;  // per content record
    std::array<float, 2> view_object_centre{};  // how the view-object display centres it
    float hit_points = 10.0f;  // its size to rounds and hulls; 0 or less: neither hits it
    float radius = 0.0f;  // reach of a tractor capture and a turret's clearance; 0 none

    EjectedPilot() : GameObject(ObjectKind::kEjectedPilot) {}
};

// A player's ship in the server's world; the client keeps its own ship as a plain object.
struct PlayerShip : GameObject {
    std::uint8_t out_of_play = 0;
    float radius = 0.0f;

    PlayerShip() : GameObject(ObjectKind::kPlayerShip) {}
};

}  // namespace voidhaul::sim
