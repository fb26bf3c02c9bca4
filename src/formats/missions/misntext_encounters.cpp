#include "formats/missions/misntext_encounters.h"

#include <algorithm>
#include <cstdint>

namespace voidhaul::misntext {

namespace {

void add_nav(std::vector<std::uint8_t>& navs, std::uint8_t nav) {
    if (std::find(navs.begin(), navs.end(), nav) == navs.end()) navs.push_back(nav);
}

template <typename F>
void for_all_groups(const EncounterVariant& v, F&& f) {
    for (const EncounterGroup& g : v.groups) f(g);
    for (const EncounterWave& w : v.waves) {
        for (const EncounterGroup& g : w.groups) f(g);
    }
}

std::int64_t max_count_sum(const std::vector<EncounterGroup>& groups) {
    std::int64_t sum = 0;
    for (const EncounterGroup& g : groups) sum += g.count.second;
    return sum;
}

}  // namespace

std::vector<std::uint8_t> EncounterVariant::wave_navs() const {
    std::vector<std::uint8_t> navs;
    for (const EncounterWave& w : waves) {
        if (w.at.kind == 1) add_nav(navs, w.at.nav);
        for (const WaveTrigger& t : w.when) {
            if (t.kind == 3) add_nav(navs, t.nav);
        }
    }
    return navs;
}

std::vector<std::uint8_t> EncounterVariant::named_navs() const {
    std::vector<std::uint8_t> navs = wave_navs();
    for_all_groups(*this, [&](const EncounterGroup& g) {
        if (g.at.kind == 1) add_nav(navs, g.at.nav);
        if (g.role == 2 && g.guard.kind == 1) add_nav(navs, g.guard.nav);
        for (const GroupPlace& leg : g.route) {
            if (leg.kind == 1) add_nav(navs, leg.nav);
        }
        if (g.flee) {
            for (const WaveTrigger& t : g.flee->when) {
                if (t.kind == 3) add_nav(navs, t.nav);
            }
        }
    });
    return navs;
}

bool EncounterVariant::needs_base() const {
    bool needs = false;
    for_all_groups(*this, [&](const EncounterGroup& g) { needs = needs || (g.flee && g.flee->to == 3); });
    return needs;
}

bool EncounterVariant::needs_jump() const {
    bool needs = false;
    for_all_groups(*this, [&](const EncounterGroup& g) {
        needs = needs || (g.flee && g.flee->to == 2) ||
                std::any_of(g.route.begin(), g.route.end(), [](const GroupPlace& p) { return p.kind == 2; });
    });
    return needs;
}

std::int32_t EncounterVariant::peak_live_ships() const {
    const std::int64_t start = max_count_sum(groups);
    struct Arrival {
        std::int64_t kills;
        std::int64_t ships;
    };
    std::vector<Arrival> arrivals;
    std::int64_t total = 0;
    for (const EncounterWave& w : waves) {
        const std::int64_t ships = max_count_sum(w.groups);
        std::int64_t kills = 0;
        for (const WaveTrigger& t : w.when) {
            if (t.kind == 0) {
                kills = std::max<std::int64_t>(kills, t.count);
            } else if (t.kind == 1 && !t.groups.empty()) {
                const EncounterGroup* named = nullptr;
                for_all_groups(*this, [&](const EncounterGroup& g) {
                    if (named == nullptr && g.key == t.groups.front()) named = &g;
                });
                if (named != nullptr) kills = std::max<std::int64_t>(kills, named->count.second);
            }
        }
        arrivals.push_back({kills, ships});
        total += ships;
    }
    if (start + total < 0) return static_cast<std::int32_t>(start);
    std::int64_t peak = start;
    for (std::int64_t i = 0; i <= start + total; ++i) {
        std::int64_t live = start - i;
        for (const Arrival& a : arrivals) {
            if (a.kills <= i) live += a.ships;
        }
        peak = std::max(peak, live);
    }
    return static_cast<std::int32_t>(peak);
}

std::optional<std::size_t> pick_encounter_variant(const std::vector<EncounterVariant>& variants,
                                                  std::optional<std::int32_t> difficulty, sim::Rng& rng) {
    std::vector<std::size_t> candidates;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const EncounterVariant& v = variants[i];
        if (v.weight <= 0) continue;
        if (difficulty && (*difficulty < v.difficulty.first || *difficulty > v.difficulty.second)) continue;
        candidates.push_back(i);
        total += v.weight;
    }
    if (candidates.empty()) return std::nullopt;
    if (candidates.size() == 1) return candidates.front();
    std::int64_t x = total * sim::rand15(rng) / 32768;
    for (const std::size_t i : candidates) {
        if (x < variants[i].weight) return i;
        x -= variants[i].weight;
    }
    return candidates.back();
}

}  // namespace voidhaul::misntext
