#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/universe/jump_registry.h"
#include "game/universe/universe_data.h"
#include "sim/values/vector3.h"

// A base that a universe mod adds to an engine-built system, resolved from whichever handle
// the game has on it: its key "<system key>#<nav key>", a base record of the flight record, a
// landing target or a position. Real systems keep their stock bases: every resolver answers
// none for them, except `mod_base_at`, which looks at any registered system.
namespace voidhaul::game {

struct ModBase {
    std::uint32_t handle = 0;
    SyntheticNavPoint nav_point;
    std::uint8_t fallback_code = 0;  // the stock base code that stands in for it
    std::string key;
};

// Sent as one 16-bit value: base code in the low byte, record index in the high byte.
struct ModBaseLandingTarget {
    std::uint8_t base_code = 0;
    std::uint8_t record_index = 0;  // 0-254
    std::string key;
};

struct ModBaseLocation {
    std::string name;
    std::string system;
    std::string quadrant;  // empty when it cannot be found
};

// Within this distance a base record stands for the mod base docked there.
inline constexpr float kModBaseRecordReach = 2.0f;
inline constexpr float kNoFireRadius = 12000.0f;

std::optional<ModBase> resolve_mod_base(const JumpRegistry& registry, const std::string& key);
std::optional<ModBase> mod_base_for_record(const JumpRegistry& registry, std::uint32_t system,
                                           const sectors::System& record, std::size_t record_index);
std::optional<std::size_t> mod_base_record_index(const sectors::System& record, const ModBase& base);
std::optional<ModBaseLandingTarget> mod_base_landing_target(const JumpRegistry& registry, std::uint32_t system,
                                                            const sectors::System& record, int record_index);
std::optional<ModBaseLocation> mod_base_location(const JumpRegistry& registry, const universe::UniverseData& universe,
                                                 const std::string& key);
// The base nav point whose dock lies nearest, at any distance; with a non-empty exclusion
// list, nav point keys in it are skipped.
std::optional<SyntheticNavPoint> mod_base_at(const JumpRegistry& registry, std::uint32_t system,
                                             const sim::Vector3& position, const std::vector<std::string>& excluded);
std::optional<ModBase> mod_base_near(const JumpRegistry& registry, std::uint32_t system, const sim::Vector3& position,
                                     const std::vector<std::string>& excluded);
// Whether a base interior region may open under the base's services list.
bool mod_base_region_allowed(const std::vector<std::string>& services, int region, const std::string& label);
bool in_no_fire_zone(const JumpRegistry& registry, std::uint32_t system, const sim::Vector3& position);

// The integer position of a base record, as flight space floats.
sim::Vector3 base_record_position(const sectors::BaseRecord& record);

}  // namespace voidhaul::game
