#include "platform/locations/home_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/env_guard.h"
#include "support/fifo_guard.h"
#include "support/temp_dir.h"

namespace voidhaul::home_folders {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every line of '=' underlines the line above it exactly.
void expect_underlines_match(const std::string& text) {
    const auto lines = lines_of(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i].find_first_not_of('=') != std::string::npos) continue;
        EXPECT_EQ(lines[i].size(), lines[i - 1].size()) << "under " << lines[i - 1];
    }
}

TEST(HomeFolders, EveryTextEndsInALineBreakAndUnderlinesFit) {
    const struct { const char* name; std::string text; } kTexts[] = {
        {"home", home_readme_text()},         {"note", program_folder_note_text("/h/")},
        {"savegame", savegame_readme_text()}, {"alpha", alpha_readme_text()},
        {"content", content_readme_text()},   {"i18n", i18n_readme_text()},
        {"wingmen", wingmen_readme_text()},   {"mods", mods_readme_text()},
    };
    for (const auto& t : kTexts) {
        SCOPED_TRACE(t.name);
        ASSERT_FALSE(t.text.empty());
        EXPECT_EQ(t.text.back(), '\n');
        EXPECT_EQ(t.text.find("\n\n\n\n"), std::string::npos);
        expect_underlines_match(t.text);
    }
}

TEST(HomeFolders, HomeReadmeHasItsSectionsInOrderAndDescribesOnlyWhatIsBuilt) {
    const std::string text = home_readme_text();
    const auto lines = lines_of(text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "VOIDHAULER");
    EXPECT_EQ(lines[1], "==========");
    // The sections of the launcher, the Load screen, the settings overlay, music and the fleet
    // selector come with those features.
    const char* kSections[] = {"GETTING STARTED",       "WHERE YOUR FILES LIVE", "FIRST START",
                               "CONTROLS AND SETTINGS", "OPTIONAL FOLDERS",      "ORIGINAL GAME FILES",
                               "TESSARINE AND VOWFIRE", "TROUBLESHOOTING",       "MORE INFORMATION"};
    std::size_t from = 0;
    for (const char* section : kSections) {
        SCOPED_TRACE(section);
        const std::string heading = std::string("\n\n\n") + section + "\n" + std::string(std::strlen(section), '=') + "\n";
        const std::size_t at = text.find(heading, from);
        ASSERT_NE(at, std::string::npos);
        from = at + heading.size();
    }
    for (const char* exact : {"\n  TESS.TRE and INITCFG.PAK   for Ashfleet: Tessarine\n",
                              "\n  VF.TRE and INITVF.PAK      for Vowfire\n",
                              "\n    Windows:  %APPDATA%\\Voidhauler\n", "\n    Linux:    ~/.local/share/Voidhauler\n",
                              "\n    macOS:    ~/Library/Application Support/Voidhauler\n",
                              "\nKeep TESS.TRE, VF.TRE, INITCFG.PAK and INITVF.PAK unchanged.\n",
                              "\nTESS.TRE contains the original Ashfleet: Tessarine game data.\n",
                              "\nVF.TRE contains the Vowfire expansion data.\n",
                              "\n  voidhauler --no-launcher --data FOLDER\n",
                              "\nSee the README.txt inside each folder for detailed instructions.\n"}) {
        EXPECT_NE(text.find(exact), std::string::npos) << exact;
    }
    for (const char* unbuilt : {"Load screen", "settings overlay", "Music Backend", "Fleet Selector", "--launcher",
                                "Import to Data Folder", "SAVEGAMES", "\nMUSIC\n"}) {
        EXPECT_EQ(text.find(unbuilt), std::string::npos) << unbuilt;
    }
}

TEST(HomeFolders, FreshHomeGetsFoldersAndReadmes) {
    test::TempHome env;
    const std::string h = env.home();
    ensure_root_readme(h);
    EXPECT_EQ(ensure_savegame_folder(h), h + "savegame");
    EXPECT_EQ(ensure_alpha_folder(h), h + "alpha");
    ensure_content_override_folder(h);
    EXPECT_EQ(prepare_i18n_folder(h), h + "content/i18n");
    EXPECT_EQ(prepare_wingmen_folder(h), h + "content/wingmen");
    ensure_mods_folder(h);

    const struct { const char* file; std::string text; } kFiles[] = {
        {"README.txt", home_readme_text()},
        {"savegame/README.txt", savegame_readme_text()},
        {"alpha/README.txt", alpha_readme_text()},
        {"content/README.txt", content_readme_text()},
        {"content/i18n/README.txt", i18n_readme_text()},
        {"content/wingmen/README.txt", wingmen_readme_text()},
        {"content/mods/README.txt", mods_readme_text()},
    };
    for (const auto& f : kFiles) {
        SCOPED_TRACE(f.file);
        EXPECT_EQ(test::read_file(h + f.file), f.text);
        EXPECT_FALSE(fs::exists(h + f.file + ".tmp"));
    }
    // Both games' override folders, whatever data is present.
    EXPECT_TRUE(fs::is_directory(h + "content/tess"));
    EXPECT_TRUE(fs::is_directory(h + "content/vf"));
    EXPECT_TRUE(fs::is_directory(h + "content/mods/packs"));

    EXPECT_EQ(savegame_readme_text(),
              "Put your original Tessarine (.SAV) or Vowfire (.PRS)\n"
              "savegame files in this folder -- the mission computer's own\n"
              "Load screen lists whatever it finds here.\n");
    EXPECT_NE(content_readme_text().find("Mirror the\nreal internal path the file has inside the .TRE, e.g. to "
                                         "replace\nDATA\\OPTIONS\\OPTSHPS.PAK, put your replacement at:\n"
                                         "  content\\tess\\DATA\\OPTIONS\\OPTSHPS.PAK\n\n"),
              std::string::npos);
}

