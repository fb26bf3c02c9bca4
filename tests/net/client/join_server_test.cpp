#include "net/client/join_server.h"

#include <gtest/gtest.h>

namespace voidhaul::game::join_server {
namespace {

TEST(JoinRequest, AddressesAreNormalisedOrRefused) {
    const struct {
        const char* name;
        const char* address;
        const char* expected;  // null: no request
    } kCases[] = {
        {"host and port", "Example.ORG:7777", "example.org:7777"},
        {"default port", " play.example.org ", "play.example.org:24601"},
        {"IPv4", "10.0.0.2:1", "10.0.0.2:1"},
        {"IPv6 in brackets with a port", "[::1]:9000", "[::1]:9000"},
        {"bare IPv6", "FE80::1", "[fe80::1]:24601"},
        {"empty", "", nullptr},
        {"port 0", "host:0", nullptr},
        {"port too large", "host:65536", nullptr},
        {"port not a number", "host:http", nullptr},
        {"blank inside", "not an address", nullptr},
        {"path characters", "host/../x", nullptr},
        {"unclosed bracket", "[::1:80", nullptr},
        {"text after the bracket", "[::1]x", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto request = join_request(c.address, "Ace");
        if (!c.expected) {
            EXPECT_FALSE(request);
            continue;
        }
        ASSERT_TRUE(request);
        EXPECT_EQ(request->address, c.expected);
    }
}

TEST(JoinRequest, CallsignsAreCleaned) {
    const struct {
        const char* name;
        const char* callsign;
        const char* expected;
    } kCases[] = {
        {"empty", "", "Pilot"},
        {"blanks only", "   ", "Pilot"},
        {"trimmed", "  Ace \t", "Ace"},
        {"control characters dropped", "A\x01" "ce\n", "Ace"},
        {"cut to 16 bytes", "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOP"},
        {"cut on a character boundary", "ABCDEFGHIJKLMNO\xC3\xA9", "ABCDEFGHIJKLMNO"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(join_request("host", c.callsign)->callsign, c.expected);
    }
}

}  // namespace
}  // namespace voidhaul::game::join_server
