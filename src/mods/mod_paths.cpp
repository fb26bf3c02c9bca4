#include "mods/mod_paths.h"

#include <algorithm>

#include "platform/os/confined_path.h"

namespace voidhaul::mod_paths {

namespace {

bool refuse(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

bool is_confined_relative(std::string_view relative, std::string* error) {
    if (relative.empty()) return refuse(error, "is empty");
    if (relative.find('\0') != std::string_view::npos) return refuse(error, "holds a zero byte");
    if (relative.front() == '/') return refuse(error, "is an absolute path");
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        if (relative.substr(start, end - start) == "..") return refuse(error, "climbs out of the mod's folder ('..')");
        start = end + 1;
    }
    return true;
}

std::string join(std::string_view folder, std::string_view relative) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/') out += '/';
    out += relative;
    return out;
}

std::optional<std::string> confine(std::string_view folder, std::string_view relative, std::string* error) {
    if (folder.empty()) {
        refuse(error, "has no mod folder");
        return std::nullopt;
    }
    if (!is_confined_relative(relative, error)) return std::nullopt;
    // The links on the way are followed by the one platform rule; only the wording is the mods'.
    const platform::ConfinedPath confined = platform::confine_to_folder(std::string(folder), relative);
    if (!confined.error.empty()) {
        refuse(error, "leads outside the mod's folder");
        return std::nullopt;
    }
    return join(folder, relative);
}

}  // namespace voidhaul::mod_paths
