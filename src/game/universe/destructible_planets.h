#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/bases/destroyed_base.h"
#include "game/universe/jump_registry.h"
#include "sim/values/vector3.h"

// The planets of a universe-mod system that a lethal.planets round can destroy, what one
// destruction hands to the application, and the open flags of the current system's base
// records that a destroyed or closed base clears.
namespace voidhaul::game {

struct BaseDestruction {
    std::string key;       // the nav point key, or "base:#<code>"
    std::string list_key;  // its key in the destroyed-base list
    std::string name;
    std::optional<std::uint32_t> respawn_landings;  // absent: never
    std::uint64_t record_index = 0;
    std::string cause;  // ends the "destroyed by" log line
};

struct DestructiblePlanet {
    std::uint64_t record_index = 0;
    std::string key;
    std::string name;
    sim::Vector3 position;
    std::optional<std::uint32_t> respawn_landings;
    std::array<std::int8_t, 9> reputation{};
    std::string ruin;
    std::uint8_t cause = 0;
    std::int32_t radius = 0;
    bool destroyed = false;
};

// A ruin picture drawn where a destructible base stood.
struct HostedBaseRuin {
    std::string picture;
    sim::Vector3 position;
    std::uint64_t record_index = 0;
};

// One flag a base record: true while its body is open for landing. Setting a flag first grows
// the list with true up to the index.
void set_record_open(std::vector<bool>& record_open, std::uint64_t index, bool open);

std::vector<DestructiblePlanet> destructible_planets(const JumpRegistry& registry, std::uint32_t system,
                                                     const sectors::System& record);
void apply_destroyed_planets(std::vector<DestructiblePlanet>& planets, const std::vector<DestroyedBase>& destroyed,
                             std::vector<bool>& record_open);
BaseDestruction base_destruction(const DestructiblePlanet& planet);
std::vector<HostedBaseRuin> planet_ruins(const std::vector<DestructiblePlanet>& planets);

}  // namespace voidhaul::game
