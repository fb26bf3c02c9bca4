#include "platform/os/local_addresses.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>

namespace voidhaul::platform {

std::vector<std::string> ipv4_addresses_of(const ifaddrs* list) {
    std::vector<std::string> result;
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
        if (!(it->ifa_flags & IFF_UP)) continue;
        sockaddr_in address{};
        std::memcpy(&address, it->ifa_addr, sizeof address);
        unsigned char octets[4];
        std::memcpy(octets, &address.sin_addr.s_addr, 4);  // network order: first octet first
        char text[16];
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", octets[0], octets[1], octets[2], octets[3]);
        result.emplace_back(text);
    }
    return result;
}

std::vector<std::string> local_ipv4_addresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::vector<std::string> result = ipv4_addresses_of(list);
    freeifaddrs(list);
    return result;
}

}  // namespace voidhaul::platform
