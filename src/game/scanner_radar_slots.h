#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the scanner radar and targeting code read of the items mods in effect: overrides of
// the nine stock scanners, the new scanners, and the fitted scanner's mod key.
namespace voidhaul::game {

struct ScannerOverride {
    std::string label;
    std::optional<std::int64_t> price;
    bool operator==(const ScannerOverride&) const = default;
};
// By stock scanner index (type × 3 + level - 1).
using ScannerOverrides = std::array<std::optional<ScannerOverride>, 9>;

struct NewScannerOverride {
    std::string key;  // "<mod>/<key>"
    std::string label;
    std::optional<std::int64_t> price;
    bool operator==(const NewScannerOverride&) const = default;
};
using NewScannerOverrides = std::vector<NewScannerOverride>;

namespace scanner_radar_detail {

struct ScannerTexts {
    std::string name;
    std::vector<std::string> lines;
};

// Nine records of scanner texts, then whether the extensions apply (not Classic).
struct PlayerFile {
    std::array<ScannerTexts, 9> scanners;
    bool extensions = false;
};

// Process-wide slots, written by the client each frame; null or empty when none applies.
const ScannerOverrides*& in_effect_slot();
const NewScannerOverrides*& new_in_effect_slot();
PlayerFile& player_file();
std::string& player_key_slot();

}  // namespace scanner_radar_detail

}  // namespace voidhaul::game
