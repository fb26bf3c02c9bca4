#pragma once

#include "util/json.h"

#include <initializer_list>
#include <string>
#include <string_view>

// Field paths of mod files and the one error text of a failed read: "<path>: <message>".
namespace voidhaul::mod_fields {

// The key alone when the path is empty, else "<path>.<key>".
std::string join(const std::string& path, std::string_view key);
// "<path>[\"<key>\"]", for keys that are data (labels, hull keys) rather than words of the format.
std::string key_path(const std::string& path, std::string_view key);

// Replace the error text with "<path>: <message>"; always false, so a reader returns it.
bool fail(std::string& error, const std::string& path, std::string_view message);
bool fail(std::string* error, const std::string& path, std::string_view message);

// Fails at the first member whose key is not allowed ("unknown field" at its path). A value
// that is not an object has no members and passes.
template <typename Error>
bool only_keys(const json::Value& value, std::initializer_list<std::string_view> allowed, const std::string& path,
               Error&& error) {
    for (const json::Member& member : value.members) {
        bool known = false;
        for (std::string_view key : allowed) known = known || member.first == key;
        if (!known) return fail(error, join(path, member.first.view()), "unknown field");
    }
    return true;
}

}  // namespace voidhaul::mod_fields
