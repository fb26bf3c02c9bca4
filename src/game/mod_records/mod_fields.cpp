#include "game/mod_records/mod_fields.h"

namespace voidhaul::mod_fields {

std::string join(const std::string& path, std::string_view key) {
    if (path.empty()) return std::string(key);
    std::string out;
    out.reserve(path.size() + 1 + key.size());
    out.append(path).append(".").append(key);
    return out;
}

std::string key_path(const std::string& path, std::string_view key) {
    std::string out;
    out.reserve(path.size() + key.size() + 4);
    out.append(path).append("[\"").append(key).append("\"]");
    return out;
}

bool fail(std::string& error, const std::string& path, std::string_view message) {
    error.clear();
    error.append(path).append(": ").append(message);
    return false;
}

bool fail(std::string* error, const std::string& path, std::string_view message) {
    if (error) fail(*error, path, message);
    return false;
}

}  // namespace voidhaul::mod_fields
