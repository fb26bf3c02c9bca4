#include "mods/home_mod_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/fleet/callsigns_catalog.h"
#include "game/new_game/init_mods_readme.h"
#include "platform/locations/home_folders.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace voidhaul::home_folders {
namespace {

namespace fs = std::filesystem;

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(HomeModFolders, I18nFolderPlantsEnglishOnceAndListsLanguages) {
    test::TempHome env;
    const std::string h = env.home();
    const std::string english = h + "content/i18n/voidhauler_en.i18n";
    fs::create_directories(h + "content");  // laid out earlier in the start-up

    const auto first = ensure_i18n_folder(h);
    ASSERT_TRUE(fs::is_regular_file(english));
    EXPECT_TRUE(fs::is_regular_file(h + "content/i18n/README.txt"));
    bool has_en = false;
    for (const auto& language : first) has_en = has_en || language.code == "en";
    EXPECT_TRUE(has_en);

    // A translator's edits survive the next start.
    std::ofstream(english, std::ios::binary | std::ios::trunc) << "mine=1\n";
    ensure_i18n_folder(h);
    EXPECT_EQ(test::read_file(english), "mine=1\n");
}

TEST(HomeModFolders, EveryKindGetsItsFolderAndReadme) {
    test::TempHome env;
    // No content folder yet: the kinds make their missing parents.
    const std::string h = env.home();
    const struct {
        const char* folder;
        void (*ensure)(const std::string&);
        const char* first;
    } kKinds[] = {
        {"content/mods/universe", &ensure_universe_mods_folder, "UNIVERSE MODS"},
        {"content/mods/weapons", &ensure_weapon_mods_folder,
         "EXPERIMENTAL: weapon mods change the guns (Enhanced and Modern only)."},
        {"content/mods/items", &ensure_item_mods_folder,
         "EXPERIMENTAL: dealer-items mods change the Ship Dealer (Enhanced and"},
        {"content/mods/missions", &ensure_mission_mods_folder, "content/mods/missions -- board missions (experimental)"},
        {"content/mods/ships", &ensure_ship_mods_folder,
         "EXPERIMENTAL: ships mods add variants of the stock NPC ships (Enhanced"},
        {"content/mods/interiors", &ensure_interior_mods_folder, "Voidhauler interior mods"},
        {"content/mods/npcs", &ensure_npc_mods_folder, "NPC MODS: the people of the stock bars"},
        {"content/mods/init", &ensure_init_mods_folder, "content/mods/init -- how a NEW game starts (experimental)"},
    };
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.folder);
        k.ensure(h);
        const std::string readme = test::read_file(h + k.folder + "/README.txt");
        EXPECT_EQ(first_line(readme), k.first);
        EXPECT_EQ(readme.back(), '\n');
        // Rewritten at the next start.
        env.root().write(std::string("home/") + k.folder + "/README.txt", "edited\n");
        k.ensure(h);
        EXPECT_EQ(test::read_file(h + k.folder + "/README.txt"), readme);
    }
    EXPECT_EQ(test::read_file(h + "content/mods/init/README.txt"), game::init_mods::init_mods_readme_text());
}

TEST(HomeModFolders, CallsignsArePlantedOnceAndThenBelongToTheUser) {
    test::TempHome env;
    const std::string h = env.home();
    fs::create_directories(h + "content");
    ensure_wingmen_folder(h);
    const std::string path = h + "content/wingmen/callsigns.json";
    EXPECT_EQ(test::read_file(path), game::default_callsigns_json());
    EXPECT_EQ(test::read_file(h + "content/wingmen/README.txt"), wingmen_readme_text());

    env.root().write("home/content/wingmen/callsigns.json", "[\"Mine\"]\n");
    env.root().write("home/content/wingmen/README.txt", "edited\n");
    ensure_wingmen_folder(h);
    EXPECT_EQ(test::read_file(path), "[\"Mine\"]\n");
    EXPECT_EQ(test::read_file(h + "content/wingmen/README.txt"), wingmen_readme_text());

    fs::remove(path);
    ensure_wingmen_folder(h);
    EXPECT_EQ(test::read_file(path), game::default_callsigns_json());
}

TEST(HomeModFolders, WingmenFolderNeedsTheContentFolder) {
    test::TempHome env;
    ensure_wingmen_folder(env.home());
    EXPECT_FALSE(fs::exists(env.home() + "content"));
}

TEST(CallsignsCatalog, WritesOnlyWhereNothingIs) {
    test::TempHome env;
    const std::string dir = env.tmp();
    // A dangling link is something: nothing is written through it.
    fs::create_symlink(dir + "elsewhere.json", dir + "link.json");
    game::write_default_callsigns_catalog(dir + "link.json");
    EXPECT_FALSE(fs::exists(dir + "elsewhere.json"));
    // A folder at the path stays a folder.
    fs::create_directory(dir + "folder.json");
    game::write_default_callsigns_catalog(dir + "folder.json");
    EXPECT_TRUE(fs::is_directory(dir + "folder.json"));
    // A missing parent: silently nothing.
    game::write_default_callsigns_catalog(dir + "missing/callsigns.json");
    EXPECT_FALSE(fs::exists(dir + "missing"));

    const std::string text = game::default_callsigns_json();
    EXPECT_EQ(text.front(), '[');
    EXPECT_NE(text.find("\"Rook\""), std::string::npos);
}

}  // namespace
}  // namespace voidhaul::home_folders
