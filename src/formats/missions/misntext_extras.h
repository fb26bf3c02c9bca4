#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a generated mission keeps beside its mission file.
namespace voidhaul::misntext {

// A failure the mission's script reports by setting a flag word.
struct FailureWatch {
    std::uint8_t kind = 0;  // 0 escortee destroyed, 1 time expired, 2 cargo lost, 3 target escaped
    std::uint8_t pad = 0;
    std::uint16_t flag = 0;  // flag word index; 0 for cargo lost

    bool operator==(const FailureWatch&) const = default;
};

struct BonusWatch {
    std::uint8_t kind = 0;
    std::uint16_t flag = 0;
    std::uint32_t value = 0;  // credits
    std::string text;

    bool operator==(const BonusWatch&) const = default;
};

// How a generated mission marks one of its ships.
struct ShipMark {
    std::uint16_t cast = 0;
    std::string ship;     // ships-mod key; may be empty
    std::string faction;  // mod faction key; may be empty
    bool pilot_sets = false;

    bool operator==(const ShipMark&) const = default;
};

struct GeneratedMissionExtras {
    std::string variant_name;
    std::vector<FailureWatch> failure_watches;
    std::vector<BonusWatch> bonus_watches;
    std::vector<ShipMark> ship_marks;
    bool no_bounty = false;
    std::vector<std::uint16_t> piracy_cast;

    bool operator==(const GeneratedMissionExtras&) const = default;
};

}  // namespace voidhaul::misntext
