#include "platform/os/local_addresses.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <deque>

namespace voidhaul::platform {
namespace {

// A hand-made interface list in getifaddrs's shape.
class FakeInterfaces {
public:
    void add_ipv4(const char* name, const char* dotted, unsigned flags) {
        auto& addr = v4_.emplace_back();
        addr.sin_family = AF_INET;
        inet_pton(AF_INET, dotted, &addr.sin_addr);
        push(name, reinterpret_cast<sockaddr*>(&addr), flags);
    }
    void add_ipv6(const char* name, unsigned flags) {
        auto& addr = v6_.emplace_back();
        addr.sin6_family = AF_INET6;
        inet_pton(AF_INET6, "::1", &addr.sin6_addr);
        push(name, reinterpret_cast<sockaddr*>(&addr), flags);
    }
    void add_without_address(const char* name, unsigned flags) { push(name, nullptr, flags); }
    const ifaddrs* list() {
        for (std::size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i].ifa_next = &nodes_[i + 1];
        return nodes_.empty() ? nullptr : &nodes_.front();
    }

private:
    void push(const char* name, sockaddr* addr, unsigned flags) {
        ifaddrs node{};
        node.ifa_name = const_cast<char*>(name);
        node.ifa_addr = addr;
        node.ifa_flags = flags;
        nodes_.push_back(node);
    }
    std::deque<sockaddr_in> v4_;
    std::deque<sockaddr_in6> v6_;
    std::deque<ifaddrs> nodes_;
};

TEST(LocalAddresses, KeepsUpIpv4EntriesInOrder) {
    FakeInterfaces fake;
    fake.add_ipv4("lo", "127.0.0.1", IFF_UP | IFF_LOOPBACK);
    fake.add_ipv6("lo", IFF_UP);
    fake.add_without_address("eth0", IFF_UP);
    fake.add_ipv4("eth0", "10.0.0.1", IFF_UP);
    fake.add_ipv4("eth1", "192.168.1.20", 0);          // down
    fake.add_ipv4("eth0", "169.254.3.4", IFF_UP);      // link-local is kept
    fake.add_ipv4("wlan0", "10.0.0.1", IFF_UP);        // same address twice is kept
    fake.add_ipv4("eth2", "203.0.113.255", IFF_UP | IFF_RUNNING);
    const std::vector<std::string> expected = {"127.0.0.1", "10.0.0.1", "169.254.3.4", "10.0.0.1",
                                               "203.0.113.255"};
    EXPECT_EQ(ipv4_addresses_of(fake.list()), expected);
}

TEST(LocalAddresses, OnlyLoopbackUpGivesOneAddress) {
    FakeInterfaces fake;
    fake.add_ipv4("lo", "127.0.0.1", IFF_UP | IFF_LOOPBACK);
    fake.add_ipv4("eth0", "0.0.0.0", 0);
    EXPECT_EQ(ipv4_addresses_of(fake.list()), std::vector<std::string>{"127.0.0.1"});
    EXPECT_TRUE(ipv4_addresses_of(nullptr).empty());
}

TEST(LocalAddresses, ThisMachineListsDottedDecimalTexts) {
    for (const std::string& address : local_ipv4_addresses()) {
        SCOPED_TRACE(address);
        in_addr parsed{};
        EXPECT_EQ(inet_pton(AF_INET, address.c_str(), &parsed), 1);
        EXPECT_EQ(std::count(address.begin(), address.end(), '.'), 3);
    }
}

}  // namespace
}  // namespace voidhaul::platform
