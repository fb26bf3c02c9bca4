#include "game/fitting/hull_stat_sources.h"

#include "game/fitting/hull_profile.h"

namespace voidhaul::game {

namespace {

constexpr std::size_t kStockCount = 4;

HullStatSource source_of(const HullProfile& p, std::string hull) {
    HullStatSource s;
    s.hull = std::move(hull);
    s.save_code = p.save_code;
    return s;
}

}  // namespace

std::vector<HullStatSource> hull_stat_sources(const std::vector<HullProfile>& profiles,
                                              const std::vector<const HullProfile*>& changed) {
    std::vector<HullStatSource> out;
    const auto& registered = detail::hull_profile_registry().profiles;
    for (std::size_t i = 0; i < kStockCount && i < registered.size(); ++i) {
        out.push_back(source_of(registered[i], registered[i].key ? registered[i].key : ""));
    }
    for (const HullProfile& p : profiles) {
        if (!p.mod_hull || p.player_hulls_mark) continue;
        HullStatSource s = source_of(p, p.key ? p.key : "");
        s.mod_hull = true;
        s.items = p.mod_hull->item_stats;
        out.push_back(std::move(s));
    }
    for (const HullProfile* p : changed) {
        if (!p || !p->mod_hull) continue;
        HullStatSource s = source_of(*p, hull_layer_key(*p));
        s.changed_stock = true;
        s.mod = p->mod_hull->mod;
        s.items = p->mod_hull->item_stats;
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<HullStatSource> registered_hull_stat_sources() {
    const auto& registry = detail::hull_profile_registry();
    std::vector<HullProfile> profiles;
    if (registry.profiles.size() > kStockCount) {
        profiles.assign(registry.profiles.begin() + kStockCount, registry.profiles.end());
    }
    std::vector<const HullProfile*> changed;
    for (const auto& slot : registry.overrides) {
        if (slot) changed.push_back(&*slot);
    }
    return hull_stat_sources(profiles, changed);
}

}  // namespace voidhaul::game
