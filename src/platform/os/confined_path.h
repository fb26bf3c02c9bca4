#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths that outside data names relative to the folder it belongs to (a mod's file inside the
// mod's folder): an absolute path, a ".." component and a symbolic link leading outside the
// folder are refused, so such a name can never reach another place of the disk.
namespace voidhaul::platform {

struct ConfinedPath {
    std::filesystem::path path;  // with its symbolic links resolved; empty when refused
    std::string error;           // why it was refused; empty when accepted
};

// The relative path inside `folder`. A path that does not exist (yet) is judged by what exists
// of it; the caller's read of it then fails on its own. Refusals: "is empty", "is an absolute
// path", "climbs out of its folder with \"..\"", "leads outside its folder through a symbolic
// link", "cannot be resolved" (a loop of links, a folder that cannot be searched).
ConfinedPath confine_to_folder(const std::filesystem::path& folder, std::string_view relative);

}  // namespace voidhaul::platform
