#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voidhaul::game {

enum class NotificationKind : std::uint8_t {
    mission_completed = 0,
    mission_failed = 1,
    mod_ship_unavailable = 2,
    mod_item_unavailable = 3,
    bounty_paid = 4,
    piracy = 5,
    service_plan = 6,
    refuel = 7,
    portrait = 8,
};

// One message of the pilot's inbox.
struct Notification {
    std::uint32_t id = 0;  // given when it is added to the inbox
    NotificationKind kind = NotificationKind::mission_completed;
    std::string reason;
    std::int64_t created_unix = 0;  // 0 or less: unknown
    std::int32_t mission_number = -1;
    std::string mission;
    std::string location;
    std::string title;
    std::vector<std::string> lines;
    std::uint32_t credits = 0;
    bool read = false;

    bool operator==(const Notification&) const = default;
};

}  // namespace voidhaul::game
