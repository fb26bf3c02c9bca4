#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/new_game/init_mod_reader.h"
#include "game/new_game/init_ship_fit.h"
#include "game/mod_records/mod_fields.h"
#include "game/mod_records/mod_guns.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/session/player_session.h"
#include "game/fitting/ship_launchers.h"
#include "game/fitting/turret_seats.h"
#include "sim/weapons/stock_ordnance.h"
#include "util/count_text.h"

#include <algorithm>

// The hard rules a fitted start must keep (turret seats, hardpoints, launcher positions,
// ordnance capacity, the hold), then what the dealer would not have sold, as notes.
namespace voidhaul::game::init_mods {

namespace {

constexpr std::uint8_t kMissileLauncher = 50;
constexpr std::uint8_t kTorpedoLauncher = 51;
constexpr std::uint8_t kTractorBeam = 52;
constexpr std::int64_t kStockRoundsPerLauncher = 10;

struct Check {
    const PlayerSession& session;
    const ShipLoadout& loadout;
    const InitShip& ship;
    const InitModContext& ctx;
    const HullProfile* profile;
    const std::string& path;
    const LauncherRules* rules;
    std::vector<std::string>& notes;
    std::string& error;
    std::string hull;
    int hull_index = -1;

    std::string at(std::string_view key) const { return mod_fields::join(path, key); }
    // Where a fault of something the seed brought is reported: the key that changed it.
    std::string seed_path(std::string_view own_key) const {
        if (ship.hull) return at("hull");
        if (ship.turrets) return at("turrets");
        return at(own_key);
    }
    std::string gun_path(std::uint8_t hardpoint) const {
        return mod_fields::key_path(at("guns"), std::to_string(hardpoint));
    }
    std::string launcher_path(std::uint8_t position) const {
        return mod_fields::key_path(at("launchers"),
                                    position == InitLauncher::kInternal ? "internal" : std::to_string(position));
    }
    bool fail(const std::string& where, const std::string& message) const {
        return mod_fields::fail(error, where, message);
    }

