#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the scanner radar and targeting code read of the items mods in effect: overrides of
// the nine stock scanners, the new scanners, and the fitted scanner's mod key.
namespace voidhaul::game {

// One radar setting of an override, with whether its source set it.
struct RadarEntry {
    bool set = false;
    std::int32_t value = 0;
    bool operator==(const RadarEntry&) const = default;
};

// The radar settings of a scanner override, in order; the last is the target-box tier.
using RadarEntries = std::array<RadarEntry, 8>;
inline constexpr std::size_t kTargetBoxEntry = 7;

// Target-box tiers: which contacts the target box identifies.
enum TargetBoxTier : std::int32_t { kTargetBoxNone = 0, kTargetBoxShips = 1, kTargetBoxAll = 2 };

struct ScannerOverride {
    std::string label;
    std::optional<std::int64_t> price;
    RadarEntries radar{};
    bool operator==(const ScannerOverride&) const = default;
};
// By stock scanner index (type × 3 + level - 1), which is the scanner id minus 60.
using ScannerOverrides = std::array<std::optional<ScannerOverride>, 9>;

struct NewScannerOverride {
    std::string key;  // "<mod>/<key>"
    std::string label;
    std::optional<std::int64_t> price;
    RadarEntries radar{};
    bool operator==(const NewScannerOverride&) const = default;
};
using NewScannerOverrides = std::vector<NewScannerOverride>;

namespace scanner_radar_detail {

struct ScannerTexts {
    std::string name;
    std::vector<std::string> lines;
};

// Nine records of scanner texts, then whether the extensions apply (not Classic); then the
// radar overrides of the player's radar colours file for scanners 60 to 68 and whether that
// file was loaded.
struct PlayerFile {
    std::array<ScannerTexts, 9> scanners;
    bool extensions = false;
    std::array<ScannerOverride, 9> radar{};
    bool radar_loaded = false;
};

// Process-wide slots, written by the client each frame; null or empty when none applies.
const ScannerOverrides*& in_effect_slot();
const NewScannerOverrides*& new_in_effect_slot();
PlayerFile& player_file();
std::string& player_key_slot();

}  // namespace scanner_radar_detail

// Any field set.
bool override_present(const ScannerOverride& record);

// The radar override of the fitted scanner: the items mods' override (a new scanner by its key,
// else the stock scanner by id) with the radar fields the player's radar file sets put over it;
// the player's file only outside Classic. Empty when nothing applies.
ScannerOverride scanner_radar_in_effect(std::uint8_t scanner_id, std::string_view scanner_key);

// The target-box tier of the scanner in effect: the player's radar file over the items mods'
// override (a new scanner by its key, else the stock scanner by id), else the stock tier of
// the id (below 63 none, 63 to 65 ships, above all).
std::int32_t scanner_target_box_identify_in_effect(std::uint8_t scanner_id, std::string_view scanner_key);

}  // namespace voidhaul::game
