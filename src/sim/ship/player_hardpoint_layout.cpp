#include "sim/ship/player_hardpoint_layout.h"

#include <algorithm>

namespace voidhaul::sim {

PlayerHardpointLayout::PlayerHardpointLayout() {
    gun_turret.fill(kAbsent);
    launcher_turret.fill(kAbsent);
    gun_bay.fill(kNotABay);
    launcher_bay.fill(kNotABay);
    for (auto& seat : seats) seat.fill(-1);
    seat_kinds.fill(-1);
}

namespace {

constexpr unsigned kMaxTurret = 128;

using TurretLists = std::array<std::vector<std::uint8_t>, 256>;

void collect(const std::vector<skeleton::Hardpoint>& records, std::array<std::uint8_t, 32>& turret_of,
             TurretLists& lists) {
    for (const skeleton::Hardpoint& r : records) {
        if (r.id > 31 || turret_of[r.id] != PlayerHardpointLayout::kAbsent || r.turret > kMaxTurret) continue;
        if (r.turret == 0) {
            turret_of[r.id] = PlayerHardpointLayout::kForward;
        } else {
            turret_of[r.id] = static_cast<std::uint8_t>(r.turret - 1);
            lists[r.turret].push_back(r.id);
        }
    }
}

}  // namespace

PlayerHardpointLayout PlayerHardpointLayout::from_records(const std::vector<skeleton::Hardpoint>& guns,
                                                          const std::vector<skeleton::Hardpoint>& launchers,
                                                          const TurretSeatDevices& seat_kinds) {
    PlayerHardpointLayout layout;
    layout.seat_kinds = seat_kinds;
    TurretLists gun_lists;
    TurretLists launcher_lists;
    collect(guns, layout.gun_turret, gun_lists);
    collect(launchers, layout.launcher_turret, launcher_lists);

    for (unsigned t = 1; t <= kMaxTurret; ++t) {
        std::vector<std::uint8_t>& g = gun_lists[t];
        const std::vector<std::uint8_t>& l = launcher_lists[t];
        if (g.empty() && l.empty()) continue;
        std::sort(g.begin(), g.end());
        if (g.size() == 2 && l.size() <= 1) {
            layout.gun_bay[g[0]] = 0;
            layout.gun_bay[g[1]] = 2;
            if (!l.empty()) layout.launcher_bay[l[0]] = 1;
            if (t <= layout.seats.size()) {
                layout.seats[t - 1] = {static_cast<std::int8_t>(g[0]),
                                       l.empty() ? std::int8_t{-1} : static_cast<std::int8_t>(l[0]),
                                       static_cast<std::int8_t>(g[1])};
            }
        } else {
            for (std::uint8_t n : g) layout.gun_bay[n] = kInvalidSeat;
            for (std::uint8_t n : l) layout.launcher_bay[n] = kInvalidSeat;
        }
    }
    return layout;
}

}  // namespace voidhaul::sim