    bool turret_seats() const;
    bool guns(const std::vector<std::uint8_t>& allowed) const;
    bool launchers(const std::vector<std::uint8_t>& allowed, const TurretBayList& tractor_bays) const;
    bool ordnance() const;
    bool stock_rounds(std::string_view family, int count, int slot, const char* singular, const char* plural,
                      const char* label, const std::string& where) const;
    bool cargo() const;
    void dealer_notes() const;
    void stock_item_note(const std::string& label, const std::string& where) const;
    void new_item_note(const std::string& key, const HullSaleFlags& flags, const std::string& where) const;
    void new_items_of_bay(ItemBay bay, const std::string& where, const std::string& stock_label) const;
};

bool Check::turret_seats() const {
    const std::vector<int> kinds = hull_turret_params(profile);
    for (int kind = 0; kind < 3; ++kind) {
        const bool fitted = std::any_of(loadout.turret_slots.begin(), loadout.turret_slots.end(),
                                        [&](const ShipLoadout::TurretSlot& r) { return r.kind == kind && r.fitted; });
        if (!fitted || std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) continue;
        return fail(ship.turrets ? at("turrets") : at("hull"),
                    "the " + label_for(ShipItemKind::turret, kind) + " does not fit a " + hull);
    }
    return true;
}

bool Check::guns(const std::vector<std::uint8_t>& allowed) const {
    for (const savegame::GunMount& m : loadout.guns) {
        if (std::find(allowed.begin(), allowed.end(), m.hardpoint) != allowed.end()) continue;
        const std::string text = "hardpoint " + std::to_string(m.hardpoint) + " is not a gun hardpoint of the " +
                                 hull + " (" + list_text(allowed) + "; turret gun bays need the turret)";
        if (ship.guns) return fail(gun_path(m.hardpoint), text);
        return fail(seed_path("guns"), "the seed's gun on " + text + "; set ship.guns");
    }
    return true;
}

bool Check::launchers(const std::vector<std::uint8_t>& allowed, const TurretBayList& tractor_bays) const {
    const auto& mounts = loadout.launchers;
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        const savegame::LauncherMount& m = mounts[i];
        const std::string n = std::to_string(m.hardpoint);
        const bool internal = m.hardpoint == InitLauncher::kInternal;
        // Each launcher adds its rounds to the capacity, so two on one hardpoint would count
        // twice; "internal" takes any number of dispensers.
        const bool repeated = !internal && std::any_of(mounts.begin(), mounts.begin() + static_cast<std::ptrdiff_t>(i),
                                                       [&](const auto& o) { return o.hardpoint == m.hardpoint; });
        if (repeated) {
            if (ship.launchers) return fail(launcher_path(m.hardpoint), "the same hardpoint as another launcher");
            return fail(seed_path("launchers"), "the seed has two launchers on hardpoint " + n + "; set ship.launchers");
        }
        if (const ModLauncher* dispenser = dispenser_of(m.type)) {
            if (dispenser->internal != internal) {
                return fail(launcher_path(m.hardpoint),
                            dispenser->internal
                                ? "the dispenser " + dispenser->key +
                                      " is internal: list it under \"internal\", not on a launcher position"
                                : "the dispenser " + dispenser->key + " goes on a launcher position, not \"internal\"");
            }
            if (internal) continue;
        }
        if (internal) return fail(launcher_path(m.hardpoint), "\"internal\" takes a weapons mod's internal dispenser only");
        const bool on_allowed = std::find(allowed.begin(), allowed.end(), m.hardpoint) != allowed.end();
        if (const ModLauncher* own = mod_ordnance_registry().launcher_by_id(m.type); own && own->positions && on_allowed) {
            const auto& positions = *own->positions;
            if (std::find(positions.begin(), positions.end(), m.hardpoint) == positions.end()) {
                return fail(launcher_path(m.hardpoint), "the launcher " + own->key + " goes on launcher positions " +
                                                            list_text(positions) + " only (its hardpoints), not " + n);
            }
        }
        if (on_allowed) continue;
        const bool tractor_bay = m.type == kTractorBeam &&
                                 std::any_of(tractor_bays.begin(), tractor_bays.end(),
                                             [&](const auto& bay) { return bay.second == m.hardpoint; });
        if (tractor_bay) continue;
        const std::string text = "hardpoint " + n + " is not a launcher position of the " + hull + " (" +
                                 list_text(allowed) + "; a turret's middle bay takes a Tractor Beam only)";
        if (ship.launchers) return fail(launcher_path(m.hardpoint), text);
        return fail(seed_path("launchers"), "the seed's launcher on " + text + "; set ship.launchers");
    }
    return true;
}

bool Check::stock_rounds(std::string_view family, int count, int slot, const char* singular, const char* plural,
                         const char* label, const std::string& where) const {
    const std::int64_t h = ordnance_family_held(loadout, family);
    if (h <= 0) return true;
    const std::int64_t n = count;
    const std::int64_t r = ordnance_rounds_per_launcher(profile, slot, false, rules);
    const std::string held = count_text(static_cast<std::size_t>(h), singular, plural);
    if (n * r < h && r > 0) {
        const std::int64_t k = (h + r - 1) / r;
        return fail(where, held + (h == 1 ? " needs " : " need ") + std::to_string(k) + " " + label +
                               (k == 1 ? ", " : "s, ") + std::to_string(r) + " each; the ship has " + std::to_string(n));
    }
    if (n * r < h) {
        return fail(where, held + (h == 1 ? " does" : " do") + " not fit: a " + label + " on the " + hull +
                               " carries none (the dealer-items mods' rounds)");
    }
    if (n * kStockRoundsPerLauncher < h) {
        notes.push_back(where + ": " + held + (h == 1 ? " is" : " are") + " more than the original's 10 a " + label +
                        " (Enhanced/Modern's dealer allows " + std::to_string(r) + ")");
    }
    return true;
}

bool Check::ordnance() const {
    int missile_launchers = 0;
    int torpedo_launchers = 0;
    bool mod_launcher = false;
    for (const savegame::LauncherMount& m : loadout.launchers) {
        missile_launchers += m.type == kMissileLauncher;
        torpedo_launchers += m.type == kTorpedoLauncher;
        mod_launcher = mod_launcher || m.type >= 128;
    }
    const std::string where = ship.missiles ? at("missiles") : ship.launchers ? at("launchers") : at("hull");
    const std::vector<guns::OrdnanceHold::Entry> entries = loadout.ordnance.entries();
    if (mod_launcher) {
        std::vector<std::string_view> families{guns::kMissileFamily, guns::kTorpedoFamily};
        for (const auto& e : entries) {
            const std::string_view f = ordnance_family_of(e.id);
            if (!f.empty() && std::find(families.begin(), families.end(), f) == families.end()) families.push_back(f);
        }
        for (const std::string_view family : families) {
            const std::int32_t held = ordnance_family_held(loadout, family);
            if (held <= 0) continue;
            const std::int32_t capacity = ordnance_family_capacity(loadout, family, false, rules, profile);
            if (capacity >= held) continue;
            if (capacity == 0) {
                return fail(where, "rounds of family " + std::string(family) +
                                       " do not fit: no launcher the ship carries fires it");
            }
            return fail(where, count_text(static_cast<std::size_t>(held), "round", "rounds") + " of family " +
                                   std::string(family) + " do not fit: the ship's launchers of it carry " +
                                   std::to_string(capacity));
        }
        return true;
    }
    for (const auto& e : entries) {
        const std::string_view f = ordnance_family_of(e.id);
        if (e.count <= 0 || f.empty() || f == guns::kMissileFamily || f == guns::kTorpedoFamily) continue;
        return fail(where, "rounds of family " + std::string(f) + " do not fit: no launcher the ship can carry fires it");
    }
    return stock_rounds(guns::kMissileFamily, missile_launchers, 1, "missile", "missiles", "Missile Launcher", where) &&
           stock_rounds(guns::kTorpedoFamily, torpedo_launchers, 0, "torpedo", "torpedoes", "Torpedo Launcher", where);
}

bool Check::cargo() const {
    std::uint64_t load = 0;
    for (const savegame::CargoEntry& c : session.cargo) {
        if (!c.hidden) load += c.quantity;
    }
    const std::uint16_t limit = ship_cargo_limit(loadout).value_or(
        hull_cargo_limit_at(session.flown_ship.hull, false, kStockCargoExpansionPercent));
    if (load <= limit) return true;
    return fail(ship.cargo ? at("cargo") : at("hull"), std::to_string(load) + " tons of cargo do not fit the " + hull +
                                                           "'s hold of " + std::to_string(limit));
}

void Check::stock_item_note(const std::string& label, const std::string& where) const {
    const auto row = std::find_if(ctx.dealer_rows.begin(), ctx.dealer_rows.end(),
                                  [&](const InitDealerRow& r) { return r.label == label; });
    if (row == ctx.dealer_rows.end()) return;
    if (ctx.dealer_sells) {
        if (!ctx.dealer_sells(label)) {
            notes.push_back(where + ": the dealer does not sell the " + label + " for the " + hull +
                            "; it is fitted anyway");
        }
        return;
    }
    if (hull_index >= 0 && !row->sold_for_hull[static_cast<std::size_t>(hull_index)]) {
        notes.push_back(where + ": the dealer does not sell the " + label + " for the " + hull +
                        " (LIMITS.IFF); it is fitted anyway");
    }
}

void Check::new_item_note(const std::string& key, const HullSaleFlags& flags, const std::string& where) const {
    const bool unsold = ctx.dealer_sells ? !ctx.dealer_sells(key)
                                         : hull_index >= 0 && !flags[static_cast<std::size_t>(hull_index)];
    if (unsold) notes.push_back(where + ": the dealer does not sell " + key + " for the " + hull + "; it is fitted anyway");
}

// The ship's first new item of the bay against every loaded new item of its key; without
// one, the stock item.
void Check::new_items_of_bay(ItemBay bay, const std::string& where, const std::string& stock_label) const {
    const auto entry = std::find_if(ship.new_items.begin(), ship.new_items.end(),
                                    [&](const ShipLoadout::ModItemSlot& s) { return s.bay == bay; });
    if (entry == ship.new_items.end()) {
        stock_item_note(stock_label, where);
        return;
    }
    for (const InitNewItem& item : ctx.new_items) {
        if (item.key == entry->item) new_item_note(item.key, item.sold_for_hull, where);
    }
}

void Check::dealer_notes() const {
    if (ship.guns) {
        for (const InitGun& g : *ship.guns) {
            if (g.gun >= 0) {
                stock_item_note(label_for(ShipItemKind::gun, g.gun), gun_path(g.hardpoint));
            } else if (const ModGun* entry = mod_gun_registry().by_key(g.mod_key)) {
                new_item_note(entry->key, entry->stock_hulls, gun_path(g.hardpoint));
            }
        }
    }
    if (ship.launchers) {
        for (const InitLauncher& l : *ship.launchers) {
            if (l.mod_key.empty()) {
                stock_item_note(label_for(ShipItemKind::launcher, l.kind), launcher_path(l.hardpoint));
            } else if (const ModLauncher* entry = mod_ordnance_registry().launcher_by_key(l.mod_key)) {
                new_item_note(entry->key, entry->stock_hulls, launcher_path(l.hardpoint));
            }
        }
    }
    struct Item {
        std::string_view key;
        const std::optional<std::int32_t>& value;
        std::int32_t none;
        ShipItemKind kind;
        ItemBay bay;
    };
    const Item items[] = {
        {"armour", ship.armour, -1, ShipItemKind::armour, ItemBay::armour},
        {"shield", ship.shield, 0, ShipItemKind::shield, ItemBay::shield},
        {"engine", ship.engine, 0, ShipItemKind::engine, ItemBay::engine},
        {"ecm", ship.ecm, 0, ShipItemKind::ecm, ItemBay::ecm},
        {"repair_droid", ship.repair_droid, -1, ShipItemKind::repair_droid, ItemBay::repair_droid},
    };
    for (const Item& i : items) {
        if (i.value && *i.value != i.none) new_items_of_bay(i.bay, at(i.key), label_for(i.kind, *i.value));
    }
    struct Flag {
        std::string_view key;
        const std::optional<bool>& value;
        const char* label;
        ItemBay bay;
    };
    const Flag flags[] = {
        {"afterburner", ship.afterburner, "Afterburner", ItemBay::afterburner},
        {"jump_drive", ship.jump_drive, "Jump Drive", ItemBay::jump_drive},
        {"cargo_expansion", ship.cargo_expansion, "Cargo Expansion", ItemBay::cargo_expansion},
        {"gun_cooler", ship.gun_cooler, "Gun Cooler", ItemBay::gun_cooler},
        {"shield_regenerator", ship.shield_regenerator, "Shield Regenerator", ItemBay::shield_regenerator},
        {"speed_enhancer", ship.speed_enhancer, "Speed Enhancer", ItemBay::speed_enhancer},
        {"thrust_enhancer", ship.thrust_enhancer, "Thrust Enhancer", ItemBay::thrust_enhancer},
    };
    for (const Flag& f : flags) {
        if (f.value.value_or(false)) new_items_of_bay(f.bay, at(f.key), f.label);
    }
    if (!ship.turrets) return;
    for (int kind = 0; kind < 3; ++kind) {
        if (!(*ship.turrets)[static_cast<std::size_t>(kind)]) continue;
        const auto bay = static_cast<ItemBay>(static_cast<int>(ItemBay::tail_turret) + kind);
        bool any = false;
        for (const ShipLoadout::ModItemSlot& s : ship.new_items) {
            if (s.bay != bay) continue;
            any = true;
            for (const InitNewItem& item : ctx.new_items) {
                if (item.key == s.item) new_item_note(item.key, item.sold_for_hull, at("turrets"));
            }
        }
        if (!any) stock_item_note(label_for(ShipItemKind::turret, kind), at("turrets"));
    }
}

}  // namespace

