#include "game/fitting/dealer_rows.h"

#include "fixtures/shipart_writer.h"
#include "game/game_state_guard.h"
#include "game/sim_log_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace voidhaul::game {
namespace {

using fixtures::Bytes;
using K = ShipItemKind;

fixtures::CatalogItem item(Bytes info, std::string label, std::int32_t buy, std::int32_t sell) {
    fixtures::CatalogItem c;
    c.info = std::move(info);
    Bytes l = fixtures::bytes_of(label);
    l.push_back(0);
    c.label = std::move(l);
    c.cost = fixtures::cost_bytes(buy, sell);
    return c;
}

// The stock dealer's first items with translated labels, a repair twin and the repair-only
// entry, as the stock INFO bytes give them.
Bytes translated_catalogue() {
    return fixtures::write_shipstuf({
        item({0, 5}, "Lasergeschuetz", 2000, 1000),
        item({100, 5}, "Lasergeschuetz", 0, 150),
        item({1, 3}, "Massentreiber", 3000, 1500),
        item({44, 1}, "Heckturm", 8000, 4000),
        item({19}, "Nachbrenner", 10000, 5000),
        item({199}, "Manoevrierduesen", 0, 90),
        item({27}, "Frachterweiterung", 5000, 2500),
    });
}

TEST(DealerRows, EmptyInputs) {
    test::SimLogRecorder log;
    EXPECT_TRUE(dealer_row_refs(std::vector<std::uint8_t>{}).empty());
    EXPECT_TRUE(dealer_row_refs(std::vector<shipart::EquipmentCatalogEntry>{}).empty());
    EXPECT_TRUE(dealer_rows_by_info({}));
    EXPECT_TRUE(test::SimLogRecorder::lines().empty());
    EXPECT_THROW(dealer_row_refs(fixtures::write_shipstuf({}, "SHPA")), std::runtime_error);
}

TEST(DealerRows, TranslatedLabelsGiveEnglishRows) {
    test::SimLogRecorder log;
    const auto rows = dealer_row_refs(translated_catalogue());
    EXPECT_TRUE(test::SimLogRecorder::lines().empty());
    ASSERT_EQ(rows.size(), 6u);
    const struct {
        const char* label;
        K kind;
        int id;
        std::uint64_t index;
        std::optional<std::uint64_t> repair;
        std::int32_t buy, sell, repair_price;
        std::uint8_t row_id;
        const char* catalog_label;
    } kRows[] = {
        {"Laser", K::gun, 5, 0, 1, 2000, 1000, 150, 0, "Lasergeschuetz"},
        {"Mass Driver", K::gun, 3, 2, {}, 3000, 1500, 0, 1, "Massentreiber"},
        {"Tail Turret", K::turret, 0, 3, {}, 8000, 4000, 0, 44, "Heckturm"},
        {"Afterburner", K::afterburner, 0, 4, {}, 10000, 5000, 0, 19, "Nachbrenner"},
        {"Cargo Expansion", K::cargo_expansion, 0, 6, {}, 5000, 2500, 0, 27, "Frachterweiterung"},
        {"Maneuvering Jets", K::maneuvering_jets, 0, 5, 5, 0, 0, 90, 199, "Manoevrierduesen"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& want = kRows[i];
        const DealerRowRef& row = rows[i];
        SCOPED_TRACE(want.label);
        EXPECT_EQ(row.label, want.label);
        EXPECT_EQ(row.kind, want.kind);
        EXPECT_EQ(row.id, want.id);
        EXPECT_FALSE(row.mod_row);
        EXPECT_EQ(row.catalog_index, want.index);
        EXPECT_EQ(row.repair_index, want.repair);
        EXPECT_EQ(row.buy_price, want.buy);
        EXPECT_EQ(row.sell_price, want.sell);
        EXPECT_EQ(row.repair_price, want.repair_price);
        EXPECT_EQ(row.row_id, want.row_id);
        EXPECT_EQ(row.catalog_label, want.catalog_label);
    }
}

TEST(DealerRows, InfoTest) {
    const auto entries = [](std::vector<fixtures::CatalogItem> items) {
        return shipart::decode_equipment_catalog(fixtures::write_shipstuf(items));
    };
    const struct {
        const char* name;
        std::vector<fixtures::CatalogItem> items;
        bool by_info;
    } kCases[] = {
        {"stock INFO", {item({0, 5}, "Laser", 1, 1), item({22, 50}, "Missile Launcher", 1, 1)}, true},
        {"repair entry of the Laser", {item({100, 5}, "Laser", 1, 1)}, true},
        {"Laser naming the Mass Driver", {item({1, 3}, "Laser", 1, 1)}, false},
        {"labelled item without INFO", {item({}, "Laser", 1, 1)}, false},
        {"long INFO", {item({0, 5, 1}, "Laser", 1, 1)}, false},
        {"jets with other INFO", {item({198}, "Maneuvering Jets", 1, 1)}, false},
        {"jets with the stock INFO", {item({199}, "Maneuvering Jets", 1, 1)}, true},
        {"unknown label", {item({1, 3}, "Railgun", 1, 1)}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dealer_rows_by_info(entries(c.items)), c.by_info);
    }
}

TEST(DealerRows, LabelModeWarnsOncePerProcess) {
    test::SimLogRecorder log;
    const Bytes disagreeing = fixtures::write_shipstuf({
        item({1, 3}, "Laser", 2000, 1000),
        item({101, 3}, "Laser", 0, 100),
        item({0, 5}, "Mass Driver", 3000, 1500),
        item({7}, "Maneuvering Jets", 0, 80),
        item({0, 5}, "Lasergeschuetz", 1, 1),
    });
    const auto rows = dealer_row_refs(disagreeing);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].label, "Laser");
    EXPECT_EQ(rows[0].id, 5);  // the label decides
    EXPECT_EQ(rows[0].repair_index, 1u);
    EXPECT_EQ(rows[1].label, "Mass Driver");
    EXPECT_EQ(rows[1].id, 3);
    EXPECT_EQ(rows[2].label, "Maneuvering Jets");
    EXPECT_EQ(rows[2].catalog_index, 3u);
    EXPECT_EQ(rows[2].row_id, 7);
    dealer_row_refs(disagreeing);
    EXPECT_EQ(test::SimLogRecorder::lines(),
              (std::vector<std::string>{"1 data: SHIPSTUF.IFF: an entry's INFO and its label name different dealer "
                                        "items; the dealer rows are matched by their English labels"}));
}

