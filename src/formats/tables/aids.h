#pragma once

#include "formats/tables/maneuver.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The \AIDS\ folder: attitude tables (ATTITUDE.IFF), AI pilot profiles (form AIDS), dialogue
// profiles (forms PUSR, TUSR, BUSR); and the MFD face tables MFDFACES.IFF and MFDFACE2.IFF.
namespace voidhaul::aids {

struct AttitudeCommTables {
    // Chances in percent with which an NPC speaks up on its comm events.
    std::array<std::uint8_t, 6> speak_chances{10, 40, 10, 20, 30, 50};
    // 9 rows (faction) x 3 columns (morale 0 to 2), row-major: attitude change from talking.
    std::array<std::uint8_t, 27> disposition{20, 10, 20, 30, 20, 30, 20, 20, 20, 30, 20, 30, 20, 20,
                                             20, 30, 20, 30, 0,  0,  0,  0,  0,  0,  0,  0,  0};
};

// Kill totals past which NPC pilots harden.
struct AttitudeSkillThresholds {
    std::int16_t skill0_to_1 = 50;
    std::int16_t skill0_to_2 = 150;
    std::int16_t skill1_to_2 = 100;
};

struct Profile {
    bool present = false;  // the file held a form AIDS
    std::uint8_t info_byte = 0;
    std::uint8_t skill = 0;   // 0 to 2; other values leave the builder's choice
    std::uint8_t morale = 0;  // 0 to 2, selects the manoeuvre table
    std::int32_t info_factor = 0;  // 1/256 units, applied when not 0
    bool has_constants = false;
    std::array<std::uint16_t, 6> constants{};
    std::uint32_t constants_tail = 0;
    std::vector<maneuver::Row> maneuvers;
};

struct DialogueLine {
    std::uint16_t id = 0;
    std::string text;
};

using LineBlock = std::vector<DialogueLine>;

enum class ProfileKind : std::uint8_t { kNone = 0, kPusr = 1, kTusr = 2, kBusr = 3 };

// Attitude lists are indexed friendly, neutral, hostile.
struct DialogueProfile {
    ProfileKind kind = ProfileKind::kNone;
    std::string name;
    bool has_info = false;
    std::uint8_t face_byte = 255;
    std::uint16_t face_count = 0;
    std::uint16_t face_tail = 0;
    std::uint16_t face_first = 0;
    std::array<LineBlock, 3> recv;
    std::array<LineBlock, 3> send;
    LineBlock combat;
    LineBlock plot_recv;
    std::vector<LineBlock> plot_send;
    std::uint32_t exchange = 0;
    std::int32_t time = -1;
    LineBlock base_recv;  // BUSR only
    std::vector<LineBlock> base_send;
};

struct MfdFaceRecord {
    std::int16_t id = 0;
    std::vector<std::uint8_t> shape;  // SHP picture bytes as stored
};

// Copies of face pictures stop once this many bytes were copied: table entries may all name
// one large record.
inline constexpr std::uint64_t kMaxFaceTableBytes = 64ull * 1024 * 1024;

// All pure; none reports an error. Missing pieces keep the defaults above.
AttitudeCommTables parse_attitude_comm_tables(std::span<const std::uint8_t> bytes);
AttitudeSkillThresholds parse_attitude_skill_thresholds(std::span<const std::uint8_t> bytes);
Profile parse_aids_profile(std::span<const std::uint8_t> bytes);
DialogueProfile parse_dialogue_profile(std::span<const std::uint8_t> bytes);
std::vector<MfdFaceRecord> parse_mfd_face_table(std::span<const std::uint8_t> bytes);
// The first line with `id`, or null.
const DialogueLine* find_dialogue_line(const LineBlock& lines, std::uint16_t id);

}  // namespace voidhaul::aids
