#include "game/fitting/ship_launchers.h"

#include "game/fitting/hull_profile.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/session/ship_loadout.h"
#include "sim/weapons/stock_ordnance.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace voidhaul::game {

namespace {

constexpr std::uint8_t kMissileLauncher = 50;
constexpr std::uint8_t kTorpedoLauncher = 51;

std::optional<LauncherRules>& launcher_rules_storage() {
    static std::optional<LauncherRules> rules;
    return rules;
}

bool stock_launcher_type(std::uint8_t type) { return type == kMissileLauncher || type == kTorpedoLauncher; }

std::int32_t default_rounds(bool classic) { return classic ? 10 : 20; }

// Clamped: a mod launcher's own rounds are not range-checked, and a sum must not wrap.
std::int32_t to_int32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t family_held(const ShipLoadout& loadout, std::string_view family) {
    std::int64_t held = 0;
    for (const guns::OrdnanceHold::Entry& e : loadout.ordnance.entries()) {
        if (ordnance_family_of(e.id) == family) held += e.count;
    }
    return to_int32(held);
}

// Remaining capacity of each family met so far, computed once a family.
class FamilyBudget {
public:
    FamilyBudget(const ShipLoadout& loadout, bool classic, const LauncherRules* rules, const HullProfile* profile)
        : loadout_(loadout), classic_(classic), rules_(rules), profile_(profile) {}

    // The part of `count` that fits, taken off the family's remaining capacity.
    std::int32_t take(std::string_view family, std::int32_t count) {
        std::int32_t& left = remaining(family);
        const std::int32_t kept = std::min(std::max(count, 0), std::max(left, 0));
        left -= kept;
        return kept;
    }

private:
    std::int32_t& remaining(std::string_view family) {
        for (auto& [name, left] : budget_) {
            if (name == family) return left;
        }
        budget_.emplace_back(std::string(family),
                             ordnance_family_capacity(loadout_, family, classic_, rules_, profile_));
        return budget_.back().second;
    }

    const ShipLoadout& loadout_;
    bool classic_;
    const LauncherRules* rules_;
    const HullProfile* profile_;
    std::vector<std::pair<std::string, std::int32_t>> budget_;
};

}  // namespace

void set_launcher_rules_in_effect(const LauncherRules* rules) {
    std::optional<LauncherRules>& stored = launcher_rules_storage();
    if (!rules) {
        stored.reset();
    } else if (stored) {
        *stored = *rules;
    } else {
        stored.emplace(*rules);
    }
}

const LauncherRules* launcher_rules_in_effect() {
    const std::optional<LauncherRules>& stored = launcher_rules_storage();
    return stored ? &*stored : nullptr;
}

int ordnance_rounds_per_launcher(bool classic) { return default_rounds(classic); }

std::uint8_t ordnance_launcher_kind(int slot) {
    if (slot < 0 || slot >= static_cast<int>(guns::kStockOrdnance.size())) return kMissileLauncher;
    const std::string_view family = guns::kStockOrdnance[static_cast<std::size_t>(slot)].family;
    if (family.empty() || family == guns::kMissileFamily) return kMissileLauncher;
    return family == guns::kTorpedoFamily ? kTorpedoLauncher : 0;
}

std::string_view ordnance_slot_family(int slot) {
    if (slot < 0 || slot >= static_cast<int>(guns::kStockOrdnance.size())) return guns::kMissileFamily;
    const std::string_view family = guns::kStockOrdnance[static_cast<std::size_t>(slot)].family;
    return family.empty() ? guns::kMissileFamily : family;
}

bool mod_family_rounds_trimmed(std::string_view family) {
    return family == guns::kMissileFamily || family == guns::kTorpedoFamily || mod_ordnance_in_effect();
}

