#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/archive/tre.h"
#include "formats/tables/aids.h"
#include "sim/ship/shield_armour.h"

// In-flight comm data: the dialogue profiles of pilots and bases (the archive's AIDS folder),
// the attitude tables, the speech clip lengths, and the line a speaker says.
namespace voidhaul::sim::comms {

enum class SpeakerKind : std::uint8_t { kShip = 0, kBase = 1 };

// Comm categories: the disposition sections of a profile.
enum : std::uint8_t { kCategoryFriendly = 0, kCategoryNeutral = 1, kCategoryHostile = 2, kCategoryNone = 3 };

struct CommData {
    // Key: the dialogue file's base name in upper case.
    std::unordered_map<std::string, aids::DialogueProfile> profiles;
    // Speak chances: 0 idle chatter, 3 badly damaged, 4 the taunt chance's start, 5 a kill.
    aids::AttitudeCommTables attitude;

    // Compared in upper case; an empty key finds nothing.
    const aids::DialogueProfile* find(const std::string& key) const;
};

// Seconds of each clip, one row per speech bank, in container order.
struct SpeechClipTable {
    std::vector<std::vector<float>> banks;

    // 0 when the bank or the clip is out of range.
    float duration(std::uint8_t bank, std::int32_t clip) const;
};

struct CommLine {
    SpeakerKind kind = SpeakerKind::kShip;
    std::uint32_t speaker_id = 0;  // 0: not in the world
    std::int32_t base_id = -1;
    std::string profile_key;
    std::uint16_t code = 0;
    std::uint8_t category = 0;
    std::int16_t face = -1;
    std::uint8_t voice = 255;  // 255: silent
    std::int32_t clip = 0;
    std::string speaker_name;
    std::string text;
    std::string answer_text;

    bool operator==(const CommLine&) const = default;
};

// Never throws: unreadable files keep the defaults; of two files of one base name the first
// in archive order wins.
CommData load_comm_data(const std::vector<tre::Entry>& entries, const std::vector<unsigned char>& image);

// Empty without SPEECH.PAK or when its table cannot be read. A bank that cannot be read has
// no clips; a clip that cannot be read lasts 0 s.
SpeechClipTable load_speech_clip_table(const std::vector<tre::Entry>& entries, const std::vector<unsigned char>& image);
// The same from the bytes of SPEECH.PAK.
SpeechClipTable speech_clip_table_from_pak(std::span<const std::uint8_t> pak_bytes);

std::optional<CommLine> resolve_line(const CommData& data, SpeakerKind kind, std::uint32_t speaker_id,
                                     std::int32_t base_id, const std::string& profile_key, std::uint16_t code,
                                     std::uint8_t category, std::int16_t face, std::uint8_t voice);

// Clip index of a code within a speech bank.
std::int32_t speech_slot_for_code(std::uint16_t code, std::uint8_t bank);

// Tiers 0-1 hostile (2), 2 neutral (1), 3-4 friendly (0); anything else 3, which selects nothing.
std::uint8_t category_for_tier(std::uint8_t tier);

// 0 undamaged, 1 up to 10 %, 2 up to 25 %, 3 up to 50 %, 4 beyond, by the worst facing with
// the loss rounded up to whole tens.
std::uint8_t armour_damage_tier(const ShieldArmourState& state);

}  // namespace voidhaul::sim::comms
