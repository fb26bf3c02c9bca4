#include "game/saves/alias_projection.h"

#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/fitting/turret_seats.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

namespace voidhaul::game {

namespace {

using Layout = sim::PlayerHardpointLayout;

constexpr int kSeatCount = 8;
constexpr std::uint8_t kNoLauncherPosition = 0xFF;

int seat_kind(const HullProfile& p, int seat) {
    const std::int32_t kind = p.hardpoints.seat_kinds[static_cast<std::size_t>(seat)];
    return kind < 0 ? -1 : kind;
}

// A seat's place 0 first gun, 1 launcher, 2 second gun: the layout's hardpoint, else the
// default bay number.
std::uint8_t seat_position(const HullProfile& p, int seat, int place) {
    const std::int8_t bay = p.hardpoints.seats[static_cast<std::size_t>(seat)][static_cast<std::size_t>(place)];
    return static_cast<std::uint8_t>(bay < 0 ? 5 + 3 * seat + place : bay);
}

int first_seat_of_kind(const HullProfile& p, int kind) {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat_kind(p, seat) == kind) return seat;
    }
    return -1;
}

bool turret_bay(const HullProfile& p, std::uint8_t position, bool launcher) {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat_kind(p, seat) < 0) continue;
        if (launcher ? seat_position(p, seat, 1) == position
                     : seat_position(p, seat, 0) == position || seat_position(p, seat, 2) == position) {
            return true;
        }
    }
    return false;
}

struct SeatPlace {
    int seat = 0;
    int place = -1;  // -1: a seat without a place
};

// The seat and place of a position on a hull with its own seats; nothing for a forward one.
std::optional<SeatPlace> own_seat_bay(const HullProfile& p, std::uint8_t position, bool launcher) {
    if (position < 32) {
        const std::uint8_t slot = (launcher ? p.hardpoints.launcher_turret : p.hardpoints.gun_turret)[position];
        if (slot != Layout::kAbsent) {
            if (slot == Layout::kForward) return std::nullopt;
            const std::uint8_t place = (launcher ? p.hardpoints.launcher_bay : p.hardpoints.gun_bay)[position];
            if (place != Layout::kInvalidSeat) return SeatPlace{slot, place};
            return SeatPlace{slot, position > 4 ? (position - 5) % 3 : -1};
        }
        if (position <= 4) return std::nullopt;
    }
    return SeatPlace{(position - 5) / 3, (position - 5) % 3};
}

// Only the first mod seat of each kind has a counterpart: the alias's first seat of that kind.
std::optional<std::uint8_t> alias_bay_of(const HullProfile& mod, const HullProfile& alias, SeatPlace bay) {
    if (bay.seat < 0 || bay.seat >= kSeatCount || bay.place < 0 || bay.place > 2) return std::nullopt;
    const int kind = seat_kind(mod, bay.seat);
    if (kind < 0 || first_seat_of_kind(mod, kind) != bay.seat) return std::nullopt;
    const int alias_seat = first_seat_of_kind(alias, kind);
    if (alias_seat < 0) return std::nullopt;
    return seat_position(alias, alias_seat, bay.place);
}

using Mapping = std::vector<std::optional<std::uint8_t>>;

// Each position mapped onto a distinct alias position where one is free, in list order.
Mapping map_positions(const std::vector<std::uint8_t>& positions, bool launcher, const HullProfile& alias,
                      const HullProfile* mod) {
    const std::vector<std::uint8_t>& forward = launcher ? alias.launcher_hardpoints : alias.gun_hardpoints;
    std::set<std::uint8_t> used;
    Mapping out(positions.size());
    std::vector<bool> is_forward(positions.size(), true);
    const auto in_forward = [&](std::uint8_t p) {
        return std::find(forward.begin(), forward.end(), p) != forward.end();
    };
    const bool own_seats = mod && mod->own_turret_seats;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::uint8_t p = positions[i];
        if (own_seats) {
            const auto bay = own_seat_bay(*mod, p, launcher);
            if (!bay) continue;
            is_forward[i] = false;
            const auto target = alias_bay_of(*mod, alias, *bay);
            if (target && used.insert(*target).second) out[i] = target;
        } else if (turret_bay(alias, p, launcher)) {
            out[i] = p;
            used.insert(p);
        } else if (in_forward(p) && used.insert(p).second) {
            out[i] = p;
        }
    }
    for (std::size_t i = 0; own_seats && i < positions.size(); ++i) {
        if (is_forward[i] && in_forward(positions[i]) && used.insert(positions[i]).second) out[i] = positions[i];
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (out[i] || !is_forward[i]) continue;
        for (std::uint8_t p : forward) {
            if (used.insert(p).second) {
                out[i] = p;
                break;
            }
        }
    }
    return out;
}