TEST(DealerRows, TwinIsSkippedEvenWithoutARow) {
    const auto rows = dealer_row_refs(fixtures::write_shipstuf({
        item({90, 5}, "Unknown", 1, 1),
        item({190, 5}, "Unknown", 1, 1),
        item({0, 5}, "Laser", 1, 2),
        item({0, 5}, "Laser", 3, 4),
    }));
    ASSERT_EQ(rows.size(), 2u);  // two entries of one item give two rows
    EXPECT_EQ(rows[0].catalog_index, 2u);
    EXPECT_FALSE(rows[0].repair_index);
    EXPECT_EQ(rows[1].catalog_index, 3u);
    EXPECT_EQ(rows.back().label, "Laser");  // no repair-only entry: no jets row
}

weapons_mods::WeaponDef gun(std::string key, int like, int type, std::optional<std::int64_t> buy = {}) {
    weapons_mods::WeaponDef d;
    d.key = std::move(key);
    d.base_index = like;
    d.type_id = type;
    d.price.buy = buy;
    return d;
}

TEST(DealerRows, WeaponsModGuns) {
    std::vector<DealerRowRef> rows = dealer_row_refs(translated_catalogue());
    const std::size_t stock = rows.size();
    weapons_mods::WeaponMods mods;
    mods.guns = {gun("laser", 5, -1)};
    mods.new_guns = {gun("m/like_laser", 5, 128), gun("m/like_plasma", 6, 129), gun("m/plasma_priced", 6, 130, 500),
                     gun("m/no_type", 5, -1), gun("m/like_fusion", 11, 131)};
    append_mod_gun_row_refs(rows, mods);
    std::vector<std::string> added;
    for (std::size_t i = stock; i < rows.size(); ++i) added.push_back(rows[i].label);
    EXPECT_EQ(added, (std::vector<std::string>{"m/like_laser", "m/plasma_priced"}));
    const DealerRowRef& laser = rows[stock];
    EXPECT_TRUE(laser.mod_row);
    EXPECT_EQ(laser.kind, K::gun);
    EXPECT_EQ(laser.id, 128);
    EXPECT_EQ(laser.catalog_index, 0u);
    EXPECT_FALSE(laser.repair_index);
    EXPECT_EQ(laser.buy_price, 0);

    // Type 11 stands for the type the weapons mods give it: the Laser's here.
    rows.resize(stock);
    mods.fusion_type = 5;
    mods.new_guns = {gun("m/like_fusion", 11, 131)};
    append_mod_gun_row_refs(rows, mods);
    ASSERT_EQ(rows.size(), stock + 1);
    EXPECT_EQ(rows.back().label, "m/like_fusion");
}

shipstuff_mods::NewItem new_item(std::string id, std::string stock_label) {
    shipstuff_mods::NewItem n;
    n.id = std::move(id);
    n.stock_label = std::move(stock_label);
    return n;
}

