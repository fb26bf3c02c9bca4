#include "game/scanner_radar_slots.h"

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

std::int32_t scanner_target_box_identify_in_effect(std::uint8_t scanner_id, std::string_view scanner_key) {
    const ScannerOverride* player = nullptr;
    const scanner_radar_detail::PlayerFile& file = scanner_radar_detail::player_file();
    if (file.radar_loaded && stock_scanner(scanner_id)) {
        const ScannerOverride& record = file.radar[scanner_id - kFirstStockScanner];
        if (override_present(record)) player = &record;
    }

    RadarEntries merged{};
    bool from_new = false;
    if (!scanner_key.empty()) {
        if (const NewScannerOverrides* news = scanner_radar_detail::new_in_effect_slot()) {
            for (const NewScannerOverride& record : *news) {
                if (record.key == scanner_key) {
                    merged = record.radar;
                    from_new = true;
                    break;
                }
            }
        }
    }
    if (!from_new && stock_scanner(scanner_id)) {
        if (const ScannerOverrides* stock = scanner_radar_detail::in_effect_slot()) {
            const std::optional<ScannerOverride>& record = (*stock)[scanner_id - kFirstStockScanner];
            if (record && override_present(*record)) merged = record->radar;
        }
    }
    if (player) {
        for (std::size_t i = 0; i < merged.size(); ++i)
            if (player->radar[i].set) merged[i] = player->radar[i];
    }
    if (merged[kTargetBoxEntry].set) return merged[kTargetBoxEntry].value;
    return stock_target_box_tier(scanner_id);
}

}  // namespace voidhaul::game
