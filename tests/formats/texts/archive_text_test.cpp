#include "formats/texts/archive_text.h"

#include "formats/saves/savegame_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace voidhaul::archive_text {
namespace {

std::vector<std::string> stock_table(Table table) {
    const auto& defaults = table_spec(table).defaults;
    return {defaults.begin(), defaults.end()};
}

std::vector<std::string> stock_bases(bool expansion) {
    std::vector<std::string> names;
    for (int code = 0; code < 60; ++code) names.emplace_back(savegame::base_name(code, expansion));
    return names;
}

// An archive holding exactly the stock English texts and names.
ArchiveText english_archive(bool expansion) {
    ArchiveText text;
    for (std::size_t t = 0; t < kTableCount; ++t) text.tables[t] = stock_table(static_cast<Table>(t));
    text.bases = stock_bases(expansion);
    for (int id = 0; id < 50; ++id) {
        text.commodities.emplace_back(savegame::cargo_display_name(id));
        text.catalog.emplace_back(savegame::cargo_catalog_name(id));
    }
    if (expansion) {
        text.catalog[45] = "Fenno";
        text.catalog[46] = "Documents";
    }
    text.quadrants.assign(kStockQuadrants.begin(), kStockQuadrants.end());
    return text;
}

TEST(ArchiveTextSpecs, CountsAndBridges) {
    EXPECT_EQ(table_spec(Table::CommTxt).defaults.size(), 9u);
    EXPECT_EQ(table_spec(Table::SoftTxt).defaults.size(), 13u);
    EXPECT_EQ(table_spec(Table::ShipmTxt).defaults.size(), 16u);
    EXPECT_EQ(table_spec(Table::PcString).defaults.size(), 48u);
    EXPECT_STREQ(table_spec(Table::PcString).file, "PCSTRING.IFF");
    EXPECT_EQ(table_spec(Table::PcString).defaults[11], "   new Ozmir 4000");
    EXPECT_EQ(bridges().size(), 69u);
    std::set<std::string> keys;
    for (const Bridge& bridge : bridges()) {
        EXPECT_TRUE(keys.insert(bridge.key).second) << bridge.key;
        EXPECT_LT(bridge.index, table_spec(bridge.table).defaults.size()) << bridge.key;
    }
}

TEST(ArchiveText, BeforeAnyInstall) {
    EXPECT_EQ(bridged_text("commodityexchange_price"), nullptr);
    EXPECT_EQ(table_text(Table::PcString, 40, "Merchant:"), "Merchant:");
    for (int code : {0, 30, 59}) EXPECT_EQ(base_name(code, false), savegame::base_name(code, false));
    EXPECT_EQ(base_name(60, false), "");
    EXPECT_EQ(commodity_name(3), savegame::cargo_display_name(3));
    EXPECT_EQ(catalog_name(45), savegame::cargo_catalog_name(45));
}

TEST(ArchiveText, EnglishArchiveChangesNothing) {
    for (bool expansion : {false, true}) {
        SCOPED_TRACE(expansion);
        EXPECT_EQ(install(english_archive(expansion), expansion), 0u);
        for (const Bridge& bridge : bridges()) EXPECT_EQ(bridged_text(bridge.key), nullptr) << bridge.key;
        EXPECT_EQ(table_text(Table::PcString, 40, "Merchant:"), "Merchant:");
        EXPECT_EQ(base_name(59, expansion), expansion ? "Ilvenna" : savegame::base_name(59, false));
        EXPECT_EQ(quadrant_name("Tavonne"), "Tavonne");
    }
    EXPECT_EQ(catalog_name(45), "Fenno");
    EXPECT_EQ(catalog_name(46), "Documents");
}

TEST(ArchiveText, TranslatedArchive) {
    ArchiveText text = english_archive(false);
    text.tables[3][40] = "Mercader:";
    text.tables[3][4] = "Espacio: %d";
    text.tables[0][1] = "";  // an empty table string still differs
    text.bases[2] = "Base Dos";  // shown, but base names never count
    text.bases[3] = "";
    text.commodities[0] = "Grano";
    text.catalog[0] = "Cereal";
    text.quadrants[1] = "Tavona";
    text.quadrants[2] = "";
    EXPECT_EQ(install(std::move(text), false), 6u);

    ASSERT_NE(bridged_text("missioncomputer_spaceleft"), nullptr);
    EXPECT_EQ(*bridged_text("missioncomputer_spaceleft"), "Espacio: %d");
    EXPECT_EQ(*bridged_text("commodityexchange_quantity"), "");
    EXPECT_EQ(bridged_text("missioncomputer_hostiletag"), nullptr);
    EXPECT_EQ(bridged_text("missioncomputer_spaceleftx"), nullptr);
    EXPECT_EQ(bridged_text("commodityexchange_price"), nullptr);  // equals its stock text
    EXPECT_EQ(table_text(Table::PcString, 40, "Merchant:"), "Mercader:");
    EXPECT_EQ(table_text(Table::PcString, 41, "Hunter:"), "Hunter:");
    EXPECT_EQ(table_text(Table::PcString, 400, "past"), "past");

    EXPECT_EQ(base_name(2, false), "Base Dos");
    EXPECT_EQ(base_name(3, false), savegame::base_name(3, false));
    EXPECT_EQ(base_name(2, true), savegame::base_name(2, true));  // the other game: stock
    EXPECT_EQ(commodity_name(0), "Grano");
    EXPECT_EQ(catalog_name(0), "Cereal");
    EXPECT_EQ(quadrant_name("Tavonne"), "Tavona");
    EXPECT_EQ(quadrant_name("Quillan"), "Quillan");
    EXPECT_EQ(quadrant_name("tavonne"), "tavonne");
    EXPECT_EQ(quadrant_name("Elsewhere"), "Elsewhere");

    EXPECT_EQ(cargo_row_name(savegame::cargo_display_name(0), 0), "Grano");
    EXPECT_EQ(cargo_row_name("My own label", 0), "My own label");

    reset();
    EXPECT_EQ(bridged_text("missioncomputer_spaceleft"), nullptr);
    EXPECT_EQ(base_name(2, false), savegame::base_name(2, false));
}

TEST(ArchiveText, MissingTableGivesTheFallback) {
    ArchiveText text = english_archive(false);
    text.tables[3].clear();
    text.tables[0][0] = "Prix: ";
    install(std::move(text), false);
    EXPECT_EQ(bridged_text("missioncomputer_cashlabel"), nullptr);
    EXPECT_EQ(table_text(Table::PcString, 3, "Cash:"), "Cash:");
    EXPECT_EQ(*bridged_text("commodityexchange_price"), "Prix: ");
}

TEST(ArchiveText, ExpansionNamesAskedOfTheBaseGame) {
    ArchiveText text = english_archive(false);
    text.bases[59] = "Somewhere";
    install(std::move(text), false);
    EXPECT_EQ(base_name(59, false), "Somewhere");
    EXPECT_EQ(base_name(59, true), "Ilvenna");
    EXPECT_EQ(base_name(60, true), "Ilvenna");
}

TEST(ArchiveText, ModCommodityNames) {
    install(english_archive(false), false);
    set_commodity_mod_names({"", "Mod Water"});
    EXPECT_EQ(commodity_name(1), "Mod Water");
    EXPECT_EQ(commodity_name(0), savegame::cargo_display_name(0));
    EXPECT_EQ(commodity_mod_name(0), "");
    EXPECT_EQ(commodity_mod_name(1), "Mod Water");
    EXPECT_EQ(commodity_mod_name(200), "");
    reset();
    EXPECT_EQ(commodity_mod_name(1), "Mod Water");

    savegame::register_mod_cargo_type(60, "Quantum Foam");
    std::vector<std::string> names(61);
    names[60] = "Foam (mod)";
    set_commodity_mod_names(names);
    EXPECT_EQ(catalog_name(60), "Foam (mod)");
    set_commodity_mod_names({});
    EXPECT_EQ(catalog_name(60), "Quantum Foam");
    EXPECT_EQ(commodity_name(60), "Quantum Foam");
    savegame::clear_mod_cargo_types();
}

TEST(ArchiveText, SystemNames) {
    set_system_names({{"Alpha", "Alfa"}, {"Beta", ""}, {"Alpha", "Alfa Dos"}});
    EXPECT_EQ(system_name("Alpha"), "Alfa Dos");
    EXPECT_EQ(system_name("Beta"), "Beta");
    EXPECT_EQ(system_name("Gamma"), "Gamma");
    install(english_archive(false), false);
    EXPECT_EQ(system_name("Alpha"), "Alfa Dos");
    reset();
    EXPECT_EQ(system_name("Alpha"), "Alpha");
}

TEST(SavegameNames, Ranges) {
    EXPECT_NE(savegame::base_name(0, false), nullptr);
    EXPECT_NE(savegame::base_name(59, false), nullptr);
    EXPECT_EQ(savegame::base_name(60, false), nullptr);
    EXPECT_STREQ(savegame::base_name(59, true), "Ilvenna");
    EXPECT_STREQ(savegame::base_name(60, true), savegame::base_name(59, true));
    EXPECT_EQ(savegame::base_name(61, true), nullptr);
    for (int id = 40; id <= 48; ++id) EXPECT_STREQ(savegame::cargo_display_name(id), "Alien Artifact");
    EXPECT_STREQ(savegame::cargo_display_name(49), "Mission Cargo");
    EXPECT_STREQ(savegame::cargo_display_name(50), "");
    EXPECT_STREQ(savegame::cargo_display_name(255), "");
    EXPECT_STREQ(savegame::cargo_catalog_name(178), "");
    savegame::register_mod_cargo_type(49, "ignored");
    savegame::register_mod_cargo_type(178, "ignored");
    savegame::register_mod_cargo_type(177, "Last");
    EXPECT_EQ(savegame::mod_cargo_type(49), nullptr);
    EXPECT_EQ(savegame::mod_cargo_type(178), nullptr);
    ASSERT_NE(savegame::mod_cargo_type(177), nullptr);
    EXPECT_STREQ(savegame::cargo_display_name(177), "Last");
    EXPECT_STREQ(savegame::cargo_catalog_name(177), "Last");
    savegame::clear_mod_cargo_types();
    EXPECT_EQ(savegame::mod_cargo_type(177), nullptr);
}

}  // namespace
}  // namespace voidhaul::archive_text
