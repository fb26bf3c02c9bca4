#pragma once

#include "formats/saves/savegame_cargo.h"
#include "game/session/ship_loadout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the session keeps of the pilot's fleet: parked ships, hired pilots, the landing
// service plan and the pilot's own portrait.
namespace voidhaul::game {

struct ParkedShip {
    ShipLoadout loadout;
    std::uint8_t base = 0;  // stock base code where it is parked

    bool operator==(const ParkedShip&) const = default;
};

struct HiredPilot {
    std::uint32_t id = 0;  // never 0 once hired
    std::string callsign;
    std::uint32_t confirmed_kills = 0;
    std::uint32_t ship_instance = 0;  // id of the owned ship the pilot flies
    std::vector<savegame::CargoEntry> cargo;

    bool operator==(const HiredPilot&) const = default;
};

enum class ServicePlan : std::uint8_t { none = 0, repair = 1, rearm = 2, repair_rearm = 3 };

struct PortraitPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const PortraitPoint&) const = default;
};

// Face marks generated for a portrait.
struct PortraitMarks {
    PortraitPoint mouth;
    std::array<PortraitPoint, 2> eyes{};
    std::int32_t open = 0;
    bool talk = false;
    bool blink = false;
    std::int32_t width = 50;

    bool operator==(const PortraitMarks&) const = default;
};

// The pilot's custom portrait in the portrait store.
struct PilotPortraitRef {
    std::string id;  // 64 lower-case hexadecimal digits
    std::string name;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t factor = 1;
    std::int32_t talk_frames = 0;
    bool blink = false;
    std::optional<PortraitMarks> marks;

    bool operator==(const PilotPortraitRef&) const = default;
};

}  // namespace voidhaul::game
