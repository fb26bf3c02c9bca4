#include "mods/mod_paths.h"

#include <filesystem>
#include <system_error>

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
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(std::string(folder)), ec);
    if (ec) {
        refuse(error, "has no mod folder");
        return std::nullopt;
    }
    const std::string joined = join(folder, relative);
    const fs::path target = fs::weakly_canonical(fs::path(joined), ec);
    // A link anywhere on the way may lead elsewhere: the resolved path must stay below the
    // resolved folder.
    const std::string root_text = root.string();
    const std::string target_text = ec ? std::string() : target.string();
    const bool inside = !ec && target_text.size() > root_text.size() && target_text.compare(0, root_text.size(), root_text) == 0 &&
                        (root_text.back() == '/' || target_text[root_text.size()] == '/');
    if (!inside) {
        refuse(error, "leads outside the mod's folder");
        return std::nullopt;
    }
    return joined;
}

}  // namespace voidhaul::mod_paths
