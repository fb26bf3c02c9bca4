#include "game/saves/ship_section.h"

#include "formats/saves/savegame_engine.h"
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_layout.h"
#include "game/saves/alias_projection.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/saves/mod_cargo_fold.h"
#include "game/mod_records/mod_guns.h"
#include "game/saves/ordnance_in_saves.h"
#include "game/session/player_session.h"
#include "sim/weapons/stock_ordnance.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace voidhaul::game {

namespace {

using savegame::ShipState;

constexpr std::uint8_t kFusionCannon = 11;
constexpr std::uint8_t kFusionCannonInSave = 8;
constexpr std::uint8_t kTorpedoLauncher = 51;
constexpr std::uint8_t kTorpedo = 1;
constexpr std::uint16_t kMaxCount = 65535;
constexpr std::int32_t kJumpTank = 6;

// The template's ship record, read from chunk 2n + 6 of the chunk table.
std::optional<ShipState> template_ship_state(std::span<const std::uint8_t> bytes) {
    const auto chunks = savegame::split_save_chunks(bytes);
    if (!chunks || chunks->size() < savegame::kMinChunkCount) return std::nullopt;
    const std::size_t missions = (chunks->size() - savegame::kMinChunkCount) / 2;
    return savegame::read_ship_state((*chunks)[2 * missions + 6]);
}

std::uint16_t clamped_count(std::int32_t count) {
    return static_cast<std::uint16_t>(std::clamp<std::int32_t>(count, 0, kMaxCount));
}

int hold_slot_of(std::uint8_t missile_type) {
    for (std::size_t slot = 0; slot < guns::kStockOrdnance.size(); ++slot) {
        if (guns::kStockOrdnance[slot].id == missile_type) return static_cast<int>(slot);
    }
    return -1;
}

std::size_t torpedo_launchers(const std::vector<savegame::LauncherMount>& launchers) {
    return static_cast<std::size_t>(std::count_if(launchers.begin(), launchers.end(),
                                                  [](const auto& l) { return l.type == kTorpedoLauncher; }));
}

// Kinds in the template's order (torpedoes aside), then the stock missiles not yet listed;
// torpedoes last, spread over the torpedo launchers.
std::vector<savegame::MissileAmmo> missile_entries(const std::array<std::int32_t, 5>& counts,
                                                   const std::vector<savegame::MissileAmmo>* template_order,
                                                   std::size_t launchers) {
    std::vector<std::uint8_t> kinds;
    if (template_order) {
        for (const savegame::MissileAmmo& m : *template_order) {
            if (m.type != kTorpedo && std::find(kinds.begin(), kinds.end(), m.type) == kinds.end()) {
                kinds.push_back(m.type);
            }
        }
    }
    for (std::uint8_t type = 2; type <= 5; ++type) {
        if (std::find(kinds.begin(), kinds.end(), type) == kinds.end()) kinds.push_back(type);
    }
    std::vector<savegame::MissileAmmo> out;
    for (std::uint8_t type : kinds) {
        if (type < 2 || type > 5) continue;
        const std::int32_t count = counts[static_cast<std::size_t>(hold_slot_of(type))];
        if (count > 0) out.push_back({type, clamped_count(count)});
    }
    const std::int32_t torpedoes = counts[static_cast<std::size_t>(hold_slot_of(kTorpedo))];
    if (torpedoes > 0) {
        const std::uint16_t total = clamped_count(torpedoes);
        const std::size_t n = std::max<std::size_t>(launchers, 1);
        const auto each = static_cast<std::uint16_t>(total / n);
        std::uint16_t left = total;
        for (std::size_t i = 0; i < n && left > 0; ++i) {
            const auto share = static_cast<std::uint16_t>(i == 0 ? each + total % n : each);
            if (share == 0) break;
            out.push_back({kTorpedo, share});
            left = static_cast<std::uint16_t>(left - share);
        }
    }
    return out;
}

void fill_energy_damage(std::vector<savegame::EnergySlot>& slots, const std::vector<float>& percents) {
    std::size_t next = 0;
    for (savegame::EnergySlot& slot : slots) {
        const std::size_t count = slot.code >> 8;
        if (slot.damage.size() < count) slot.damage.resize(count, 0);
        for (std::size_t k = 0; k < count; ++k, ++next) {
            slot.damage[k] = next < percents.size() ? rounded_word(percents[next]) : 0;
        }
    }
}

std::array<bool, 3> fitted_turret_kinds(const ShipLoadout& loadout) {
    std::array<bool, 3> kinds{};
    for (const ShipLoadout::TurretSlot& slot : loadout.turret_slots) {
        if (slot.fitted && slot.kind < 3) kinds[slot.kind] = true;
    }
    return kinds;
}

bool same_scanner(const ShipLoadout& a, const ShipLoadout& b) {
    return a.scanner == b.scanner && a.scanner_damage_pct == b.scanner_damage_pct;
}

bool same_armour(const ShipLoadout& a, const ShipLoadout& b) {
    return a.armor == b.armor && a.armor_current == b.armor_current;
}

void build_shield(ShipState& s, const ShipLoadout& l) {
    s.shield.reset();
    if (l.shield_tier < 1) return;
    const std::int64_t tier = l.shield_tier;
    const std::int64_t code = tier <= 5 ? tier + 89 : tier + 95;
    s.shield = savegame::UnitState{static_cast<std::uint8_t>(std::min<std::int64_t>(code, 255)),
                                   rounded_word(l.shield_generator_damage_pct)};
}

void build_armour(ShipState& s, const ShipLoadout& l) {
    s.armor.fill(0);
    if (l.armor < 0) return;
    const std::uint16_t v = savegame::armor_facing_value(static_cast<savegame::ArmorType>(l.armor));
    for (std::size_t i = 0; i < 4; ++i) {
        s.armor[i] = v;
        s.armor[4 + i] = l.armor_current ? std::min(v, rounded_word((*l.armor_current)[i])) : v;
    }
}

void build_scanner(ShipState& s, const ShipLoadout& l) {
    s.scanner.reset();
    if (!l.scanner) return;
    const std::int64_t code = std::int64_t{static_cast<std::int32_t>(l.scanner->type)} * 3 + l.scanner->level + 59;
    s.scanner = savegame::UnitState{static_cast<std::uint8_t>(std::clamp<std::int64_t>(code, 0, 255)),
                                    rounded_word(l.scanner_damage_pct)};
}

void refresh_jump_drive(savegame::JumpDriveState& j, const ShipLoadout& l) {
    j.info[0] = static_cast<std::uint16_t>(std::clamp(l.jump_fuel, 0, kJumpTank));
    j.damage = rounded_word(l.jump_drive_damage_pct);
}

// Cargo expansion byte and hold size: the hold is always the stock hull's (one and a half
// times with an expansion); only without a stock hull does the loadout's own value go in.
void build_hold(ShipState& s, const ShipLoadout& l) {
    const HullProfile* effect = nullptr;
    if (!l.mod_hull_key.empty()) {
        const HullProfile* mod = mod_hull_profile(l.mod_hull_key);
        if (mod && mod->hull_class == l.hull) effect = mod;
    }
    if (!effect) effect = hull_profile(l.hull);
    const bool expanded = effect && effect->cargo_capacity != 0 && l.cargo_capacity &&
                          effect->cargo_capacity < *l.cargo_capacity;
    s.crgi_extra[1] = expanded ? 1 : 0;
    const HullProfile* stock = hull_profile(l.hull);
    std::uint16_t capacity = stock ? stock->cargo_capacity : 0;
    if (expanded) capacity = scale_hold(capacity, kStockCargoExpansionPercent);
    if (stock && capacity != 0) {
        s.cargo_capacity = capacity;
    } else if (l.cargo_capacity) {
        s.cargo_capacity = *l.cargo_capacity;
    }
}

bool same_cargo(const std::vector<savegame::CargoEntry>& a, const std::vector<savegame::CargoEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.type == y.type && x.quantity == y.quantity && x.hidden == y.hidden;
    });
}

