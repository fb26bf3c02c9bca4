#include "game/economy/hold_cargo.h"

#include "formats/saves/savegame_cargo.h"
#include "game/fitting/hull_rules.h"
#include "game/session/player_session.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace voidhaul::game {

namespace {

using Hold = std::vector<savegame::CargoEntry>;

constexpr std::int64_t kMaxQuantity = 65535;

bool is_stock_contraband(std::uint8_t type) { return type >= 34 && type <= 37; }

std::int64_t units_in(const Hold& hold, bool hidden) {
    std::int64_t n = 0;
    for (const savegame::CargoEntry& e : hold) {
        if (e.hidden == hidden) n += e.quantity;
    }
    return n;
}

// Up to `wanted` units of the type from the stacks of that hold; emptied stacks go at once.
void take_cargo(Hold& hold, std::uint8_t type, bool hidden, std::int64_t wanted) {
    for (auto it = hold.begin(); it != hold.end() && wanted > 0;) {
        if (it->type != type || it->hidden != hidden) {
            ++it;
            continue;
        }
        const std::int64_t take = std::min<std::int64_t>(it->quantity, wanted);
        it->quantity = static_cast<std::uint16_t>(it->quantity - take);
        wanted -= take;
        it = it->quantity == 0 ? hold.erase(it) : it + 1;
    }
}

void apply_part(Hold& hold, std::uint8_t type, bool hidden, std::int64_t part) {
    if (part > 0) insert_cargo(hold, type, hidden, part);
    if (part < 0) take_cargo(hold, type, hidden, -part);
}

}  // namespace

void insert_cargo(Hold& hold, std::uint8_t type, bool hidden, std::int64_t quantity) {
    if (quantity <= 0) return;
    for (savegame::CargoEntry& e : hold) {
        if (e.type == type && e.hidden == hidden) {
            e.quantity = static_cast<std::uint16_t>(std::min(kMaxQuantity, e.quantity + quantity));
            return;
        }
    }
    savegame::CargoEntry e;
    e.name = savegame::cargo_display_name(type);
    e.type = type;
    e.quantity = static_cast<std::uint16_t>(std::min(kMaxQuantity, quantity));
    e.hidden = hidden;
    e.category = savegame::cargo_category_digit_for_type(type);
    hold.push_back(std::move(e));
}

std::uint32_t deposit_cargo_with_overflow(PlayerSession& session, std::uint8_t type, std::uint32_t quantity,
                                          bool hidden_first) {
    const std::int64_t q = quantity > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
                               ? std::numeric_limits<std::int32_t>::max()
                               : std::int64_t{quantity};
    if (q == 0) return 0;
    Hold& hold = session.cargo;
    const std::optional<std::uint16_t> capacity = ship_cargo_limit(session.flown_ship);
    const std::int64_t normal_room = capacity ? *capacity - units_in(hold, false) : 0;
    const std::int64_t hidden_room = kSecretCompartmentRoom - units_in(hold, true);
    const bool compartment = session.flown_ship.secret_compartment;
    const bool fits_normal = !capacity || q <= normal_room;

    std::int64_t normal = q;
    std::int64_t hidden = 0;
    if (hidden_first && compartment) {
        if (hidden_room >= q) {
            normal = 0;
            hidden = q;
        } else if (!capacity || q - hidden_room <= normal_room) {
            normal = q - hidden_room;
            hidden = hidden_room;
        } else {
            normal = normal_room;
            hidden = q - normal_room;
        }
    } else if (hidden_first) {
        normal = fits_normal ? q : normal_room;
    } else if (!fits_normal && compartment) {
        hidden = std::min(q - normal_room, hidden_room);
        normal = q - hidden;
    }
    apply_part(hold, type, false, normal);
    apply_part(hold, type, true, hidden);
    return static_cast<std::uint32_t>(std::max<std::int64_t>(normal + hidden, 0));
}

bool cargo_is_contraband(std::uint8_t type, const cargo_legality::CargoLegality* legality) {
    if (legality && type < legality->size() && (*legality)[type]) {
        const cargo_legality::CommodityLegality& rule = *(*legality)[type];
        return rule.contraband || !rule.illegal_regions.empty();
    }
    return is_stock_contraband(type);
}

std::uint32_t deposit_mission_cargo(PlayerSession& session, const mission::CargoInfo& cargo,
                                    const cargo_legality::CargoLegality* legality) {
    const bool hidden_first = cargo_is_contraband(cargo.commodity, legality);
    return deposit_cargo_with_overflow(session, cargo.commodity, cargo.quantity, hidden_first);
}

bool take_cargo_whole(PlayerSession& session, std::uint8_t type, std::uint32_t quantity) {
    std::uint64_t held = 0;
    for (const savegame::CargoEntry& e : session.cargo) {
        if (e.type == type) held += e.quantity;
    }
    if (held < quantity) return false;
    std::uint32_t left = quantity;
    for (savegame::CargoEntry& e : session.cargo) {
        if (left == 0) break;
        if (e.type != type) continue;
        const std::uint32_t taken = std::min<std::uint32_t>(e.quantity, left);
        e.quantity = static_cast<std::uint16_t>(e.quantity - taken);
        left -= taken;
    }
    std::erase_if(session.cargo, [type](const savegame::CargoEntry& e) { return e.type == type && e.quantity == 0; });
    return true;
}

}  // namespace voidhaul::game
