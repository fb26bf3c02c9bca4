#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Where each mod in effect lives on disk, and the one way from a path a mod names to a file.
namespace voidhaul::mod_loader {

struct ModFolderMap {
    std::map<std::string, std::string, std::less<>> folders;  // mod name -> its folder

    // The full path of `relative` inside the mod's folder. An unknown mod, an empty or
    // absolute path, a ".." component or a link leading out of the folder give nothing, with
    // the reason in *reason. A missing file passes: opening it fails later.
    std::optional<std::string> file(std::string_view mod, std::string_view relative, std::string* reason) const;
};

}  // namespace voidhaul::mod_loader
