#include "game/fitting/turret_seats.h"

#include "game/fitting/dealer_items.h"
#include "game/fitting/hull_profile.h"

#include <algorithm>

namespace voidhaul::game {

namespace {

constexpr int kSeatCount = 8;

bool valid_seat(int seat) { return seat >= 0 && seat < kSeatCount; }

// The seat's kind, or -1 when the seat does not exist on the profile.
int seat_kind(const HullProfile& profile, int seat) {
    const std::int32_t kind = profile.hardpoints.seat_kinds[static_cast<std::size_t>(seat)];
    return kind < 0 ? -1 : kind;
}

bool is_turret_kind(int kind) { return kind >= 0 && kind <= 2; }

}  // namespace

std::vector<std::uint8_t> hull_wing_gun_hardpoints(const HullProfile* profile) {
    return profile ? profile->gun_hardpoints : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> hull_wing_gun_hardpoints(savegame::HullClass hull_class) {
    return hull_wing_gun_hardpoints(hull_profile(hull_class));
}

std::vector<int> hull_turret_params(const HullProfile* profile) {
    std::vector<int> out;
    if (!profile) return out;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const int kind = seat_kind(*profile, seat);
        if (kind >= 0) out.push_back(kind);
    }
    return out;
}

std::vector<int> hull_turret_params(savegame::HullClass hull_class) { return hull_turret_params(hull_profile(hull_class)); }

TurretSeats turret_seats_of_kinds(const HullProfile* profile, const TurretKindFlags& kinds) {
    TurretSeats seats;
    if (!profile) return seats;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const int kind = seat_kind(*profile, seat);
        seats.fitted[static_cast<std::size_t>(seat)] = is_turret_kind(kind) && kinds[static_cast<std::size_t>(kind)];
    }
    return seats;
}

TurretBayList hull_turret_bays(const HullProfile* profile, const TurretSeats& seats, bool middle) {
    TurretBayList out;
    if (!profile) return out;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const int kind = seat_kind(*profile, seat);
        if (kind < 0 || !seats.fitted[static_cast<std::size_t>(seat)]) continue;
        for (int p = 0; p < 3; ++p) {
            if ((p == 1) != middle) continue;
            const std::int8_t bay = profile->hardpoints.seats[static_cast<std::size_t>(seat)][static_cast<std::size_t>(p)];
            const auto number = static_cast<unsigned char>(bay < 0 ? 3 * seat + 5 + p : bay);
            out.emplace_back(kind, number);
        }
    }
    return out;
}

TurretBayList hull_turret_bays(const HullProfile* profile, const TurretKindFlags& kinds, bool middle) {
    return hull_turret_bays(profile, turret_seats_of_kinds(profile, kinds), middle);
}

TurretBayList hull_turret_bays(savegame::HullClass hull_class, const TurretKindFlags& kinds, bool middle) {
    return hull_turret_bays(hull_profile(hull_class), kinds, middle);
}

int hull_picker_scene(savegame::HullClass hull_class) {
    const HullProfile* p = hull_profile(hull_class);
    return p ? p->picker_scene : -1;
}

TurretSeats fitted_turret_seats(const HullProfile* profile, const ShipLoadout& loadout) {
    TurretSeats seats;
    if (!profile) return seats;
    if (profile->own_turret_seats) {
        for (const ShipLoadout::TurretSlot& r : loadout.turret_slots) {
            if (!r.fitted || !valid_seat(r.seat)) continue;
            if (seat_kind(*profile, r.seat) >= 0) seats.fitted[r.seat] = true;
        }
        return seats;
    }
    TurretKindFlags kinds{};
    for (const ShipLoadout::TurretSlot& r : loadout.turret_slots) {
        if (r.fitted && is_turret_kind(r.kind)) kinds[r.kind] = true;
    }
    return turret_seats_of_kinds(profile, kinds);
}

int turret_seat_for_kind(const HullProfile* profile, const ShipLoadout& loadout, int kind, bool fitted) {
    if (!profile) return -1;
    const TurretSeats seats = fitted_turret_seats(profile, loadout);
    if (fitted) {
        for (int seat = kSeatCount - 1; seat >= 0; --seat) {
            if (seat_kind(*profile, seat) == kind && kind >= 0 && seats.fitted[static_cast<std::size_t>(seat)]) return seat;
        }
    } else {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            if (seat_kind(*profile, seat) == kind && kind >= 0 && !seats.fitted[static_cast<std::size_t>(seat)]) return seat;
        }
    }
    return -1;
}