std::string list_text(const std::vector<std::uint8_t>& values) {
    if (values.empty()) return "none";
    std::string out;
    for (const std::uint8_t v : values) {
        if (!out.empty()) out += ", ";
        out += std::to_string(v);
    }
    return out;
}

bool check_pilot(const PlayerSession& session, const InitShip& ship, const InitModContext& ctx,
                 const HullProfile* profile, const std::string& path, const LauncherRules* rules,
                 std::vector<std::string>& notes, std::string& error) {
    Check c{session, session.flown_ship, ship, ctx, profile, path, rules, notes, error, {}, -1};
    const HullProfile* stock = hull_profile(session.flown_ship.hull);
    c.hull = profile ? profile->display_name : stock ? stock->display_name : "unknown hull";
    c.hull_index = stock ? stock->save_code : -1;
    if (!c.turret_seats()) return false;
    const TurretSeats seats = fitted_turret_seats(profile, c.loadout);
    std::vector<std::uint8_t> gun_hardpoints = hull_wing_gun_hardpoints(profile);
    for (const auto& bay : hull_turret_bays(profile, seats, false)) gun_hardpoints.push_back(bay.second);
    const std::vector<std::uint8_t> launcher_positions = hull_launcher_hardpoints(profile, ship.launchers ? rules : nullptr);
    const TurretBayList tractor_bays = hull_turret_bays(profile, seats, true);
    if (!c.guns(gun_hardpoints) || !c.launchers(launcher_positions, tractor_bays) || !c.ordnance() || !c.cargo()) {
        return false;
    }
    c.dealer_notes();
    return true;
}

}  // namespace voidhaul::game::init_mods
