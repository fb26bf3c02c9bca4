#include "game/mod_records/mod_loader_common.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace voidhaul::mod_loader {
namespace {

namespace fs = std::filesystem;

TEST(ModFolderNames, Rules) {
    const struct {
        const char* name;
        const char* warning;  // null: accepted
    } kCases[] = {
        {"my-mod_1.2", nullptr},
        {"MyMod", nullptr},
        {"voidhauler2", nullptr},
        {"", "mod folder \"\" skipped: its name must be 1 to 32 characters"},
        {"abcdefghijklmnopqrstuvwxyz012345", nullptr},
        {"abcdefghijklmnopqrstuvwxyz0123456", "mod folder \"abcdefghijklmnopqrstuvwxyz0123456\" skipped: its name must be 1 to 32 characters"},
        {"my mod", "mod folder \"my mod\" skipped: its name only letters, digits, '.', '_' and '-' are allowed"},
        {"a+b", "mod folder \"a+b\" skipped: its name only letters, digits, '.', '_' and '-' are allowed"},
        {"VoidHauler", "mod folder \"VoidHauler\" skipped: the name is reserved for the built-in content"},
        {"Packs", "mod folder \"Packs\" skipped: the name is reserved for the mod packs folder content/mods/packs"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> w = folder_name_warning(c.name, init_rules());
        EXPECT_EQ(w.has_value(), c.warning != nullptr);
        if (w && c.warning) {
            EXPECT_EQ(*w, c.warning);
        }
    }
}

TEST(LayerScan, EntriesInNameOrderWithWarnings) {
    test::TempDir dir;
    const fs::path root = dir.path() / "init";
    dir.write("init/b/init.json", "{}");
    dir.write("init/B/init.json", "{}");
    dir.write("init/a/Init.json", "{}");
    dir.write("init/c/init.json", "{}");
    dir.write("init/c/INIT.JSON", "{}");
    dir.write("init/d/readme.txt", "");
    dir.write("init/bad name/init.json", "{}");
    dir.write("init/Init.JSON", "{}");
    dir.write("init/README.txt", "");
    dir.write("elsewhere/init.json", "{}");
    fs::create_symlink(dir.path() / "elsewhere", root / "linked");

    const std::vector<LayerEntry> entries = scan_layer_folder(root.string(), init_rules());
    const std::vector<LayerEntry> expected{
        {"", "",
         "init.json directly in content/mods/init is not read; put it in a folder named after your mod, e.g. "
         "content/mods/init/mymod/init.json",
         ""},
        {"B", (root / "B").string(), "", ""},
        {"", "", "a/Init.json is not read: init mod file names are lower case (rename it to init.json)", "a"},
        {"b", (root / "b").string(), "", ""},
        {"", "", "mod folder \"bad name\" skipped: its name only letters, digits, '.', '_' and '-' are allowed",
         "bad name"},
        {"", "", "c/INIT.JSON is not read: init mod file names are lower case (rename it to init.json)", "c"},
        {"c", (root / "c").string(), "", ""},
        {"linked", (root / "linked").string(), "", ""},
    };
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(scan_layer_folder((dir.path() / "none").string(), init_rules()).empty());
}

TEST(LayerFile, ReadWithinTheLimitOnlyInsideTheFolder) {
    test::TempDir dir;
    const std::string mod = (dir.path() / "mod").string();
    dir.write("mod/init.json", "{ tessarine: {} }");
    std::string text, error;
    read_layer_file(mod, "init.json", text, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(text, "{ tessarine: {} }");

    const struct {
        const char* name;
        std::uintmax_t size;
        const char* error;
    } kSizes[] = {
        {"exactly the limit", 4194304, ""},
        {"one byte more", 4194305, "is 4.0 MiB, larger than the 4 MiB limit for a mod's JSON file"},
        {"5 MiB", 5242880, "is 5 MiB, larger than the 4 MiB limit for a mod's JSON file"},
        {"empty", 0, ""},
    };
    for (const auto& c : kSizes) {
        SCOPED_TRACE(c.name);
        dir.write("big/init.json", "");
        fs::resize_file(dir.path() / "big" / "init.json", c.size);
        std::string t = "kept", e;
        read_layer_file((dir.path() / "big").string(), "init.json", t, e);
        EXPECT_EQ(e, c.error);
        if (*c.error == '\0') {
            EXPECT_EQ(t.size(), c.size);
        }
        if (*c.error != '\0') {
            EXPECT_EQ(t, "kept");  // not opened
        }
    }

    dir.write("secret.json", "{}");
    dir.write("linked/x", "");
    fs::create_symlink(dir.path() / "secret.json", dir.path() / "linked" / "init.json");
    fs::create_directories(dir.path() / "folder" / "init.json");
    const struct {
        const char* name;
        const char* folder;
        const char* error;
    } kBad[] = {
        {"missing", "nothing", "cannot be read"},
        {"a folder in its place", "folder", "cannot be read"},
        {"a link leading out", "linked", "leads outside its folder through a symbolic link"},
    };
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.name);
        std::string t, e;
        read_layer_file((dir.path() / c.folder).string(), "init.json", t, e);
        EXPECT_EQ(e, c.error);
    }
}

}  // namespace
}  // namespace voidhaul::mod_loader
