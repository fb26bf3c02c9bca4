#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// SECTORS.IFF: the stock star map, one record per star system with its spheres, jump links,
// suns, bases, scene groups, wander encounters and pilot templates.
namespace voidhaul::sectors {

// Nav point and zone of a body. Companion spheres 10 to 18 belong to bodies 0 to 8.
struct SphrRecord {
    std::uint8_t number = 0;
    std::uint8_t system = 0;
    std::int32_t x = 0;  // world units
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::uint16_t radius = 0;
    std::uint8_t nav_kind = 0;    // 1 = the nav point hosts a base
    std::uint8_t nav_object = 0;  // base code when nav_kind is 1
    std::uint8_t nav_number = 0;  // 255 = no nav point
    bool operator==(const SphrRecord&) const = default;
};

struct JumpRecord {
    std::uint16_t cast_index = 0;
    std::uint8_t system = 0;
    std::uint8_t destination = 0;  // table index of the system the jump leads to
    std::uint8_t sphere = 0;       // sphere holding the jump point
    bool operator==(const JumpRecord&) const = default;
};

struct SunsRecord {
    std::string body;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t z = 0;
    std::int16_t extra = 0;
    bool operator==(const SunsRecord&) const = default;
};

struct BaseRecord {
    std::string name;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::uint16_t cast_index = 0;
    std::uint8_t code = 0;
    bool placed = false;
    bool operator==(const BaseRecord&) const = default;
};

struct ScenRecord {
    std::int16_t nav_key = -1;
    std::int16_t activate_section = -1;
    std::int16_t deactivate_section = -1;
    bool enabled = false;
    std::array<std::int16_t, 4> header{};  // nav key and the three sections, as stored
    std::vector<std::uint16_t> members;    // wander record ids
    bool operator==(const ScenRecord&) const = default;
};

struct WandRecord {
    std::uint8_t threshold = 0;  // percentage 1 to 100
    std::string variant;
    std::string ship_class;
    std::uint16_t cast_index = 0;
    std::uint8_t sphere = 0;
    std::int32_t x = 0;  // offset from the anchor sphere
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::uint8_t formation = 0;  // 1-based; 0 is taken as 1
    std::uint16_t id = 0;
    std::uint8_t system = 0;
    std::array<std::int16_t, 4> prog_sections{};
    // Not in the file: universe mods fill these for the records they add.
    std::uint16_t group = 0;
    std::uint8_t skip = 0;
    std::uint8_t ship_flag = 0;
    std::string comm_text;
    std::string comm_extra;
    bool operator==(const WandRecord&) const = default;
};

struct System {
    std::int32_t index = 0;
    std::string label;
    std::string name;  // English stock name, filled by the stock labels; empty as parsed
    std::array<std::uint8_t, 2> race{255, 255};
    std::vector<SphrRecord> spheres;
    std::vector<JumpRecord> jumps;
    std::vector<JumpRecord> optional_jumps;
    std::vector<SunsRecord> suns;
    std::vector<BaseRecord> bases;
    std::vector<ScenRecord> scenes;
    std::vector<WandRecord> wanders;
    std::vector<std::string> cast;
    std::vector<std::uint8_t> flags;
    std::vector<std::uint8_t> prog;
    bool operator==(const System&) const = default;
};

// The name shown everywhere: `name` when set, else the file's label.
const std::string& display_name(const System& system);

// One system per TABL entry, in table order. Throws std::runtime_error
// ("SECTORS.IFF: no top-level FORM", "SECTORS.IFF: no TABL chunk found"); any other damage
// gives systems with defaults.
std::vector<System> iter_systems(std::span<const std::uint8_t> data);

}  // namespace voidhaul::sectors
