#pragma once

#include <string>
#include <vector>

struct ifaddrs;

namespace voidhaul::platform {

// The IPv4 addresses of the interfaces that are up, dotted decimal, in the system's order.
// Loopback, link-local and duplicates are kept: the caller decides what to offer. Empty
// when the interfaces cannot be listed.
std::vector<std::string> local_ipv4_addresses();

// The same walk over a given interface list (getifaddrs's form); null gives nothing.
std::vector<std::string> ipv4_addresses_of(const ifaddrs* list);

}  // namespace voidhaul::platform
