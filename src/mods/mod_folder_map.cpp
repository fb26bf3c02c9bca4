#include "mods/mod_folder_map.h"

#include "mods/mod_paths.h"

namespace voidhaul::mod_loader {

std::optional<std::string> ModFolderMap::file(std::string_view mod, std::string_view relative,
                                              std::string* reason) const {
    const auto it = folders.find(mod);
    if (it == folders.end()) {
        if (reason) *reason = "has no mod folder";
        return std::nullopt;
    }
    std::string why;
    std::optional<std::string> path = mod_paths::confine(it->second, relative, &why);
    if (!path && reason) *reason = why;
    return path;
}

}  // namespace voidhaul::mod_loader