TEST(DealerRows, NewItemRegistry) {
    std::vector<DealerRowRef> rows(3);
    rows[0] = {"Top Turret", K::turret, 1};
    rows[1] = {"Laser", K::gun, 5};
    rows[2] = {"Shield Generator 3", K::shield, 3, true};  // a mod row does not count
    rows.push_back({"Shield Generator 3", K::shield, 3});
    rows.push_back({"Odd Turret", K::turret, 3});
    const auto defs = new_item_registry_of({new_item("m/top", "Top Turret"), new_item("m/gun", "Laser"),
                                            new_item("m/gone", "Tungsten Armor"), new_item("m/shield", "Shield Generator 3"),
                                            new_item("m/odd", "Odd Turret")},
                                           rows);
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].key, "m/top");
    EXPECT_EQ(defs[0].bay, ItemBay::top_turret);
    EXPECT_EQ(defs[0].base_kind, K::turret);
    EXPECT_EQ(defs[0].base_id, 1);
    EXPECT_EQ(defs[0].base_label, "Top Turret");
    EXPECT_EQ(defs[0].name, "m/top");
    EXPECT_EQ(defs[1].bay, ItemBay::shield);
    EXPECT_EQ(defs[1].sell_price, 0);
}

TEST(DealerRows, ItemModsContext) {
    test::GameStateGuard guard;
    std::vector<DealerRowRef> rows = dealer_row_refs(translated_catalogue());
    rows.push_back({"Torpedo Launcher", K::launcher, 51});
    rows.push_back({"Tractor Beam", K::launcher, 52});
    rows.push_back({"Speed Enhancer", K::speed_enhancer, 0});
    rows.push_back({"Duraplate Armor", K::armour, 2, true});  // a weapons-mod row of that text
    shipstuff_mods::DealerBase stock_base;
    stock_base.code = 4;
    stock_base.name = "Port";
    shipstuff_mods::DealerBase added;
    added.mod_key = "sys#nav";
    const auto context = item_mods_context(rows, {stock_base}, {added}, {"Sys"});

    ASSERT_EQ(context.rows.size(), rows.size());
    using SC = shipstuff_mods::StatCategory;
    const struct {
        std::size_t index;
        bool repair_only;
        SC category;
        int variant;
        int row_class;
    } kNames[] = {
        {0, false, SC::none, 0, 1},        // Laser
        {2, false, SC::turret, 0, 5},      // Tail Turret
        {3, false, SC::afterburner, 0, 3}, {4, false, SC::cargo_expansion, 0, 0},
        {5, true, SC::none, 0, 0},         // the jets
        {6, false, SC::launcher, 51, 2},   {7, false, SC::none, 0, 2},
        {8, false, SC::improver, 2, 0},    {9, false, SC::none, 0, 0},  // a mod row keeps its family only
    };
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.index);
        const auto& name = context.rows[c.index];
        EXPECT_EQ(name.label, rows[c.index].label);
        EXPECT_EQ(name.repair_only, c.repair_only);
        EXPECT_EQ(name.category, c.category);
        EXPECT_EQ(name.variant, c.variant);
        EXPECT_EQ(name.row_class, c.row_class);
    }
    EXPECT_TRUE(std::is_sorted(context.other_game_labels.begin(), context.other_game_labels.end()));
    EXPECT_EQ(context.other_game_labels.size(), 49u - 8u);
    EXPECT_NE(std::find(context.other_game_labels.begin(), context.other_game_labels.end(), "Duraplate Armor"),
              context.other_game_labels.end());
    EXPECT_EQ(std::find(context.other_game_labels.begin(), context.other_game_labels.end(), "Laser"),
              context.other_game_labels.end());
    EXPECT_EQ(context.bases, std::vector<shipstuff_mods::DealerBase>{stock_base});
    EXPECT_EQ(context.mod_base_systems, std::vector<std::string>{"Sys"});
    EXPECT_EQ(context.mod_base_keys, std::vector<std::string>{"sys#nav"});
    EXPECT_EQ(context.stock_launcher_positions[0], (std::vector<std::uint8_t>{1, 4}));  // Dozeva
    EXPECT_EQ(context.stock_launcher_positions[1], (std::vector<std::uint8_t>{0}));     // Zaziz
    EXPECT_TRUE(context.player_hulls.empty());
}

TEST(DealerRows, ClassifiedLabels) {
    const auto labels = classified_dealer_labels();
    ASSERT_EQ(labels.size(), 49u);
    EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
    EXPECT_EQ(labels.front(), "Advanced Droid");
}

}  // namespace
}  // namespace voidhaul::game
