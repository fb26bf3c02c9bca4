#include "mods/mod_folder_map.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace voidhaul::mod_loader {
namespace {

TEST(ModFolderMap, FileStaysInsideTheModsFolder) {
    const test::TempDir root;
    root.write("weapons/laser/art/bolt.png", "png");
    root.write("secret.png", "png");
    const std::filesystem::path mod = root.path() / "weapons/laser";
    std::filesystem::create_directory_symlink(mod / "art", mod / "inside");
    std::filesystem::create_directory_symlink(root.path(), mod / "outside");
    ModFolderMap map;
    map.folders["laser"] = mod.string();

    const struct {
        const char* name;
        const char* mod;
        const char* path;
        const char* reason;  // null: a path inside the folder
    } kCases[] = {
        {"plain", "laser", "art/bolt.png", nullptr},
        {"missing file is left to the reader", "laser", "art/none.png", nullptr},
        {"link inside the folder", "laser", "inside/bolt.png", nullptr},
        {"absolute", "laser", "/etc/passwd", "is an absolute path"},
        {"dot dot", "laser", "art/../../../secret.png", "climbs out of the mod's folder ('..')"},
        {"escaping link", "laser", "outside/secret.png", "leads outside the mod's folder"},
        {"unknown mod", "plasma", "art/bolt.png", "has no mod folder"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        const std::optional<std::string> file = map.file(c.mod, c.path, &reason);
        if (c.reason) {
            EXPECT_FALSE(file);
            EXPECT_EQ(reason, c.reason);
        } else {
            ASSERT_TRUE(file) << reason;
            EXPECT_EQ(*file, (mod / c.path).string());
        }
    }
}

}  // namespace
}  // namespace voidhaul::mod_loader
