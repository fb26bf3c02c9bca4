#include "game/fitting/scanner_radar_slots.h"

#include <algorithm>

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

namespace voidhaul::game {

namespace {

constexpr std::uint8_t kFirstStockScanner = 60;
constexpr std::uint8_t kLastStockScanner = 68;

bool stock_scanner(std::uint8_t id) { return id >= kFirstStockScanner && id <= kLastStockScanner; }

std::int32_t stock_target_box_tier(std::uint8_t id) {
    if (id < 63) return kTargetBoxNone;
    if (id <= 65) return kTargetBoxShips;
    return kTargetBoxAll;
}

}  // namespace

bool override_present(const ScannerOverride& record) {
    if (!record.label.empty() || record.price) return true;
    return std::any_of(record.radar.begin(), record.radar.end(), [](const RadarEntry& e) { return e.set; });
}

namespace {

// The player's radar file record of a stock scanner when it sets anything; none otherwise.
const ScannerOverride* player_radar_record(std::uint8_t scanner_id, bool extensions_only) {
    const scanner_radar_detail::PlayerFile& file = scanner_radar_detail::player_file();
    if (!file.radar_loaded || !stock_scanner(scanner_id)) return nullptr;
    if (extensions_only && !file.extensions) return nullptr;
    const ScannerOverride& record = file.radar[scanner_id - kFirstStockScanner];
    return override_present(record) ? &record : nullptr;
}

// The items mods' override of the scanner: a new scanner listed by its key (fields or not),
// else the stock scanner's override when it sets anything.
std::optional<ScannerOverride> mod_radar_source(std::uint8_t scanner_id, std::string_view scanner_key) {
    if (!scanner_key.empty()) {
        if (const NewScannerOverrides* news = scanner_radar_detail::new_in_effect_slot()) {
            for (const NewScannerOverride& record : *news)
                if (record.key == scanner_key) return ScannerOverride{record.label, record.price, record.radar};
        }
    }
    if (stock_scanner(scanner_id)) {
        if (const ScannerOverrides* stock = scanner_radar_detail::in_effect_slot()) {
            const std::optional<ScannerOverride>& record = (*stock)[scanner_id - kFirstStockScanner];
            if (record && override_present(*record)) return *record;
        }
    }
    return std::nullopt;
}

ScannerOverride merged_radar(std::uint8_t scanner_id, std::string_view scanner_key, bool extensions_only) {
    ScannerOverride merged = mod_radar_source(scanner_id, scanner_key).value_or(ScannerOverride{});
    if (const ScannerOverride* player = player_radar_record(scanner_id, extensions_only)) {
        for (std::size_t i = 0; i < merged.radar.size(); ++i)
            if (player->radar[i].set) merged.radar[i] = player->radar[i];
    }
    return merged;
}

}  // namespace

ScannerOverride scanner_radar_in_effect(std::uint8_t scanner_id, std::string_view scanner_key) {
    return merged_radar(scanner_id, scanner_key, true);
}

std::int32_t scanner_target_box_identify_in_effect(std::uint8_t scanner_id, std::string_view scanner_key) {
    const ScannerOverride merged = merged_radar(scanner_id, scanner_key, false);
    if (merged.radar[kTargetBoxEntry].set) return merged.radar[kTargetBoxEntry].value;
    return stock_target_box_tier(scanner_id);
}

}  // namespace voidhaul::game