// Mounts moved to their mapped positions with their mod slot records; unmapped ones left out.
template <typename Mount, typename Record>
void place_mounts(const std::vector<Mount>& mounts, const std::vector<Record>& records, bool launcher,
                  const HullProfile& alias, const HullProfile* mod, std::vector<Mount>& out_mounts,
                  std::vector<Record>& out_records, bool& lost) {
    std::vector<std::uint8_t> positions;
    positions.reserve(mounts.size());
    for (const Mount& m : mounts) positions.push_back(m.hardpoint);
    const Mapping mapped = map_positions(positions, launcher, alias, mod);
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        if (!mapped[i]) {
            lost = true;
            continue;
        }
        Mount m = mounts[i];
        lost = lost || *mapped[i] != m.hardpoint;
        m.hardpoint = *mapped[i];
        out_mounts.push_back(m);
        for (const Record& r : records) {
            if (r.hardpoint != mounts[i].hardpoint) continue;
            Record moved = r;
            moved.hardpoint = *mapped[i];
            out_records.push_back(std::move(moved));
        }
    }
}

}  // namespace

ShipLoadout project_onto_alias(const ShipLoadout& loadout, const HullProfile& alias, bool cargo_expansion, bool* lost,
                               const HullProfile* mod_profile) {
    ShipLoadout out = loadout;
    out.mod_hull_key.clear();
    out.hull = alias.hull_class;
    bool lost_any = false;

    // Turrets by kind: a kind stays when the ship has it fitted and the alias has a seat of it;
    // an item stays with its kind, the first in seat order winning.
    std::array<bool, 3> stays{};
    if (mod_profile && mod_profile->own_turret_seats) {
        const TurretSeats fitted = fitted_turret_seats(mod_profile, loadout);
        for (int kind = 0; kind < 3; ++kind) {
            const int seat = first_seat_of_kind(*mod_profile, kind);
            stays[kind] = seat >= 0 && fitted.fitted[static_cast<std::size_t>(seat)];
        }
    } else {
        for (const ShipLoadout::TurretSlot& r : loadout.turret_slots) {
            if (r.fitted && r.kind < 3) stays[r.kind] = true;
        }
    }
    std::array<std::string, 3> items;
    for (const ShipLoadout::TurretSlot& r : turret_item_slots(loadout)) {
        if (r.kind < 3 && items[r.kind].empty()) items[r.kind] = r.item;
    }
    out.turret_slots.clear();
    for (std::uint8_t kind = 0; kind < 3; ++kind) {
        if (!stays[kind] || first_seat_of_kind(alias, kind) < 0) continue;
        detail::insert_record(out, {ShipLoadout::TurretSlot::kKindRecord, kind, true, items[kind]});
    }

    out.guns.clear();
    out.mod_guns.clear();
    place_mounts(loadout.guns, loadout.mod_guns, false, alias, mod_profile, out.guns, out.mod_guns, lost_any);

    out.launchers.clear();
    out.mod_launchers.clear();
    std::vector<savegame::LauncherMount> fitted;
    std::vector<savegame::LauncherMount> dispensers;
    for (const savegame::LauncherMount& m : loadout.launchers) {
        const bool dispenser = m.hardpoint == kNoLauncherPosition && dispenser_of(m.type) != nullptr;
        (dispenser ? dispensers : fitted).push_back(m);
    }
    place_mounts(fitted, loadout.mod_launchers, true, alias, mod_profile, out.launchers, out.mod_launchers, lost_any);
    for (const savegame::LauncherMount& m : dispensers) {
        out.launchers.push_back(m);
        for (const ShipLoadout::ModLauncherSlot& r : loadout.mod_launchers) {
            if (r.hardpoint == kNoLauncherPosition) out.mod_launchers.push_back(r);
        }
    }
    order_dispensers_last(out);

    out.cargo_capacity =
        cargo_expansion ? scale_hold(alias.cargo_capacity, kStockCargoExpansionPercent) : alias.cargo_capacity;
    if (lost) *lost = lost_any;
    return out;
}

ShipLoadout loadout_for_save(const ShipLoadout& loadout, bool* lost) {
    if (lost) *lost = false;
    const HullProfile* profile = nullptr;
    if (!loadout.mod_hull_key.empty()) {
        profile = mod_hull_profile(loadout.mod_hull_key);
        if (profile && profile->hull_class != loadout.hull) profile = nullptr;
    } else {
        profile = hull_profile(loadout.hull);
    }
    const HullProfile* alias = hull_profile(loadout.hull);
    if (!profile || !profile->mod_hull || profile->player_hulls_mark || !alias) return loadout;
    const HullProfile* own = owned_hull_profile(loadout);
    const bool expansion = own && own->cargo_capacity != 0 && loadout.cargo_capacity &&
                           *loadout.cargo_capacity > own->cargo_capacity;
    return project_onto_alias(loadout, *alias, expansion, lost, profile);
}

}  // namespace voidhaul::game
