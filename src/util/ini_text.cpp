#include "util/ini_text.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "util/ascii.h"

namespace {

// A line takes part in key comparison only through its first 1023 bytes and its key through
// 255 bytes: the sizes of the line and key buffers settings readers have always used.
constexpr std::size_t kLineBytes = 1023;
constexpr std::size_t kKeyBytes = 255;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// The line's key; empty when the line has none.
std::string_view line_key(std::string_view line) {
    const std::string_view head = line.substr(0, kLineBytes);
    const std::size_t eq = head.find('=');
    if (eq == std::string_view::npos) return {};
    const std::string_view lead = trimmed(head);
    if (lead.empty() || lead.front() == '#' || lead.front() == ';' || lead.front() == '[' ||
        lead.front() == '=')
        return {};
    return trimmed(head.substr(0, eq)).substr(0, kKeyBytes);
}

bool line_has_key(std::string_view line, std::string_view key) {
    const std::string_view k = line_key(line);
    return !k.empty() && voidhaul::ascii::iequals(k, key.substr(0, kKeyBytes));
}

// Calls f(line) for each line of the text, without its '\n' and a '\r' before it.
template <typename F>
void for_each_line(std::string_view text, F&& f) {
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!f(line)) return;
    }
}

}  // namespace

namespace voidhaul::ini {

std::optional<std::string_view> find_value(std::string_view text, std::string_view key) {
    std::optional<std::string_view> found;
    if (key.empty()) return found;
    for_each_line(text, [&](std::string_view line) {
        if (!line_has_key(line, key)) return true;
        found = trimmed(line.substr(line.find('=') + 1));
        return false;
    });
    return found;
}

std::string set_key(std::string_view text, std::string_view key, const char* value) {
    const bool can_match = !key.empty();
    std::string result;
    bool placed = false;
    for_each_line(text, [&](std::string_view line) {
        if (can_match && line_has_key(line, key)) {
            if (!placed && value) result.append(key).append("=").append(value).append("\n");
            placed = true;
            return true;
        }
        result.append(line).append("\n");
        return true;
    });
    if (!placed && value && can_match) result.append(key).append("=").append(value).append("\n");
    return result;
}

}  // namespace voidhaul::ini

int IniGetKey(const char* text, const char* key, char* out, std::size_t out_size) {
    if (out && out_size > 0) out[0] = '\0';
    if (!text || !key || !*key) return 0;
    const std::optional<std::string_view> value = voidhaul::ini::find_value(text, key);
    if (!value) return 0;
    if (out && out_size > 0) {
        const std::size_t n = value->size() < out_size - 1 ? value->size() : out_size - 1;
        std::memcpy(out, value->data(), n);
        out[n] = '\0';
    }
    return 1;
}

char* IniSetKey(const char* text, const char* key, const char* value) try {
    const std::string result = voidhaul::ini::set_key(text ? std::string_view(text) : std::string_view(),
                                                      key ? std::string_view(key) : std::string_view(), value);
    char* copy = static_cast<char*>(std::malloc(result.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, result.data(), result.size());
    copy[result.size()] = '\0';
    return copy;
} catch (const std::bad_alloc&) {
    return nullptr;
}