std::vector<std::uint8_t> hull_launcher_hardpoints(savegame::HullClass hull) {
    const HullProfile* p = hull_profile(hull);
    return p ? p->launcher_hardpoints : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> hull_launcher_hardpoints(savegame::HullClass hull, const LauncherRules* rules) {
    const HullProfile* p = hull_profile(hull);
    if (!p) return {};
    if (rules && p->save_code >= 0 && p->save_code < 4) {
        const auto& set = rules->launcher_hardpoints[static_cast<std::size_t>(p->save_code)];
        if (set) return *set;
    }
    return p->launcher_hardpoints;
}

std::vector<std::uint8_t> hull_launcher_hardpoints(const HullProfile* profile, const LauncherRules* rules) {
    if (!profile) return {};
    if (!profile->player_hulls_mark) {
        return profile->mod_hull ? profile->launcher_hardpoints : hull_launcher_hardpoints(profile->hull_class, rules);
    }
    const std::vector<std::uint8_t> allowed = hull_launcher_hardpoints(profile->hull_class, rules);
    std::vector<std::uint8_t> out;
    for (std::uint8_t h : profile->launcher_hardpoints) {
        if (std::find(allowed.begin(), allowed.end(), h) != allowed.end()) out.push_back(h);
    }
    return out;
}

std::int32_t launcher_kind_rounds(savegame::HullClass hull, std::uint8_t launcher_type, bool classic,
                                  const LauncherRules* rules) {
    const HullProfile* p = hull_profile(hull);
    const int code = p ? p->save_code : -1;
    if (classic || !rules) return default_rounds(classic);
    if (code >= 0 && code < 4 && stock_launcher_type(launcher_type)) {
        const auto& v = rules->launcher_rounds[static_cast<std::size_t>(code)][launcher_type - kMissileLauncher];
        if (v) return *v;
    }
    return default_rounds(false);
}

std::int32_t launcher_kind_rounds(const HullProfile* profile, std::uint8_t launcher_type, bool classic,
                                  const LauncherRules* rules) {
    if (!profile) return default_rounds(classic);
    if (!classic && rules && profile->mod_hull && stock_launcher_type(launcher_type)) {
        for (const auto& [key, rounds] : rules->hull_launcher_rounds) {
            const auto& v = rounds[launcher_type - kMissileLauncher];
            if (v && is_hull_layer_key(key, *profile)) return *v;
        }
    }
    return launcher_kind_rounds(profile->hull_class, launcher_type, classic, rules);
}

std::int32_t ordnance_rounds_per_launcher(const HullProfile* profile, int slot, bool classic,
                                          const LauncherRules* rules) {
    if (!profile) return default_rounds(classic);
    return launcher_kind_rounds(profile, ordnance_launcher_kind(slot), classic, rules);
}

std::int32_t ordnance_rounds_per_launcher(savegame::HullClass hull, int slot, bool classic, const LauncherRules* rules) {
    return launcher_kind_rounds(hull, ordnance_launcher_kind(slot), classic, rules);
}

std::int32_t launcher_rounds(std::uint8_t launcher_type, const HullProfile* profile, savegame::HullClass hull,
                             bool classic, const LauncherRules* rules) {
    if (launcher_type >= 128) {
        if (const ModLauncher* l = mod_ordnance_registry().launcher_by_id(launcher_type)) {
            if (l->dispenser) return l->rounds.value_or(0);
            if (l->rounds && !classic) return *l->rounds;
        }
    }
    const int alias = launcher_alias_slot_id(launcher_type);
    if (alias < 0 || alias > 255) return 0;
    const auto alias_type = static_cast<std::uint8_t>(alias);
    return profile ? launcher_kind_rounds(profile, alias_type, classic, rules)
                   : launcher_kind_rounds(hull, alias_type, classic, rules);
}

std::int32_t ordnance_family_capacity(const ShipLoadout& loadout, std::string_view family, bool classic,
                                      const LauncherRules* rules, const HullProfile* profile) {
    if (family.empty()) return 0;
    std::int64_t capacity = 0;
    for (const savegame::LauncherMount& mount : loadout.launchers) {
        if (launcher_family_of(mount.type) == family) {
            capacity += launcher_rounds(mount.type, profile, loadout.hull, classic, rules);
        }
    }
    return to_int32(capacity);
}

std::int32_t ordnance_family_capacity(const ShipLoadout& loadout, std::string_view family, bool classic) {
    return ordnance_family_capacity(loadout, family, classic, launcher_rules_in_effect(), hull_profile_of(loadout));
}

std::int32_t ordnance_capacity(const ShipLoadout& loadout, int slot, bool classic, const LauncherRules* rules,
                               const HullProfile* profile) {
    return ordnance_family_capacity(loadout, ordnance_slot_family(slot), classic, rules, profile);
}

std::int32_t ordnance_capacity(const ShipLoadout& loadout, int slot, bool classic, const LauncherRules* rules) {
    return ordnance_capacity(loadout, slot, classic, rules, hull_profile_of(loadout));
}

std::int32_t ordnance_capacity(const ShipLoadout& loadout, int slot, bool classic) {
    return ordnance_capacity(loadout, slot, classic, launcher_rules_in_effect());
}

std::int32_t ordnance_type_capacity(const ShipLoadout& loadout, int ordnance_id, bool classic) {
    const std::string_view family = ordnance_family_of(ordnance_id);
    return family.empty() ? 0 : ordnance_family_capacity(loadout, family, classic);
}

std::int32_t ordnance_held(const ShipLoadout& loadout, int slot) {
    return family_held(loadout, ordnance_slot_family(slot));
}

std::int32_t ordnance_family_held(const ShipLoadout& loadout, std::string_view family) {
    return family_held(loadout, family);
}

std::int32_t ordnance_type_family_held(const ShipLoadout& loadout, int ordnance_id) {
    const std::string_view family = ordnance_family_of(ordnance_id);
    return family.empty() ? 0 : family_held(loadout, family);
}

void trim_ordnance_to_capacity(ShipLoadout& loadout, bool classic, const LauncherRules* rules,
                               const HullProfile* profile) {
    FamilyBudget budget(loadout, classic, rules, profile);
    guns::OrdnanceHold& hold = loadout.ordnance;
    for (std::size_t slot = 0; slot < hold.counts.size(); ++slot) {
        hold.counts[slot] = budget.take(guns::kStockOrdnance[slot].family, hold.counts[slot]);
    }
    std::vector<std::size_t> order(hold.mod_rounds.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return hold.mod_rounds[a].id < hold.mod_rounds[b].id; });
    for (std::size_t i : order) {
        guns::OrdnanceHold::Entry& e = hold.mod_rounds[i];
        if (e.id >= 1 && e.id <= 5) continue;
        const std::string_view family = ordnance_family_of(e.id);
        if (family.empty() || !mod_family_rounds_trimmed(family)) continue;
        e.count = budget.take(family, e.count);
    }
}

void trim_ordnance_to_capacity(ShipLoadout& loadout, bool classic, const LauncherRules* rules) {
    trim_ordnance_to_capacity(loadout, classic, rules, hull_profile_of(loadout));
}

}  // namespace voidhaul::game