// An improver kept from the template while its flag is unchanged, else fitted afresh.
void improver(std::optional<std::uint16_t>& part, bool keep, bool fitted, std::uint16_t value) {
    if (keep) return;
    part = fitted ? std::optional<std::uint16_t>(value) : std::nullopt;
}

}  // namespace

std::optional<PlayerSession> template_view(std::span<const std::uint8_t> save_bytes) {
    const auto entry = savegame::read_save_entry(save_bytes);
    if (!entry) return std::nullopt;
    PlayerSession session;
    load_from_save(session, *entry);
    return session;
}

std::uint16_t rounded_word(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 65535.0f) return kMaxCount;
    return static_cast<std::uint16_t>(std::min(std::round(value), 65535.0f));
}

std::optional<ShipState> ship_state_for_save(const PlayerSession& session, std::span<const std::uint8_t> template_bytes) {
    const std::optional<PlayerSession> view = template_view(template_bytes);
    const std::optional<ShipState> old = template_ship_state(template_bytes);
    if (view && !old) return std::nullopt;
    const bool reference = view && session.template_ship_id != 0 && session.template_ship_id == session.flown_ship.id;
    const ShipLoadout* r = reference ? &view->flown_ship : nullptr;
    const ShipLoadout l = loadout_for_save(session.flown_ship);

    ShipState s = reference ? *old : ShipState{};
    if (old) {
        s.ctrl = old->ctrl;
        s.cargo_info = old->cargo_info;
    }

    if (!(r && r->guns == l.guns)) {
        s.guns = stock_gun_mounts(l.guns);
        for (savegame::GunMount& g : s.guns) {
            if (g.type == kFusionCannon) g.type = kFusionCannonInSave;
        }
    }
    if (!(r && r->launchers == l.launchers)) s.launchers = stock_launcher_mounts(l.launchers);

    const auto counts = saved_stock_ordnance(l).counts;
    const std::size_t torpedo_tubes = torpedo_launchers(stock_launcher_mounts(l.launchers));
    if (!(r && r->ordnance.counts == counts && torpedo_launchers(r->launchers) == torpedo_tubes)) {
        s.missiles = missile_entries(counts, r ? &old->missiles : nullptr, torpedo_tubes);
    }

    if (!(r && r->engine_level == l.engine_level)) s.energy_slots = savegame::fresh_energy_slots(l.engine_level);
    fill_energy_damage(s.energy_slots, l.generator_damage_pct);
    for (std::size_t i = 0; i < s.mobi_damage.size(); ++i) s.mobi_damage[i] = rounded_word(l.drive_damage_pct[i]);

    if (!(r && r->shield_tier == l.shield_tier && r->shield_generator_damage_pct == l.shield_generator_damage_pct)) {
        build_shield(s, l);
    }
    if (!(r && same_armour(*r, l))) build_armour(s, l);
    if (!(r && same_scanner(*r, l))) build_scanner(s, l);

    if (session.credits) s.credits = *session.credits;
    build_hold(s, l);
    if (!(r && (old->crgi_extra[0] != 0) == l.secret_compartment)) s.crgi_extra[0] = l.secret_compartment ? 1 : 0;

    const FoldedCargo cargo = fold_mod_cargo_for_save(session.cargo, true);
    if (view && same_cargo(cargo.stock, view->cargo)) {
        s.cargo = old->cargo;
    } else {
        s.cargo.clear();
        for (const savegame::CargoEntry& e : cargo.stock) {
            s.cargo.push_back({e.type, e.quantity, static_cast<std::uint8_t>(e.hidden ? 1 : 0)});
        }
    }

    if (!(r && r->jump_drive == l.jump_drive)) {
        s.jump_drive.reset();
        if (l.jump_drive) {
            savegame::JumpDriveState j{{0, kJumpTank}, {400, 3}, 0};
            refresh_jump_drive(j, l);
            s.jump_drive = j;
        }
    } else if (s.jump_drive) {
        refresh_jump_drive(*s.jump_drive, l);
    }

    const std::array<bool, 3> kinds = fitted_turret_kinds(l);
    if (!(r && fitted_turret_kinds(*r) == kinds)) {
        s.turrets.clear();
        if (kinds[1]) s.turrets.push_back(2);
        if (kinds[2]) s.turrets.push_back(3);
        if (kinds[0]) s.turrets.push_back(1);
    }

    if (!(r && r->repair_droid == l.repair_droid)) {
        s.repair.reset();
        if (l.repair_droid >= 0) {
            s.repair = static_cast<std::uint32_t>(
                savegame::repair_droid_period_raw(static_cast<savegame::RepairDroidTier>(l.repair_droid)));
        }
    }
    improver(s.cool, r && r->gun_cooler == l.gun_cooler, l.gun_cooler, 320);
    improver(s.shbo, r && r->shield_regenerator == l.shield_regenerator, l.shield_regenerator, 320);
    improver(s.spee, r && r->speed_enhancer == l.speed_enhancer, l.speed_enhancer, 300);
    improver(s.thru, r && r->thrust_enhancer == l.thrust_enhancer, l.thrust_enhancer, 300);
    s.aftb = l.afterburner;
    if (!(r && r->ecm_tier == l.ecm_tier)) {
        s.ecms.reset();
        if (l.ecm_tier > 0) s.ecms = static_cast<std::uint8_t>(std::min<std::int64_t>(std::int64_t{l.ecm_tier} * 25, 255));
    }

    if (view && view->quadrant_maps.has_value() == session.quadrant_maps.has_value()) {
        const bool changed = session.quadrant_maps && session.quadrant_maps != view->quadrant_maps;
        s.navq = changed ? *session.quadrant_maps : old->navq.value_or(0);
    } else {
        s.navq = session.quadrant_maps.value_or(0);
    }
    return s;
}

}  // namespace voidhaul::game
