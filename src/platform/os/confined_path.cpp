#include "platform/os/confined_path.h"

#include <system_error>

namespace voidhaul::platform {

namespace {

ConfinedPath refused(std::string error) {
    ConfinedPath out;
    out.error = std::move(error);
    return out;
}

bool inside(const std::filesystem::path& root, const std::filesystem::path& p) {
    auto r = root.begin();
    auto q = p.begin();
    for (; r != root.end(); ++r, ++q) {
        // A trailing separator of the root is an empty last element.
        if (r->empty() && std::next(r) == root.end()) return true;
        if (q == p.end() || *r != *q) return false;
    }
    return true;
}

}  // namespace

ConfinedPath confine_to_folder(const std::filesystem::path& folder, std::string_view relative) {
    if (relative.empty()) return refused("is empty");
    const std::filesystem::path rel{std::string(relative)};
    if (rel.is_absolute() || rel.has_root_directory() || rel.has_root_name()) return refused("is an absolute path");
    for (const std::filesystem::path& part : rel) {
        if (part == "..") return refused("climbs out of its folder with \"..\"");
    }
    const std::filesystem::path joined = folder / rel;
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(folder, ec);
    if (ec) {
        // No folder: nothing can be followed out of it, and the read fails by itself.
        ConfinedPath out;
        out.path = joined;
        return out;
    }
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(joined, ec);
    if (ec) return refused("cannot be resolved");
    if (!inside(root, resolved)) return refused("leads outside its folder through a symbolic link");
    ConfinedPath out;
    out.path = resolved;
    return out;
}

}  // namespace voidhaul::platform
