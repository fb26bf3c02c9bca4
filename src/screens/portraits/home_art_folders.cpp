#include "screens/portraits/home_art_folders.h"

#include <filesystem>

#include "platform/os/replace_file.h"

namespace voidhaul::screens {

namespace {

void ensure_folder_with_readme(const std::string& folder, const char* readme) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return;
    const std::string path = folder + "README.txt";
    if (!std::filesystem::exists(path, ec)) platform::replace_file_text(path, readme);
}

}  // namespace

void ensure_wallpaper_folder(const std::string& home) {
    ensure_folder_with_readme(home + "wallpaper/",
                              "Pictures (PNG or JPEG) put here can be chosen as wallpapers of the game's screens.\n");
}

void ensure_portraits_folder(const std::string& home) {
    ensure_folder_with_readme(home + "portraits/",
                              "Pilot portraits (PNG or JPEG) put here can be chosen for your pilot.\n"
                              "Portraits the game keeps for you are in stored/.\n");
    ensure_folder_with_readme(home + "portraits/stored/", "Portraits the game keeps for your pilots.\n");
}

}  // namespace voidhaul::screens
