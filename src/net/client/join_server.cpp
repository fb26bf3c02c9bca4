#include "net/client/join_server.h"

#include "util/ascii.h"

namespace voidhaul::game::join_server {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool is_host_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool is_v6_char(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

template <typename Pred>
bool all_of(std::string_view text, Pred pred) {
    if (text.empty()) return false;
    for (char c : text)
        if (!pred(c)) return false;
    return true;
}

std::optional<int> port_of(std::string_view text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

std::string cleaned_callsign(std::string_view text) {
    std::string out;
    for (char c : trimmed(text))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    if (out.size() > kMaxCallsignBytes) {
        std::size_t cut = kMaxCallsignBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out.empty() ? std::string("Pilot") : out;
}

}  // namespace

std::optional<JoinRequest> join_request(std::string_view address, std::string_view callsign) {
    const std::string_view text = trimmed(address);
    std::string host;
    std::optional<int> port = kDefaultPort;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos || !all_of(text.substr(1, close - 1), is_v6_char)) return std::nullopt;
        host = "[" + ascii::lower(text.substr(1, close - 1)) + "]";
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) port = rest.front() == ':' ? port_of(rest.substr(1)) : std::nullopt;
    } else if (text.find(':') != text.rfind(':')) {
        if (!all_of(text, is_v6_char)) return std::nullopt;
        host = "[" + ascii::lower(text) + "]";
    } else {
        const std::size_t colon = text.find(':');
        const std::string_view name = text.substr(0, colon);
        if (!all_of(name, is_host_char)) return std::nullopt;
        host = ascii::lower(name);
        if (colon != std::string_view::npos) port = port_of(text.substr(colon + 1));
    }
    if (!port) return std::nullopt;
    return JoinRequest{host + ":" + std::to_string(*port), cleaned_callsign(callsign)};
}

std::string sanitize_callsign(std::string_view callsign) {
    std::string kept;
    for (const char c : callsign) {
        const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (letter_or_digit || c == ' ' || c == '-' || c == '_' || c == '.' || c == '\'' || c == '!' || c == '?')
            kept.push_back(c);
    }
    std::string out(trimmed(kept));
    if (out.size() > kMaxCleanCallsignChars) out = std::string(trimmed(std::string_view(out).substr(0, kMaxCleanCallsignChars)));
    return out;
}

}  // namespace voidhaul::game::join_server
