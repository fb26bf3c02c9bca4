#include "net/client/moderation_notice.h"

namespace voidhaul::client {
namespace {

using game::netmsg::RejectReason;

// Only plain text of the server's message reaches the title menu: its font has nothing more,
// and no control byte or escape gets onto the screen.
bool kept_in_detail(unsigned char c) {
    return c == '\'' || c == ',' || c == '.' || c == '?' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z');
}

std::string detail_line(std::string_view detail) {
    std::string line(detail);
    for (char& c : line)
        if (!kept_in_detail(static_cast<unsigned char>(c))) c = ' ';
    const std::size_t last = line.find_last_not_of(' ');
    if (last == std::string::npos) return {};
    line.erase(last + 1);
    line.erase(0, line.find_first_not_of(' '));
    if (line.size() > 16) line = line.substr(0, 16) + "...";
    return line;
}

}  // namespace

std::vector<std::string> moderation_notice_lines(RejectReason reason, std::string_view detail) {
    switch (reason) {
        case RejectReason::password_required:
            return {"Join refused.", "Password required.", "Click to dismiss."};
        case RejectReason::wrong_password:
            return {"Join refused.", "Wrong password.", "Click to dismiss."};
        case RejectReason::kicked:
        case RejectReason::banned: {
            std::vector<std::string> lines{reason == RejectReason::kicked ? "Kicked from server."
                                                                          : "Banned from server."};
            if (std::string line = detail_line(detail); !line.empty()) lines.push_back(std::move(line));
            lines.push_back("Click to dismiss.");
            return lines;
        }
        default:
            return {};
    }
}

}  // namespace voidhaul::client
