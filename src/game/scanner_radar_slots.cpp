#include "game/scanner_radar_slots.h"

namespace voidhaul::game::scanner_radar_detail {

const ScannerOverrides*& in_effect_slot() {
    static const ScannerOverrides* slot = nullptr;
    return slot;
}

const NewScannerOverrides*& new_in_effect_slot() {
    static const NewScannerOverrides* slot = nullptr;
    return slot;
}

PlayerFile& player_file() {
    static PlayerFile file;
    return file;
}

std::string& player_key_slot() {
    static std::string key;
    return key;
}

}  // namespace voidhaul::game::scanner_radar_detail
