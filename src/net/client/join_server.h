#pragma once

#include <optional>
#include <string>
#include <string_view>

// Turning the launcher's server address and callsign settings into a join request.
namespace voidhaul::game::join_server {

inline constexpr int kDefaultPort = 24601;
inline constexpr std::size_t kMaxCallsignBytes = 16;

struct JoinRequest {
    std::string address;   // "host:port", the host lower-cased; "[v6]:port" for an IPv6 literal
    std::string callsign;  // "Pilot" when empty
};

// Nothing when the address does not parse: a host of letters, digits, '.' and '-' (or an
// IPv6 literal, in brackets when a port follows), then an optional ":port" of 1 to 65535.
// The callsign loses blanks at both ends and control characters, and is cut to 16 bytes on a
// character boundary.
std::optional<JoinRequest> join_request(std::string_view address, std::string_view callsign);

// The callsign as the server and the fonts take it: letters, digits, space and - _ . ' ! ?
// kept (every other byte dropped), blanks trimmed at both ends, at most 14 characters.
inline constexpr std::size_t kMaxCleanCallsignChars = 14;
std::string sanitize_callsign(std::string_view callsign);

}  // namespace voidhaul::game::join_server
