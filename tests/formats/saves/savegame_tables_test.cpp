#include "formats/saves/savegame_bases.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_engine.h"

#include "fixtures/table_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace voidhaul::savegame {
namespace {

using fixtures::Bytes;

std::string str(const char* s) { return s ? s : "<null>"; }

// The registry is process-wide; each test that fills it leaves it empty again.
struct ModTypes {
    explicit ModTypes(std::vector<ModCargoType> types) { set_mod_cargo_types(std::move(types)); }
    ~ModTypes() { set_mod_cargo_types({}); }
};

TEST(SaveBases, BuiltInTableHasSixtyNamesAndFortyThreeSystems) {
    std::set<std::string> names, systems;
    for (int code = 0; code < kStockBaseCount; ++code) {
        SCOPED_TRACE(code);
        const auto c = static_cast<std::uint8_t>(code);
        ASSERT_NE(base_name(c, false), nullptr);
        ASSERT_NE(system_name_for_base(c, false), nullptr);
        names.insert(base_name(c, false));
        systems.insert(system_name_for_base(c, false));
    }
    EXPECT_EQ(names.size(), 60u);
    EXPECT_EQ(systems.size(), 43u);
    EXPECT_EQ(systems.count(builtin_system_name_for_base(59, true)), 0u);
}

TEST(SaveBases, BasesOfOneSystemShareItsQuadrant) {
    std::map<std::string, std::string> quadrant_of;
    for (int code = 0; code < kStockBaseCount; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        const auto [it, fresh] = quadrant_of.emplace(system_name_for_base(c, false), quadrant_name_for_base(c, false));
        EXPECT_EQ(it->second, quadrant_name_for_base(c, false)) << "code " << code;
    }
}

TEST(SaveBases, QuadrantsAndTypesFollowTheTable) {
    EXPECT_EQ(str(quadrant_name_for_base(0, false)), "Cressmere");
    EXPECT_EQ(str(quadrant_name_for_base(1, false)), "Morwen");
    EXPECT_EQ(str(quadrant_name_for_base(3, false)), "Tavonne");
    EXPECT_EQ(str(quadrant_name_for_base(58, false)), "Quillan");
    EXPECT_EQ(base_type(8, false), 5);
    EXPECT_EQ(base_type(31, false), 6);
    EXPECT_EQ(base_type(50, false), 1);
}

TEST(SaveBases, TempleCodesOnlyInTheExpansion) {
    EXPECT_FALSE(is_ilvenna_base_code(59, false));
    EXPECT_TRUE(is_ilvenna_base_code(59, true));
    EXPECT_TRUE(is_ilvenna_base_code(60, true));
    EXPECT_FALSE(is_ilvenna_base_code(58, true));
    // Code 59 without the expansion is the stock table's row 59.
    EXPECT_NE(str(base_name(59, false)), "Ilvenna");
    EXPECT_EQ(base_type(59, false), 6);
    for (std::uint8_t code : {59, 60}) {
        SCOPED_TRACE(int{code});
        EXPECT_EQ(str(base_name(code, true)), "Ilvenna");
        EXPECT_EQ(str(quadrant_name_for_base(code, true)), "Tavonne");
        EXPECT_EQ(base_type(code, true), 4);
        EXPECT_NE(system_name_for_base(code, true), nullptr);
    }
    EXPECT_EQ(base_name(60, false), nullptr);
    EXPECT_EQ(system_name_for_base(60, false), nullptr);
    EXPECT_EQ(quadrant_name_for_base(60, false), nullptr);
    EXPECT_EQ(base_type(60, false), 0);
    EXPECT_EQ(base_name(61, true), nullptr);
}

TEST(SaveBases, MusicTracks) {
    const struct {
        std::uint8_t code;
        bool expansion;
        int track;
    } kCases[] = {
        {59, false, 2}, {59, true, 11}, {60, true, 11}, {60, false, 0}, {31, false, 1}, {32, false, 3},
        {39, false, 5}, {41, false, 6}, {12, false, 8}, {1, false, 9},  {0, false, 4},  {8, false, 7},
        {5, false, 0},  // agricultural
        {255, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << int{c.code} << (c.expansion ? " expansion" : ""));
        EXPECT_EQ(basetune_track_for_base(c.code, c.expansion), c.track);
    }
}

TEST(SaveBases, BaseTypeNames) {
    EXPECT_EQ(base_type_descriptor(1), "Pleasure Planet");
    EXPECT_EQ(base_type_descriptor(4), "Agricultural Planet");
    EXPECT_EQ(base_type_descriptor(5), "Pirate Base");
    EXPECT_EQ(base_type_descriptor(0), "");
    EXPECT_EQ(base_type_descriptor(6), "");
    EXPECT_EQ(&base_type_descriptor(2), &base_type_descriptor(2));
}

TEST(SaveBases, ArchiveNamesWinForTheirOwnGame) {
    std::vector<std::string> names(60);
    names[3] = "Genuine Three";
    names[59] = "Genuine Temple";
    set_archive_base_names(names, true);
    std::vector<std::string> systems(60);
    systems[3] = "Genuine System";
    set_archive_system_names(systems, true);

    EXPECT_EQ(str(base_name(3, true)), "Genuine Three");
    EXPECT_EQ(str(base_name(60, true)), "Genuine Temple");
    EXPECT_EQ(str(system_name_for_base(3, true)), "Genuine System");
    // Entries left empty, and the other game, keep the built-in names.
    EXPECT_EQ(str(base_name(4, true)), str(builtin_base_name(4, true)));
    EXPECT_EQ(str(base_name(3, false)), str(builtin_base_name(3, false)));
    EXPECT_EQ(str(system_name_for_base(3, false)), str(builtin_system_name_for_base(3, false)));
    EXPECT_EQ(base_name(61, true), nullptr);

    set_archive_base_names({}, false);
    set_archive_system_names({}, false);
    EXPECT_EQ(str(base_name(3, true)), str(builtin_base_name(3, true)));
}

TEST(SaveCargo, StockNamesDigitsAndClasses) {
    EXPECT_EQ(str(cargo_display_name(43)), "Alien Artifact");
    EXPECT_EQ(str(cargo_catalog_name(43)), "Ledru");
    EXPECT_EQ(str(cargo_display_name(10)), "Home Appliances");
    EXPECT_EQ(str(cargo_catalog_name(10)), "Hshld Applncs");
    EXPECT_EQ(str(cargo_display_name(49)), "Mission Cargo");
    EXPECT_EQ(cargo_category_digit_for_type(49), -1);
    EXPECT_EQ(cargo_canister_class_for_type(49, stock_cargo_canister_classes()), 10);
    EXPECT_EQ(cargo_category_digit_for_type(38), 8);
    EXPECT_EQ(str(cargo_category_name(5)), "Microelectronics");
    EXPECT_EQ(str(cargo_category_name(-1)), "");
    EXPECT_EQ(str(cargo_category_name(10)), "");
    EXPECT_EQ(str(cargo_canister_class_tag(9)), "EJECT");
    EXPECT_EQ(str(cargo_canister_class_tag(11)), "");
    EXPECT_EQ(str(cargo_display_name(60)), "");
}

TEST(SaveCargo, ModTypesAreFoundOnlyInTheirIdRange) {
    ModTypes types({{178, "wide", "Too Wide", 0, 1}, {60, "kelp", "Kelp Bricks", 2, 1}, {60, "dup", "Second", 2, 1}});
    EXPECT_EQ(str(cargo_display_name(178)), "");
    EXPECT_EQ(cargo_category_digit_for_type(178), -1);
    EXPECT_EQ(mod_cargo_type(178), nullptr);
    ASSERT_NE(mod_cargo_type(60), nullptr);
    EXPECT_EQ(mod_cargo_type(60)->key, "kelp");  // the first match
    EXPECT_EQ(str(cargo_display_name(60)), "Kelp Bricks");
    EXPECT_EQ(str(cargo_catalog_name(60)), "Kelp Bricks");
    EXPECT_EQ(cargo_category_digit_for_type(60), 1);
    EXPECT_EQ(mod_cargo_type_by_key("dup")->name, "Second");
    EXPECT_EQ(mod_cargo_type_by_key("none"), nullptr);
    EXPECT_EQ(mod_cargo_types().size(), 3u);
}

TEST(SaveCargo, ModCanisterBorrowsItsTwinsOnlyWhenCategoriesAgree) {
    CanisterClasses table = stock_cargo_canister_classes();
    table[2] = 9;  // show the given table is used
    const struct {
        std::int32_t category;
        int expected;
    } kCases[] = {{1, 9}, {6, 5}, {0, 7}, {-1, -1}, {12, -1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.category);
        ModTypes types({{70, "x", "X", 2, c.category}});
        EXPECT_EQ(cargo_canister_class_for_type(70, table), c.expected);
    }
    EXPECT_EQ(cargo_canister_class_for_type(71, table), -1);
    EXPECT_EQ(cargo_canister_class_for_type(200, table), -1);
}

std::vector<std::string> stock_tags() {
    std::vector<std::string> tags;
    for (int i = 0; i < kStockCargoCount; ++i) tags.push_back(cargo_canister_class_tag(stock_cargo_canister_classes()[i]));
    return tags;
}

TEST(SaveCargo, ParsesCanisterClassesFromTheCargoFile) {
    auto tags = stock_tags();
    tags[5] = "NOSUCH";  // an unknown tag reads as no class
    const auto file = fixtures::cargo_iff(tags);
    const auto classes = parse_cargo_canister_classes(file.bytes);
    ASSERT_TRUE(classes);
    CanisterClasses expected = stock_cargo_canister_classes();
    expected[5] = -1;
    EXPECT_EQ(*classes, expected);
}

TEST(SaveCargo, LaterInfoOfTheSameIdOverrides) {
    std::vector<fixtures::IffNode> records;
    for (int i = 0; i < kStockCargoCount; ++i) {
        fixtures::CargoInfoSpec info;
        info.id = static_cast<std::uint8_t>(i);
        fixtures::CargoInfoSpec other = info;
        other.id = static_cast<std::uint8_t>(i + 1);  // another id: passed over
        other.tag = "MAGIC";
        fixtures::CargoInfoSpec later = info;
        later.tag = "FUELS";
        records.push_back(fixtures::cargo_record({info, other, later}));
    }
    const auto classes = parse_cargo_canister_classes(fixtures::write_tabled_syst(records).bytes);
    ASSERT_TRUE(classes);
    for (std::int8_t c : *classes) EXPECT_EQ(c, 8);
}

TEST(SaveCargo, DamagedCargoFilesGiveNothing) {
    const auto tags = stock_tags();
    auto short_tabl = fixtures::cargo_iff(tags);
    fixtures::TablKnobs k196;
    k196.tabl = Bytes(196, 0);
    fixtures::TablKnobs k204;
    k204.tabl = Bytes(204, 0);
    fixtures::TablKnobs off_past_end;
    off_past_end.offset_delta.assign(50, 0);
    off_past_end.offset_delta[7] = 1'000'000;
    fixtures::TablKnobs off_misaligned;
    off_misaligned.offset_delta.assign(50, 0);
    off_misaligned.offset_delta[3] = 4;  // points inside the record, not at its FORM

    std::vector<fixtures::IffNode> no_kind;
    std::vector<fixtures::IffNode> missing_id;
    for (int i = 0; i < kStockCargoCount; ++i) {
        fixtures::CargoInfoSpec info;
        info.id = static_cast<std::uint8_t>(i);
        if (i == 20) info.kind = "CDBRTYPX";
        no_kind.push_back(fixtures::cargo_record({info}));
        if (i == 30) info.id = 31;
        missing_id.push_back(fixtures::cargo_record({info}));
    }
    const struct {
        const char* name;
        Bytes file;
    } kBad[] = {
        {"TABL of 196 bytes", fixtures::cargo_iff(tags, k196).bytes},
        {"TABL of 204 bytes", fixtures::cargo_iff(tags, k204).bytes},
        {"offset past the end", fixtures::cargo_iff(tags, off_past_end).bytes},
        {"offset inside a record", fixtures::cargo_iff(tags, off_misaligned).bytes},
        {"INFO without CDBRTYPE", fixtures::write_tabled_syst(no_kind).bytes},
        {"no INFO for an id", fixtures::write_tabled_syst(missing_id).bytes},
        {"cut short", fixtures::truncated(short_tabl.bytes, short_tabl.bytes.size() - 10)},
        {"empty", Bytes{}},
        {"no SYST", fixtures::write_iff(fixtures::iff_form("SYSX", {}))},
    };
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(parse_cargo_canister_classes(c.file));
    }
}

