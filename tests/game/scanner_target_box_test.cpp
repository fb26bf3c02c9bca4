#include "game/scanner_radar_slots.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

RadarEntries target_box(std::int32_t tier) {
    RadarEntries radar{};
    radar[kTargetBoxEntry] = {true, tier};
    return radar;
}

// Empties the process-wide slots around each test.
struct SlotGuard {
    SlotGuard() { clear(); }
    ~SlotGuard() { clear(); }
    static void clear() {
        scanner_radar_detail::in_effect_slot() = nullptr;
        scanner_radar_detail::new_in_effect_slot() = nullptr;
        scanner_radar_detail::player_file() = {};
    }
};

TEST(ScannerTargetBox, StockTiersWithoutOverrides) {
    SlotGuard guard;
    const struct {
        int id;
        std::int32_t tier;
    } kCases[] = {{62, 0}, {63, 1}, {65, 1}, {66, 2}, {68, 2}, {10, 0}, {69, 2}, {255, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(scanner_target_box_identify_in_effect(static_cast<std::uint8_t>(c.id), ""), c.tier);
    }
}

TEST(ScannerTargetBox, ANewScannerByKeyThenTheStockOverrideThenTheStockTier) {
    SlotGuard guard;
    NewScannerOverrides news{{"m/eye", "Eye", std::nullopt, target_box(kTargetBoxAll)}};
    ScannerOverrides stock;
    stock[2] = ScannerOverride{"", std::nullopt, target_box(kTargetBoxShips)};  // id 62
    scanner_radar_detail::new_in_effect_slot() = &news;
    scanner_radar_detail::in_effect_slot() = &stock;
    EXPECT_EQ(scanner_target_box_identify_in_effect(200, "m/eye"), 2);
    EXPECT_EQ(scanner_target_box_identify_in_effect(62, "m/eye"), 2);
    EXPECT_EQ(scanner_target_box_identify_in_effect(62, "m/other"), 1);
    EXPECT_EQ(scanner_target_box_identify_in_effect(62, ""), 1);
    EXPECT_EQ(scanner_target_box_identify_in_effect(63, "m/other"), 1);  // stock tier
    EXPECT_EQ(scanner_target_box_identify_in_effect(200, "M/EYE"), 2);    // exact keys only: stock tier 2
}

TEST(ScannerTargetBox, ThePlayersRadarFileWinsEntryByEntry) {
    SlotGuard guard;
    ScannerOverrides stock;
    stock[4] = ScannerOverride{"", std::nullopt, target_box(kTargetBoxAll)};  // id 64
    scanner_radar_detail::in_effect_slot() = &stock;
    scanner_radar_detail::PlayerFile& file = scanner_radar_detail::player_file();
    file.radar[4].radar = target_box(kTargetBoxNone);
    EXPECT_EQ(scanner_target_box_identify_in_effect(64, ""), 2);  // the file is not loaded
    file.radar_loaded = true;
    EXPECT_EQ(scanner_target_box_identify_in_effect(64, ""), 0);
    file.radar[4].radar[kTargetBoxEntry].set = false;
    file.radar[4].radar[0] = {true, 5};  // another entry: the mod's tier stays
    EXPECT_EQ(scanner_target_box_identify_in_effect(64, ""), 2);
}

}  // namespace
}  // namespace voidhaul::game
