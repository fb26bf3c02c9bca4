#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Stock mission files (\MISSIONS\<name>.IFF), also carried whole inside stock saves.
namespace voidhaul::mission {

inline constexpr std::size_t kCastNameBytes = 8;
inline constexpr std::size_t kParticipantBytes = 45;
inline constexpr std::size_t kSceneHeaderBytes = 9;
inline constexpr std::uint8_t kNoNav = 255;

struct CargoInfo {
    std::uint8_t destination_base = 0;  // base code where the cargo is delivered
    std::uint8_t commodity = 0;
    std::uint8_t quantity = 0;
    bool operator==(const CargoInfo&) const = default;
};

// An undirected jump link between two star systems.
struct JumpInfo {
    std::uint8_t system_a = 0;
    std::uint8_t system_b = 0;
    bool operator==(const JumpInfo&) const = default;
};

struct CastMember {
    std::string name;  // at most 8 characters
    bool operator==(const CastMember&) const = default;
};

struct ProgObjective {
    std::uint8_t type = 0;
    std::uint8_t operand = 0;
    std::uint8_t nav = kNoNav;  // kNoNav when the list gives none
    bool operator==(const ProgObjective&) const = default;
};

// Offset from the participant's nav point; each value holds a sign-extended 24-bit number.
struct Position {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    bool operator==(const Position&) const = default;
};

struct Participant {
    std::array<std::uint8_t, kParticipantBytes> raw{};  // the record as read; writers emit it unchanged
    std::int16_t id = 0;
    std::uint16_t cast_index = 0;
    std::string variant;     // empty for the first hull of the class
    std::string ship_class;
    std::uint8_t nav_point = 0;
    std::uint8_t system = 0;
    Position position;
    std::uint16_t heading = 0;  // degrees
    bool active = false;
    std::int16_t create_section = -1;
    std::int16_t tick_section = -1;
    std::int16_t destroy_section = -1;
    std::int16_t objective_section = -1;  // for the player: the section holding the objective list
    bool operator==(const Participant&) const = default;
};

struct SceneObjective {
    std::array<std::uint8_t, kSceneHeaderBytes> header{};  // as read
    std::vector<std::uint16_t> members;                     // participant ids
    bool operator==(const SceneObjective&) const = default;
};

struct Mission {
    std::string text;  // stock 8-bit codes, up to the first NUL
    std::uint32_t pay = 0;
    std::optional<CargoInfo> cargo;
    std::optional<JumpInfo> jump;
    std::vector<std::uint8_t> type_bytes;
    std::vector<CastMember> cast;
    std::vector<std::uint8_t> flags;  // 16-bit little-endian flag words, see flag_words()
    std::vector<std::uint8_t> prog;
    std::vector<ProgObjective> objectives;  // the player's objective list, in program order
    std::vector<Participant> participants;  // list index is the participant's index
    std::vector<SceneObjective> scenes;
    bool has_script = false;  // the MSSN form holds a FORM SCRP, even an empty one
    bool operator==(const Mission&) const = default;
};

// The whole file as bytes; empty when they are not a mission (no chunks, the first chunk not a
// FORM MSSN, or its first TEXT chunk missing or empty). Anything else damaged degrades to defaults.
std::optional<Mission> read_mission(std::span<const std::uint8_t> bytes);

// PART record, 45 bytes (little-endian): i16 id; char variant[8]; char ship_class[8]; u16 cast
// index; u8 nav point; u8 system; u8 ?; i24 x; u8 ?; i24 y; u8 ?; i24 z; u16 heading; u8 active;
// i16 create, tick, destroy and objective sections. The undecoded bytes stay in `raw`. The
// stock systems (SECTORS.IFF) keep their jumps, bases and wanders in this layout too. A record
// shorter than kParticipantBytes gives a default participant.
Participant read_participant(std::span<const std::uint8_t> record);

// The buffer as 16-bit little-endian words; a trailing odd byte is dropped.
std::vector<std::uint16_t> flag_words(std::span<const std::uint8_t> bytes);

// Byte offsets at which the program's sections start, one a section, in order.
std::vector<std::size_t> prog_section_starts(std::span<const std::uint8_t> prog);

// The bytes from `position` up to the first NUL, at most 8 (and never past the buffer).
std::string read_fixed_string(std::span<const std::uint8_t> bytes, std::size_t position);

}  // namespace voidhaul::mission
