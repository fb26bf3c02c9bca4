#include "screens/combat/gun_groups.h"

#include <algorithm>

namespace voidhaul::screens {
namespace {

using Layout = sim::PlayerHardpointLayout;

std::int32_t fallback_position(std::int32_t hardpoint) { return (hardpoint - 5) % 3; }

bool forward_gun(const Layout& layout, std::int32_t hardpoint) {
    return classify_hardpoint(layout, hardpoint).role == HardpointRole::kForward;
}

// Counts group states up by one: bit g is group g on; all on wraps to none.
std::uint32_t next_states(std::uint32_t states, std::int32_t count) {
    return (states + 1u) & ((1u << count) - 1u);
}

std::int32_t group_of(const std::uint8_t* types, std::int32_t count, std::uint8_t type) {
    for (std::int32_t g = 0; g < count; ++g) {
        if (types[g] == type) return g;
    }
    return -1;
}

}  // namespace

HardpointClass classify_hardpoint(const Layout& layout, std::int32_t hardpoint) {
    if (hardpoint < 0 || hardpoint > 31) return {};
    const std::uint8_t entry = layout.gun_turret[static_cast<std::size_t>(hardpoint)];
    if (entry == Layout::kAbsent) {
        if (hardpoint >= 1 && hardpoint <= 4) return {HardpointRole::kForward};
        if (hardpoint >= 5) return {HardpointRole::kTurret, (hardpoint - 5) / 3, fallback_position(hardpoint)};
        return {};
    }
    if (entry == Layout::kForward) {
        if (hardpoint >= 1 && hardpoint <= 8) return {HardpointRole::kForward};
        return {};
    }
    if (entry == Layout::kInvalidSeat) return {};
    const std::uint8_t bay = layout.gun_bay[static_cast<std::size_t>(hardpoint)];
    std::int32_t position = 2;  // below hardpoint 5 without a position: the seat's second switch
    if (bay <= 2) {
        position = bay;
    } else if (hardpoint >= 5) {
        position = fallback_position(hardpoint);
    }
    return {HardpointRole::kTurret, entry, position};
}

std::uint8_t* gun_switch(const HardpointClass& hardpoint, std::int32_t hardpoint_number, ForwardGunSwitches& forward,
                         TurretGunSwitches& turret) {
    if (hardpoint.role == HardpointRole::kForward) return &forward[static_cast<std::size_t>(hardpoint_number - 1)];
    if (hardpoint.role != HardpointRole::kTurret || hardpoint.seat > 7) return nullptr;
    auto& seat = turret[static_cast<std::size_t>(hardpoint.seat)];
    if (hardpoint.position == 0) return &seat[0];
    if (hardpoint.position == 2) return &seat[1];
    return nullptr;
}

std::int32_t forward_gun_group_types(const GunMounts& mounts, const Layout& layout, std::array<std::uint8_t, 8>& types) {
    std::int32_t count = 0;
    for (std::int32_t hp = 1; hp <= 8; ++hp) {
        const auto mount = std::find_if(mounts.begin(), mounts.end(), [&](const savegame::GunMount& m) {
            return m.hardpoint == hp && forward_gun(layout, hp);
        });
        if (mount == mounts.end() || group_of(types.data(), count, mount->type) >= 0) continue;
        types[static_cast<std::size_t>(count++)] = mount->type;
    }
    return count;
}

void toggle_gun_group(ForwardGunSwitches& switches, const GunMounts& mounts, std::int32_t group, const Layout& layout) {
    std::array<std::uint8_t, 8> types{};
    const std::int32_t count = forward_gun_group_types(mounts, layout, types);
    if (group < 0 || group >= count) return;
    for (const savegame::GunMount& m : mounts) {
        if (m.type != types[static_cast<std::size_t>(group)] || !forward_gun(layout, m.hardpoint)) continue;
        std::uint8_t& s = switches[static_cast<std::size_t>(m.hardpoint - 1)];
        s = s ? 0 : 1;
    }
}

std::uint32_t flight_gun_toggle_mask(const GunMounts& mounts, const Layout& layout, bool grouping) {
    if (grouping) {
        std::array<std::uint8_t, 8> types{};
        const std::int32_t count = std::min(forward_gun_group_types(mounts, layout, types), 4);
        return (1u << count) - 1u;
    }
    std::uint32_t mask = 0;
    for (const savegame::GunMount& m : mounts) {
        if (forward_gun(layout, m.hardpoint)) mask |= 1u << (m.hardpoint - 1);
    }
    return mask;
}

void advance_gun_enable_mask(ForwardGunSwitches& switches, const GunMounts& mounts, const Layout& layout) {
    std::array<std::uint8_t, 8> types{};
    const std::int32_t count = forward_gun_group_types(mounts, layout, types);
    if (count == 0) return;
    std::uint32_t states = (1u << count) - 1u;
    for (const savegame::GunMount& m : mounts) {
        const std::int32_t g = group_of(types.data(), count, m.type);
        if (g < 0 || !forward_gun(layout, m.hardpoint) || switches[static_cast<std::size_t>(m.hardpoint - 1)]) continue;
        states &= ~(1u << g);
    }
    states = next_states(states, count);
    for (const savegame::GunMount& m : mounts) {
        const std::int32_t g = group_of(types.data(), count, m.type);
        if (g < 0 || !forward_gun(layout, m.hardpoint)) continue;
        switches[static_cast<std::size_t>(m.hardpoint - 1)] = (states >> g) & 1u;
    }
}

void advance_turret_gun_enable_mask(TurretGunSwitches& switches, const GunMounts& mounts, std::int32_t seat,
                                    const Layout& layout) {
    if (seat < 0 || seat > 7) return;
    std::uint8_t types[2] = {};
    std::int32_t count = 0;
    std::int32_t group_at[2] = {-1, -1};  // by switch
    for (std::int32_t k = 0; k < 2; ++k) {
        const std::int32_t position = k * 2;
        const std::int8_t entry = layout.seats[static_cast<std::size_t>(seat)][static_cast<std::size_t>(position)];
        const std::int32_t hp = entry >= 0 ? entry : 5 + 3 * seat + position;
        const auto mount = std::find_if(mounts.begin(), mounts.end(),
                                        [&](const savegame::GunMount& m) { return m.hardpoint == hp; });
        if (mount == mounts.end()) continue;
        std::int32_t g = group_of(types, count, mount->type);
        if (g < 0) {
            g = count;
            types[count++] = mount->type;
        }
        group_at[k] = g;
    }
    if (count == 0) return;
    auto& seat_switches = switches[static_cast<std::size_t>(seat)];
    std::uint32_t states = (1u << count) - 1u;
    for (std::int32_t k = 0; k < 2; ++k) {
        if (group_at[k] >= 0 && !seat_switches[static_cast<std::size_t>(k)]) states &= ~(1u << group_at[k]);
    }
    states = next_states(states, count);
    for (std::int32_t k = 0; k < 2; ++k) {
        if (group_at[k] >= 0) seat_switches[static_cast<std::size_t>(k)] = (states >> group_at[k]) & 1u;
    }
}

}  // namespace voidhaul::screens
