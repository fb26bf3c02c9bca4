#include "game/fitting/scanner_radar_slots.h"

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

ScannerOverride colours(std::initializer_list<std::pair<std::size_t, std::int32_t>> set) {
    ScannerOverride record;
    for (const auto& [field, value] : set) record.radar[field] = {true, value};
    return record;
}

TEST(ScannerRadarInEffect, DecisionTable) {
    struct Case {
        const char* name;
        const char* key;
        bool listed;
        bool stock_field;
        bool player;
        RadarEntries want;
    };
    const RadarEntries listed = colours({{0, 70}}).radar;
    const RadarEntries stock = colours({{1, 80}, {3, 81}}).radar;
    const RadarEntries player = colours({{1, 90}, {2, 91}}).radar;
    const auto with_player = [&](RadarEntries base) {
        for (std::size_t i = 0; i < base.size(); ++i)
            if (player[i].set) base[i] = player[i];
        return base;
    };
    const std::vector<Case> cases{
        {"listed", "m/eye", true, true, false, listed},
        {"listed with player", "m/eye", true, true, true, with_player(listed)},
        {"stock", "", false, true, false, stock},
        {"not listed takes stock", "m/other", false, true, false, stock},
        {"stock with player", "", false, true, true, with_player(stock)},
        {"nothing", "", false, false, false, RadarEntries{}},
        {"player only", "", false, false, true, player},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotGuard guard;
        NewScannerOverrides news{{"m/eye", "Eye", std::nullopt, listed}};
        if (c.listed) scanner_radar_detail::new_in_effect_slot() = &news;
        ScannerOverrides stock_overrides{};
        stock_overrides[1] = c.stock_field ? colours({{1, 80}, {3, 81}}) : ScannerOverride{};
        scanner_radar_detail::in_effect_slot() = &stock_overrides;
        if (c.player) {
            scanner_radar_detail::player_file().radar[1] = colours({{1, 90}, {2, 91}});
            scanner_radar_detail::player_file().radar_loaded = true;
            scanner_radar_detail::player_file().extensions = true;
        }
        EXPECT_EQ(scanner_radar_in_effect(61, c.key).radar, c.want);
    }
}

TEST(ScannerRadarInEffect, EdgeCases) {
    SlotGuard guard;
    // A listed mod scanner with an empty override does not fall back to the stock one.
    NewScannerOverrides news{{"m/eye", "", std::nullopt, RadarEntries{}}};
    ScannerOverrides stock{};
    stock[0] = colours({{1, 5}});
    scanner_radar_detail::new_in_effect_slot() = &news;
    scanner_radar_detail::in_effect_slot() = &stock;
    EXPECT_FALSE(override_present(scanner_radar_in_effect(60, "m/eye")));
    EXPECT_EQ(scanner_radar_in_effect(60, "").radar[1], (RadarEntry{true, 5}));
    // Item 69 with no key: nothing.
    EXPECT_FALSE(override_present(scanner_radar_in_effect(69, "")));
    // Classic ignores the player's file even when it was loaded.
    scanner_radar_detail::player_file().radar[0] = colours({{2, 9}});
    scanner_radar_detail::player_file().radar_loaded = true;
    EXPECT_FALSE(scanner_radar_in_effect(60, "").radar[2].set);
    scanner_radar_detail::player_file().extensions = true;
    EXPECT_EQ(scanner_radar_in_effect(60, "").radar[2], (RadarEntry{true, 9}));
    // The other fields of the mod override come along.
    stock[0]->label = "Eye";
    EXPECT_EQ(scanner_radar_in_effect(60, "").label, "Eye");
}

}  // namespace
}  // namespace voidhaul::game