TEST(HomeFolders, ReadmesAreRewrittenEveryStart) {
    test::TempHome env;
    const std::string h = env.home();
    ensure_savegame_folder(h);
    ensure_root_readme(h);
    env.root().write("home/savegame/README.txt", "my notes\n");
    env.root().write("home/README.txt", "my notes\n");
    env.root().write("home/savegame/GAME1.SAV", "save");
    ensure_savegame_folder(h);
    ensure_root_readme(h);
    EXPECT_EQ(test::read_file(h + "savegame/README.txt"), savegame_readme_text());
    EXPECT_EQ(test::read_file(h + "README.txt"), home_readme_text());
    EXPECT_EQ(test::read_file(h + "savegame/GAME1.SAV"), "save");
}

TEST(HomeFolders, ReadmeIsNotWrittenThroughAPlantedTemporaryName) {
    test::TempHome env;
    const std::string h = env.home();
    fs::create_directories(h + "savegame");
    // A program folder writable by a user, a start-up run by another (root, say): a link
    // at the temporary name must not turn the README write into a write of the victim, and
    // a FIFO there must not stop the start-up.
    const auto victim = env.root().write("victim", "root only");
    fs::create_symlink(victim, h + "README.txt.tmp");
    ASSERT_EQ(::mkfifo((h + "savegame/README.txt.tmp").c_str(), 0600), 0);

    EXPECT_TRUE(test::finishes_without_fifo_partner(h + "savegame/README.txt.tmp", [&] {
        ensure_root_readme(h);
        ensure_savegame_folder(h);
    }));
    EXPECT_EQ(test::read_file(victim), "root only");
    EXPECT_EQ(test::read_file(h + "README.txt"), home_readme_text());
    EXPECT_EQ(test::read_file(h + "savegame/README.txt"), savegame_readme_text());
    EXPECT_FALSE(fs::exists(fs::symlink_status(h + "README.txt.tmp")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(h + "savegame/README.txt.tmp")));
}

TEST(HomeFolders, ProgramFolderNoteQuotesHomeAndSparesForeignReadmes) {
    test::TempHome env;
    const std::string home = env.home();
    const std::string note = program_folder_note_text(home);
    EXPECT_NE(note.find("\nSettings, savegames, logs and the full README.txt are in:\n\n  " + home +
                        "\n\nTo keep everything in this folder instead (portable mode), create an empty\n"
                        "file named portable.txt here, or start Voidhauler with --portable.\n"),
              std::string::npos);
    EXPECT_EQ(note.rfind("VOIDHAULER\n==========\n\n", 0), 0u);

    const struct {
        const char* name;
        const char* existing;  // null: no README.txt yet
        bool replaced;
    } kCases[] = {
        {"no readme yet", nullptr, true},
        {"our note from an older home", "VOIDHAULER\n==========\n\nold text\n", true},
        {"our note with CRLF", "VOIDHAULER\r\n==========\r\n", true},
        {"the home readme of a former portable home", "VOIDHAULER\n==========\n\nVoidhauler is ...\n", true},
        {"a readme the program ships", "Voidhauler 0.1 for Linux\nRelease notes\n", false},
        {"the user's own notes", "my notes\n", false},
        {"empty file", "", false},
    };
    int n = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string program = env.tmp() + "program" + std::to_string(n++) + "/";
        fs::create_directories(program);
        if (c.existing) env.root().write(program.substr(env.root().dir().size()) + "README.txt", c.existing);
        ensure_program_folder_note(program, home);
        EXPECT_EQ(test::read_file(program + "README.txt"), c.replaced ? note : std::string(c.existing));
    }

    // A folder named README.txt is not a README of ours either.
    const std::string odd = env.tmp() + "odd/";
    fs::create_directories(odd + "README.txt");
    ensure_program_folder_note(odd, home);
    EXPECT_TRUE(fs::is_directory(odd + "README.txt"));
}

TEST(HomeFolders, OneLevelFoldersNeedTheirParent) {
    test::TempHome env;
    const std::string missing = env.tmp() + "no_such_home/";
    EXPECT_EQ(ensure_savegame_folder(missing), missing + "savegame");
    ensure_content_override_folder(missing);
    EXPECT_FALSE(fs::exists(missing));
    ensure_root_readme(missing);
    EXPECT_FALSE(fs::exists(missing));

    // The mods folder makes its parents, so it appears even so.
    ensure_mods_folder(missing);
    EXPECT_TRUE(fs::is_directory(missing + "content/mods/packs"));
    EXPECT_EQ(test::read_file(missing + "content/mods/README.txt"), mods_readme_text());
    ensure_readme_folder(missing, "content/mods/init", "init\n");
    EXPECT_EQ(test::read_file(missing + "content/mods/init/README.txt"), "init\n");
}

TEST(HomeFolders, UnwritableHomeIsSilent) {
    test::TempHome env;
    // A regular file where the home folder is expected.
    const auto blocker = env.root().write("blocked", "x");
    const std::string h = blocker.string() + "/";
    ensure_root_readme(h);
    ensure_savegame_folder(h);
    ensure_mods_folder(h);
    ensure_program_folder_note(h, env.home());
    EXPECT_EQ(test::read_file(blocker), "x");
    EXPECT_FALSE(write_readme("/proc/self/voidhauler_README.txt", "x"));
}

}  // namespace
}  // namespace voidhaul::home_folders
