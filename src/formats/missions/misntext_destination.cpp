#include "formats/missions/misntext_offer.h"
#include "formats/missions/misntext_universe.h"
#include "formats/saves/savegame_bases.h"

#include <algorithm>

namespace voidhaul::misntext {

namespace {

std::int64_t r15(sim::Rng& rng) { return sim::rand15(rng); }

template <typename T>
T pick(const std::vector<T>& list, sim::Rng& rng) {
    return list[static_cast<std::size_t>(r15(rng)) % list.size()];
}

// r mod 100 of 0-74 gives position 0, 75-84 position 1, 85-94 position 2, 95-99 position 3.
std::size_t preference_start(sim::Rng& rng) {
    const std::int64_t p = r15(rng) % 100;
    return p < 75 ? 0 : p < 85 ? 1 : p < 95 ? 2 : 3;
}

// Adds the key; true when it was not held yet. Without a claim set every claim is new.
bool claim(const GenerationContext& ctx, std::uint8_t system, std::uint8_t claim_number) {
    const auto key = static_cast<std::uint16_t>(system * 256 + claim_number);
    return ctx.claims == nullptr || ctx.claims->insert(key).second;
}

const sectors::NavPoint* nav_numbered(const std::vector<sectors::NavPoint>& points, std::int64_t n) {
    for (const sectors::NavPoint& p : points) {
        if (p.nav_number == n) return &p;
    }
    return nullptr;
}

bool accept_base(const GenerationContext& ctx, std::uint8_t v, ResolvedDestination& d) {
    if (v == ctx.origin_base) return false;
    const std::optional<std::uint8_t> system = sector_for_base(ctx, v);
    if (!system) return false;
    d.base = v;
    d.has_base = true;
    d.system = *system;
    return true;
}

std::optional<ResolvedDestination> cargo_destination(Category category, const GenerationContext& ctx,
                                                     sim::Rng& rng) {
    const std::optional<std::uint8_t> commodity = pick_cargo_commodity(ctx, rng, category == Category::smuggle);
    if (!commodity) return std::nullopt;
    const auto amount = static_cast<std::uint8_t>(r15(rng) % 16 + 5);
    if (ctx.universe == nullptr || ctx.universe->destinations == nullptr) return std::nullopt;
    const comodtyp::MissionDestinationTables& tables = *ctx.universe->destinations;
    const comodtyp::MissionDestinationTables::Column* column = nullptr;
    for (const auto& c : tables.sell) {
        if (c.key == *commodity) column = &c;
    }
    if (column == nullptr || column->values.empty()) return std::nullopt;
    ResolvedDestination d;
    d.commodity = *commodity;
    d.has_commodity = true;
    d.cargo_amount = amount;
    for (int tries = 0; tries < 256; ++tries) {
        std::uint8_t v = pick(column->values, rng);
        if (v == 5) continue;
        if (v <= 6) {
            std::optional<std::size_t> k;
            const std::size_t slots = std::min<std::size_t>(tables.dest_categories.size(), 5);
            for (std::size_t i = 0; i < slots; ++i) {
                if (tables.dest_categories[i] == v) k = i;
            }
            if (!k) continue;
            const std::array<std::uint8_t, 4> order = quadrant_preference(3, rng);
            const std::size_t s = preference_start(rng);
            const std::vector<std::uint8_t>* bases = nullptr;
            for (std::size_t i = 0; i < 4 && bases == nullptr; ++i) {
                const std::size_t pos = i < 4 - s ? s + i : 3 - i;  // s..3, then s-1 down to 0
                const auto& list = tables.dest_bases[order[pos] % 4][*k];
                if (!list.empty()) bases = &list;
            }
            if (bases == nullptr) continue;
            v = pick(*bases, rng);
        }
        if (accept_base(ctx, v, d)) return d;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> sector_for_base(const GenerationContext& ctx, std::uint8_t base) {
    if (ctx.universe == nullptr || ctx.universe->base_systems == nullptr) return std::nullopt;
    const auto it = ctx.universe->base_systems->find(base);
    if (it == ctx.universe->base_systems->end() || it->second >= ctx.universe->system_count()) return std::nullopt;
    return it->second;
}

bool commodity_is_contraband(const GenerationContext& ctx, std::uint8_t code) {
    if (ctx.legality != nullptr && code < ctx.legality->size() && (*ctx.legality)[code]) {
        return (*ctx.legality)[code]->contraband;
    }
    return ctx.commodities != nullptr && code < ctx.commodities->size() &&
           (*ctx.commodities)[code].group == comodtyp::kContrabandGroup;
}

bool origin_has_contraband(const GenerationContext& ctx) {
    if (ctx.universe == nullptr || ctx.universe->destinations == nullptr || ctx.commodities == nullptr) return false;
    const comodtyp::Category code = comodtyp::commodity_category_code(ctx.origin_base, ctx.expansion);
    for (const auto& column : ctx.universe->destinations->from) {
        if (column.key != code) continue;
        for (const std::uint8_t c : column.values) {
            if (c < ctx.commodities->size() && commodity_is_contraband(ctx, c)) return true;
        }
    }
    return false;
}

std::optional<std::uint8_t> pick_cargo_commodity(const GenerationContext& ctx, sim::Rng& rng, bool contraband) {
    if (ctx.universe == nullptr || ctx.universe->destinations == nullptr || ctx.commodities == nullptr) {
        return std::nullopt;
    }
    const comodtyp::Category code = comodtyp::commodity_category_code(ctx.origin_base, ctx.expansion);
    const comodtyp::MissionDestinationTables::Column* column = nullptr;
    for (const auto& c : ctx.universe->destinations->from) {
        if (c.key == code) column = &c;
    }
    if (column == nullptr) return std::nullopt;
    std::vector<std::uint8_t> kept;
    for (const std::uint8_t c : column->values) {
        if (c < ctx.commodities->size() && commodity_is_contraband(ctx, c) == contraband) kept.push_back(c);
    }
    if (kept.empty()) return std::nullopt;
    return pick(kept, rng);
}

std::array<std::uint8_t, 4> quadrant_preference(std::uint8_t quadrant, sim::Rng& rng) {
    const bool b = (r15(rng) & 1) != 0;
    switch (quadrant) {
        case 0: return b ? std::array<std::uint8_t, 4>{0, 1, 2, 3} : std::array<std::uint8_t, 4>{0, 2, 1, 3};
        case 1: return b ? std::array<std::uint8_t, 4>{1, 3, 0, 2} : std::array<std::uint8_t, 4>{1, 0, 3, 2};
        case 2: return b ? std::array<std::uint8_t, 4>{2, 0, 3, 1} : std::array<std::uint8_t, 4>{2, 3, 0, 1};
        default: return b ? std::array<std::uint8_t, 4>{3, 2, 1, 0} : std::array<std::uint8_t, 4>{3, 1, 2, 0};
    }
}

std::uint32_t draw_below(sim::Rng& rng, std::uint32_t n) {
    if (n < 2) return 0;
    if (n > 32768) {
        const std::uint64_t r1 = static_cast<std::uint64_t>(r15(rng));
        const std::uint64_t r2 = static_cast<std::uint64_t>(r15(rng));
        return static_cast<std::uint32_t>((r1 * 32768 + r2) % n);
    }
    return static_cast<std::uint32_t>(r15(rng) % n);
}

std::optional<ResolvedDestination> resolve_destination(Category category, const GenerationContext& ctx,
                                                       std::uint8_t origin, sim::Rng& rng) {
    if (category == Category::cargo || category == Category::smuggle) return cargo_destination(category, ctx, rng);
    const std::int64_t r = r15(rng);
    ResolvedDestination d;
    d.system = origin;
    if (category == Category::sabotage) return d;
    const bool base_bound = category == Category::patrol || category == Category::defend;
    const std::size_t count = ctx.universe != nullptr ? ctx.universe->system_count() : 0;
    if (r % 100 > 74 || category == Category::spy) {
        const std::array<std::uint8_t, 4> order = quadrant_preference(3, rng);
        const std::size_t s = preference_start(rng);
        const std::vector<quadrant::Quadrant>* quadrants = ctx.universe != nullptr ? ctx.universe->quadrants : nullptr;
        const quadrant::Quadrant* q =
            quadrants != nullptr && order[s] < quadrants->size() ? &(*quadrants)[order[s]] : nullptr;
        std::vector<std::uint8_t> candidates;
        if (q != nullptr) {
            for (const quadrant::System& system : q->systems) {
                if (base_bound) {
                    candidates.insert(candidates.end(), system.bases.begin(), system.bases.end());
                } else {
                    candidates.push_back(system.number);
                }
            }
        }
        if (candidates.empty()) return std::nullopt;
        for (int tries = 0; tries < 256; ++tries) {
            const std::uint8_t v = pick(candidates, rng);
            if (base_bound) {
                if (v == 59) continue;
                const std::optional<std::uint8_t> system = sector_for_base(ctx, v);
                if (!system) return std::nullopt;
                d.base = v;
                d.has_base = true;
                d.system = *system;
                return d;
            }
            if (v == 59 || v == 60 || v == 61 || v == 62 || v == 69 || v == origin) continue;
            d.system = v;
            return d;
        }
        return std::nullopt;
    }
    if (!base_bound) return d;
    std::vector<std::uint8_t> bases;
    if (origin < count) {
        for (const sectors::SphrRecord& sphere : (*ctx.universe->systems)[origin].spheres) {
            if (sphere.nav_number != 255 && sphere.nav_kind == 1) bases.push_back(sphere.nav_object);
        }
    }
    if (!bases.empty()) {
        d.base = pick(bases, rng);
        d.has_base = true;
        return d;
    }
    if (category == Category::patrol) return d;
    return std::nullopt;
}

bool resolve_nav_point_once(Category category, const GenerationContext& ctx, ResolvedDestination& d, sim::Rng& rng) {
    const std::size_t count = ctx.universe != nullptr ? ctx.universe->system_count() : 0;
    if (category == Category::bounty || d.system >= count) return true;
    const std::vector<sectors::NavPoint> points = generator_nav_points(*ctx.universe, d.system);
    const std::int64_t m = points.empty() ? 0 : points.back().nav_number;
    switch (category) {
        case Category::defend:
        case Category::cargo:
        case Category::smuggle: {
            d.nav_count = 1;
            if (!d.has_base) return true;
            const auto it = std::find_if(points.begin(), points.end(), [&](const sectors::NavPoint& p) {
                return p.nav_kind == 1 && p.nav_object == d.base;
            });
            if (it == points.end()) return true;
            d.nav = static_cast<std::uint8_t>(it->nav_number);
            if (category != Category::defend) return true;
            if (savegame::base_type(d.base, ctx.expansion) == kPirateBaseType) return false;
            return claim(ctx, d.system, it->body_sphere);
        }
        case Category::attack:
        case Category::spy:
        case Category::sabotage: {
            d.nav_count = 1;
            if (m < 1) return true;
            const std::int64_t n = r15(rng) % m + 1;
            const sectors::NavPoint* p = nav_numbered(points, n);
            if (p == nullptr) return true;
            d.nav = static_cast<std::uint8_t>(n);
            return claim(ctx, d.system, p->body_sphere);
        }
        default: {
            if (category == Category::patrol) {
                d.nav_count = static_cast<std::uint8_t>(std::count_if(
                    points.begin(), points.end(), [](const sectors::NavPoint& p) { return p.nav_kind != 1; }));
            } else {
                d.nav_count = 1;
            }
            if (m < 1) return false;
            for (std::int64_t tries = 0; tries < 2 * m; ++tries) {
                const std::int64_t n = r15(rng) % m + 1;
                const sectors::NavPoint* p = nav_numbered(points, n);
                if (p == nullptr || p->nav_kind == 1) continue;
                if (!claim(ctx, d.system, p->body_sphere)) continue;
                d.nav = static_cast<std::uint8_t>(n);
                return true;
            }
            return false;
        }
    }
}

std::uint32_t draw_bounty_area(const GenerationContext& ctx, std::uint8_t system, std::array<std::uint8_t, 2>& area,
                               sim::Rng& rng) {
    area = {255, 255};
    const std::int64_t r0 = r15(rng);
    const std::size_t count = ctx.universe != nullptr ? ctx.universe->system_count() : 0;
    if (system >= count) return 1;
    std::vector<std::uint8_t> neighbours;
    for (const SystemLink& l : generator_link_table(*ctx.universe->systems, ctx.universe->skipped_links)) {
        if (neighbours.size() > 11) break;
        if (l.first == system && l.second < count) neighbours.push_back(l.second);
        else if (l.second == system && l.first < count) neighbours.push_back(l.first);
    }
    if (neighbours.empty()) return 1;
    area[0] = pick(neighbours, rng);
    if ((r0 & 1) == 0 || neighbours.size() < 2) return 2;
    for (int tries = 0; tries < 256; ++tries) {
        area[1] = pick(neighbours, rng);
        if (area[1] != area[0]) return 3;
    }
    area[1] = 255;
    return 2;
}

std::string bounty_fled_phrase(const std::vector<const sectors::System*>& area) {
    if (area.size() < 2) return "adjacent";
    if (area.size() == 2) return sectors::display_name(*area[1]) + " system";
    return sectors::display_name(*area[1]) + " or " + sectors::display_name(*area[2]) + " systems";
}

std::uint8_t pick_enemy_faction(Category category, BoardKind board, const sectors::System* system, sim::Rng& rng) {
    std::uint8_t first = kFactionPirate;
    std::uint8_t second = 255;
    if (system != nullptr) {
        first = system->race[0];
        second = system->race[1];
        if (second != 255 && r15(rng) % 100 > 65) std::swap(first, second);
    }
    if (category == Category::bounty && board == BoardKind::merchants && r15(rng) % 100 > 15) return kFactionPirate;
    if (category == Category::sabotage) return kFactionMilitia;

    // Faction codes: 0 Merchant, 1 Hunter, 2 Coalition, 3 Vorrakin, 4 Militia, 5 Pirate, 8 Purist.
    std::vector<std::uint8_t> allowed{5, 3, 8};
    std::vector<std::uint8_t> fallback{3, 5, 8};
    const bool cargo = category == Category::cargo || category == Category::smuggle;
    if (category == Category::attack && board == BoardKind::bar) {
        allowed = {5, 3, 8, 2, 1, 4};
        fallback = {3, 5, 8, 1, 2, 4};
    } else if (category == Category::attack) {
        allowed = {5, 3, 8, 1};
        fallback = {3, 5, 8, 1};
    } else if (category == Category::spy) {
        allowed = {2, 4};
        fallback = {4, 2};
    } else if (cargo) {
        fallback = {5, 5, 5, 3, 8};
    }
    const auto is_allowed = [&](std::uint8_t f) { return std::find(allowed.begin(), allowed.end(), f) != allowed.end(); };
    std::optional<std::uint8_t> candidate;
    if (is_allowed(first)) candidate = first;
    else if (second != 255 && is_allowed(second)) candidate = second;
    std::uint8_t enemy = 0;
    if (candidate && r15(rng) % 100 <= 74) {
        enemy = *candidate;
    } else {
        enemy = pick(fallback, rng);
    }
    if (cargo && r15(rng) % 100 >= 50) enemy = kFactionPirate;
    return enemy;
}

}  // namespace voidhaul::misntext