TEST(SaveEngine, LevelsMatchWholeRowsOnly) {
    EXPECT_FALSE(engine_level_for_slots({2, 255, 255, 255, 255, 1, 255}));
    EXPECT_EQ(engine_level_for_slots({2, 3, 1, 1, 1, 2, 255}), std::optional<std::uint8_t>(6));
    EXPECT_EQ(engine_level_for_slots({2, 255, 255, 1, 1, 255, 255}), std::optional<std::uint8_t>(1));
    EXPECT_FALSE(engine_level_for_slots({2, 3, 1, 1, 1, 2, 0}));
}

TEST(SaveEngine, ComponentsOfALevel) {
    const std::vector<SaveEnergyComponentRef> none = {{1, 2}, {6, 1}};
    EXPECT_EQ(engine_energy_components(std::nullopt), none);
    EXPECT_EQ(engine_energy_components(std::uint8_t{9}), none);
    const auto level7 = engine_energy_components(std::uint8_t{7});
    ASSERT_EQ(level7.size(), 6u);
    for (std::size_t i = 0; i < level7.size(); ++i) EXPECT_EQ(level7[i].id, i + 1);
    EXPECT_EQ(level7[1].count, 4);
    EXPECT_EQ(level7[0].raw(), 1 + 256 * 2);
}

TEST(SaveEngine, ArmourAndDroidValues) {
    EXPECT_EQ(armor_facing_value(ArmorType::plasteel), 250);
    EXPECT_EQ(armor_facing_value(ArmorType::tungsten), 500);
    EXPECT_EQ(armor_facing_value(ArmorType::duraplate), 3000);
    EXPECT_EQ(armor_facing_value(static_cast<ArmorType>(3)), 0);
    EXPECT_EQ(repair_droid_period_raw(RepairDroidTier::repair_droid), 400);
    EXPECT_EQ(repair_droid_period_raw(RepairDroidTier::advanced), 200);
    EXPECT_EQ(repair_droid_period_raw(static_cast<RepairDroidTier>(7)), 400);
}

}  // namespace
}  // namespace voidhaul::savegame
