#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/codecs/reject_reason.h"

// The title menu's notice after a server turned the pilot away for a password, a kick or a ban.
namespace voidhaul::client {

// Three lines for a password refusal; two or three for a kick or ban, the middle one the
// server's text cut down to plain characters and 16 of them; none for any other reason.
std::vector<std::string> moderation_notice_lines(game::netmsg::RejectReason reason, std::string_view detail);

}  // namespace voidhaul::client
