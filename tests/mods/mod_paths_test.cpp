#include <gtest/gtest.h>

#include <filesystem>

#include "mods/mod_paths.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

TEST(ModPaths, LexicalRule) {
    const struct {
        const char* path;
        const char* error;  // null: accepted
    } kCases[] = {
        {"ship.glb", nullptr},
        {"models/ship.glb", nullptr},
        {"./a/./b.glb", nullptr},
        {"..glb", nullptr},
        {"a/..b/c", nullptr},
        {"", "is empty"},
        {"/etc/passwd", "is an absolute path"},
        {"..", "climbs out of the mod's folder ('..')"},
        {"../other/ship.glb", "climbs out of the mod's folder ('..')"},
        {"models/../../ship.glb", "climbs out of the mod's folder ('..')"},
        {"models/..", "climbs out of the mod's folder ('..')"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        std::string error = "untouched";
        EXPECT_EQ(mod_paths::is_confined_relative(c.path, &error), c.error == nullptr);
        EXPECT_EQ(error, c.error ? c.error : "untouched");
    }
    std::string error;
    EXPECT_FALSE(mod_paths::is_confined_relative(std::string_view("a\0b", 3), &error));
    EXPECT_EQ(error, "holds a zero byte");
    EXPECT_EQ(mod_paths::join("/mods/a", "x.glb"), "/mods/a/x.glb");
    EXPECT_EQ(mod_paths::join("/mods/a/", "x.glb"), "/mods/a/x.glb");
}

TEST(ModPaths, SymbolicLinksLeadingOutsideAreRefused) {
    test::TempDir dir;
    const std::string mod = dir.dir() + "mod";
    dir.write("mod/ship.glb", "x");
    dir.write("mod/parts/inner.glb", "x");
    dir.write("outside/secret.glb", "x");
    namespace fs = std::filesystem;
    fs::create_symlink(dir.path() / "outside/secret.glb", dir.path() / "mod/link.glb");
    fs::create_symlink(dir.path() / "outside", dir.path() / "mod/away");
    fs::create_symlink(dir.path() / "mod/parts", dir.path() / "mod/near");
    fs::create_symlink(dir.path() / "mod", dir.path() / "modlink");

    const struct {
        std::string folder;
        const char* path;
        const char* error;
    } kCases[] = {
        {mod, "ship.glb", nullptr},
        {mod, "near/inner.glb", nullptr},
        {mod, "missing.glb", nullptr},  // opening it fails later
        {mod + "/", "parts/inner.glb", nullptr},
        {dir.dir() + "modlink", "ship.glb", nullptr},  // the folder itself may be a link
        {mod, "link.glb", "leads outside the mod's folder"},
        {mod, "away/secret.glb", "leads outside the mod's folder"},
        {mod, "../outside/secret.glb", "climbs out of the mod's folder ('..')"},
        {mod, "/etc/hostname", "is an absolute path"},
        {"", "ship.glb", "has no mod folder"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        std::string error;
        const auto path = mod_paths::confine(c.folder, c.path, &error);
        if (c.error) {
            EXPECT_FALSE(path);
            EXPECT_EQ(error, c.error);
        } else {
            ASSERT_TRUE(path) << error;
            EXPECT_EQ(*path, mod_paths::join(c.folder, c.path));
        }
    }
}

}  // namespace
}  // namespace voidhaul
