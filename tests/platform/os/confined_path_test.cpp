#include "platform/os/confined_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace voidhaul::platform {
namespace {

namespace fs = std::filesystem;

TEST(ConfinedPath, RefusesNamesThatLeaveTheFolder) {
    test::TempDir dir;
    dir.write("mod/init.json", "{}");
    dir.write("outside.json", "{}");
    const fs::path mod = dir.path() / "mod";
    fs::create_symlink(dir.path() / "outside.json", mod / "escape.json");
    fs::create_directory(mod / "art");
    fs::create_symlink(dir.path(), mod / "art" / "up");
    fs::create_symlink("init.json", mod / "alias.json");
    fs::create_symlink(mod / "loop", mod / "loop");

    const struct {
        const char* name;
        const char* relative;
        const char* error;
    } kCases[] = {
        {"plain file", "init.json", ""},
        {"a link to a file inside", "alias.json", ""},
        {"missing file", "nothing.json", ""},
        {"empty", "", "is empty"},
        {"absolute", "/etc/passwd", "is an absolute path"},
        {"parent", "../outside.json", "climbs out of its folder with \"..\""},
        {"parent in the middle", "art/../../outside.json", "climbs out of its folder with \"..\""},
        {"a link to a file outside", "escape.json", "leads outside its folder through a symbolic link"},
        {"a link to a folder outside", "art/up/outside.json", "leads outside its folder through a symbolic link"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const ConfinedPath p = confine_to_folder(mod, c.relative);
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.path.empty(), *c.error != '\0');
    }
    EXPECT_EQ(confine_to_folder(mod, "alias.json").path, fs::canonical(mod / "init.json"));
    EXPECT_FALSE(confine_to_folder(mod, "loop").error.empty());
}

TEST(ConfinedPath, ALinkedFolderIsTheFolderItself) {
    test::TempDir dir;
    dir.write("real/init.json", "{}");
    fs::create_symlink(dir.path() / "real", dir.path() / "mod");
    const ConfinedPath p = confine_to_folder(dir.path() / "mod", "init.json");
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.path, fs::canonical(dir.path() / "real" / "init.json"));
    EXPECT_EQ(confine_to_folder(dir.path() / "gone", "init.json").path, dir.path() / "gone" / "init.json");
}

}  // namespace
}  // namespace voidhaul::platform
