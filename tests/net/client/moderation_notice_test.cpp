#include "net/client/moderation_notice.h"

#include <gtest/gtest.h>

namespace voidhaul::client {
namespace {

using game::netmsg::RejectReason;
using Lines = std::vector<std::string>;

TEST(ModerationNotice, LinesByReason) {
    const struct {
        const char* name;
        RejectReason reason;
        std::string detail;
        Lines lines;
    } kCases[] = {
        {"password required", RejectReason::password_required, "ignored",
         {"Join refused.", "Password required.", "Click to dismiss."}},
        {"wrong password", RejectReason::wrong_password, "",
         {"Join refused.", "Wrong password.", "Click to dismiss."}},
        {"kick: kept characters, both ends trimmed, cut to 16", RejectReason::kicked, "  Spamming, stop it now!  ",
         {"Kicked from server.", "Spamming, stop i...", "Click to dismiss."}},
        {"ban without a detail", RejectReason::banned, "", {"Banned from server.", "Click to dismiss."}},
        {"ban with only filtered characters", RejectReason::banned, "!!\n\t\x1b\xc3\xa9",
         {"Banned from server.", "Click to dismiss."}},
        {"exactly 16 kept characters are shown whole", RejectReason::banned, "abcdefghijklmnop",
         {"Banned from server.", "abcdefghijklmnop", "Click to dismiss."}},
        {"control and high bytes become spaces inside", RejectReason::kicked, "a\nb\xff" "c",
         {"Kicked from server.", "a b c", "Click to dismiss."}},
        {"apostrophe, full stop, digits and question mark stay", RejectReason::kicked, "Don't. 42?",
         {"Kicked from server.", "Don't. 42?", "Click to dismiss."}},
        {"mods differ has lines of its own elsewhere", RejectReason::mods_differ, "x", {}},
        {"server full", RejectReason::server_full, "x", {}},
        {"open universe", RejectReason::open_universe, "x", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(moderation_notice_lines(c.reason, c.detail), c.lines);
    }
}

}  // namespace
}  // namespace voidhaul::client