int own_turret_seat(const ShipLoadout& loadout, const HullProfile* profile, int seat) {
    if (!profile || !valid_seat(seat)) return -1;
    const HullProfile* own = owned_hull_profile(loadout);
    if (!own || own == profile || !own->own_turret_seats) return seat;
    const int kind = seat_kind(*profile, seat);
    if (kind < 0) return -1;
    const TurretSeats fitted = fitted_turret_seats(own, loadout);
    int first_of_kind = -1;
    for (int s = 0; s < kSeatCount; ++s) {
        if (seat_kind(*own, s) != kind) continue;
        if (fitted.fitted[static_cast<std::size_t>(s)]) return s;
        if (first_of_kind < 0) first_of_kind = s;
    }
    return first_of_kind;
}

const std::string& turret_item_key(const ShipLoadout& loadout, int seat) {
    static const std::string kNone;
    for (const ShipLoadout::TurretSlot& r : loadout.turret_slots) {
        if (r.seat != ShipLoadout::TurretSlot::kKindRecord && r.seat == seat) return r.item;
    }
    const HullProfile* own = owned_hull_profile(loadout);
    if (!own || own->own_turret_seats || !valid_seat(seat)) return kNone;
    const int kind = seat_kind(*own, seat);
    if (kind < 0) return kNone;
    for (const ShipLoadout::TurretSlot& r : loadout.turret_slots) {
        if (r.seat == ShipLoadout::TurretSlot::kKindRecord && r.kind == kind) return r.item;
    }
    return kNone;
}

const NewItemDef* own_turret_item(const ShipLoadout& loadout, int seat) {
    if (!detail::new_items_in_effect_storage() || !valid_seat(seat)) return nullptr;
    const HullProfile* own = owned_hull_profile(loadout);
    if (!own || !fitted_turret_seats(own, loadout).fitted[static_cast<std::size_t>(seat)]) return nullptr;
    const int kind = seat_kind(*own, seat);
    if (!is_turret_kind(kind)) return nullptr;
    const auto bay = static_cast<ItemBay>(static_cast<int>(ItemBay::tail_turret) + kind);
    return new_item_in_bay(turret_item_key(loadout, seat), bay);
}

const NewItemDef* fitted_turret_item(const ShipLoadout& loadout, const HullProfile* profile, int seat) {
    if (!detail::new_items_in_effect_storage() || !profile || !valid_seat(seat)) return nullptr;
    if (!fitted_turret_seats(profile, loadout).fitted[static_cast<std::size_t>(seat)]) return nullptr;
    return own_turret_item(loadout, own_turret_seat(loadout, profile, seat));
}

std::string_view effective_turret_item_key(const ShipLoadout& loadout, const HullProfile* profile, int seat) {
    const NewItemDef* item = fitted_turret_item(loadout, profile, seat);
    return item ? std::string_view(item->key) : std::string_view();
}

int turret_seat_with_item(const HullProfile* profile, const ShipLoadout& loadout, int kind, std::string_view key) {
    if (!profile || kind < 0) return -1;
    const TurretSeats seats = fitted_turret_seats(profile, loadout);
    for (int seat = kSeatCount - 1; seat >= 0; --seat) {
        if (seat_kind(*profile, seat) != kind || !seats.fitted[static_cast<std::size_t>(seat)]) continue;
        const NewItemDef* item = fitted_turret_item(loadout, profile, seat);
        if (item ? item->key == key : key.empty()) return seat;
    }
    return -1;
}

std::vector<ShipLoadout::TurretSlot> turret_item_slots(const ShipLoadout& loadout) {
    const HullProfile* own = owned_hull_profile(loadout);
    std::vector<ShipLoadout::TurretSlot> out;
    for (const ShipLoadout::TurretSlot& r : loadout.turret_slots) {
        if (r.item.empty()) continue;
        if (r.seat != ShipLoadout::TurretSlot::kKindRecord) {
            if (valid_seat(r.seat)) out.push_back(r);
            continue;
        }
        if (!own || own->own_turret_seats) continue;
        for (int seat = 0; seat < kSeatCount; ++seat) {
            if (seat_kind(*own, seat) == r.kind) {
                ShipLoadout::TurretSlot mapped = r;
                mapped.seat = static_cast<std::uint8_t>(seat);
                out.push_back(std::move(mapped));
                break;
            }
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.seat < b.seat; });
    return out;
}

}  // namespace voidhaul::game
