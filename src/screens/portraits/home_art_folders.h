#pragma once

#include <string>

// The home folder's picture folders: "wallpaper/" for the user's wallpapers, "portraits/" with
// "portraits/stored/" for pilot portraits. Each is created with its README when missing;
// failures are silent (the game runs without them).
namespace voidhaul::screens {

void ensure_wallpaper_folder(const std::string& home);
void ensure_portraits_folder(const std::string& home);

}  // namespace voidhaul::screens
