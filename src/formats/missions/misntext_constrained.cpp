#include "formats/missions/misntext_constrained.h"

#include "formats/missions/misntext_universe.h"
#include "formats/saves/savegame_bases.h"
#include "formats/texts/archive_text.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::misntext {

namespace {

constexpr int kDestinationAttempts = 256;
constexpr int kSecondNeighbourDraws = 64;

bool needs_base(Category c) { return c == Category::defend || c == Category::cargo || c == Category::smuggle; }
bool uses_nav_list(Category c) {
    return c == Category::patrol || c == Category::scout || c == Category::attack || c == Category::spy ||
           c == Category::sabotage;
}
bool base_navs_in_list(Category c) { return c == Category::attack || c == Category::spy || c == Category::sabotage; }

template <typename T>
const T& draw_from(const std::vector<T>& list, sim::Rng& rng) {
    return list[draw_below(rng, static_cast<std::uint32_t>(list.size()))];
}

std::uint32_t round_pay(double pay) {
    if (!(pay > 0)) return 0;
    return static_cast<std::uint32_t>(std::min(std::floor(pay + 0.5), double{kMaxOfferPay}));
}

struct Editor {
    GeneratedOffer& offer;
    std::string board_text;
    std::string summary;
    void set(const std::string& token, const std::string& value) {
        replace_token(board_text, token, value);
        replace_token(summary, token, value);
        offer.tokens.emplace_back(token, value);
    }
};

struct Attempt {
    ResolvedDestination d;
    std::uint8_t jumps = 255;
    const NavAnchor* anchor = nullptr;
    std::vector<std::uint8_t> patrol_navs;
};

bool contraband_of(const GenerationContext& ctx, std::uint8_t code) { return commodity_is_contraband(ctx, code); }

bool is_pirate(const GenerationContext& ctx, std::uint8_t base) {
    return savegame::base_type(base, ctx.expansion) == kPirateBaseType;
}

// One destination attempt; false fails it.
bool attempt_destination(const OfferConstraints& k, const GenerationContext& ctx, std::uint8_t origin, sim::Rng& rng,
                         Attempt& a) {
    const Category c = k.category;
    const MissionUniverse& u = *ctx.universe;
    const std::size_t count = u.system_count();
    bool listed_anchor_system = false;
    if (k.destinations.empty()) {
        std::optional<ResolvedDestination> d = resolve_destination(c, ctx, origin, rng);
        if (!d) return false;
        a.d = *d;
        const sectors::JumpDistances* table = u.stock_jump_distances != nullptr ? u.stock_jump_distances : u.jump_distances;
        a.jumps = table != nullptr ? table->at(origin, d->system) : 255;
        if (a.jumps > k.max_jumps) return false;
        if (needs_base(c) && (!d->has_base || (k.base_ok && !k.base_ok(d->base)))) return false;
    } else {
        const auto& [system, jumps] = draw_from(k.destinations, rng);
        if (system >= count) return false;
        a.d = ResolvedDestination{};
        a.d.system = system;
        a.jumps = jumps;
        if (sectors::nav_points((*u.systems)[system]).empty()) {
            listed_anchor_system = true;
            if (needs_base(c) || c == Category::patrol) {
                std::vector<const NavAnchor*> anchors;
                if (u.nav_anchors != nullptr) {
                    for (const NavAnchor& an : *u.nav_anchors) {
                        if (an.system != system || !an.hosts_base) continue;
                        if (needs_base(c) && k.mod_base_ok && !k.mod_base_ok(an.key)) continue;
                        if (c == Category::defend && an.base_type == kPirateBaseType) continue;
                        anchors.push_back(&an);
                    }
                }
                if (anchors.empty() && needs_base(c)) return false;
                if (!anchors.empty()) {
                    const NavAnchor* an = draw_from(anchors, rng);
                    a.d.base = an->base;
                    a.d.has_base = true;
                    if (needs_base(c)) a.anchor = an;
                }
            }
        } else if (needs_base(c) || c == Category::patrol) {
            std::vector<std::uint8_t> bases;
            for (const sectors::NavPoint& p : generator_nav_points(u, system)) {
                if (p.nav_kind != 1) continue;
                if (needs_base(c) && k.base_ok && !k.base_ok(p.nav_object)) continue;
                if (c == Category::defend && is_pirate(ctx, p.nav_object)) continue;
                bases.push_back(p.nav_object);
            }
            if (bases.empty() && needs_base(c)) return false;
            if (!bases.empty()) {
                a.d.base = draw_from(bases, rng);
                a.d.has_base = true;
            }
        }
    }
    const std::uint8_t system = a.d.system;

    if (c == Category::cargo || c == Category::smuggle) {
        const bool contraband = c == Category::smuggle;
        if (k.commodity) {
            a.d.commodity = *k.commodity;
            a.d.has_commodity = true;
        } else if (!k.destinations.empty()) {
            std::optional<std::uint8_t> code = pick_cargo_commodity(ctx, rng, contraband);
            if (!code && ctx.commodities != nullptr) {
                std::vector<std::uint8_t> all;
                for (std::size_t i = 0; i < ctx.commodities->size() && i < 256; ++i) {
                    const auto id = static_cast<std::uint8_t>(i);
                    if (!(*ctx.commodities)[i].name.empty() && contraband_of(ctx, id) == contraband) all.push_back(id);
                }
                if (!all.empty()) code = draw_from(all, rng);
            }
            if (!code) return false;
            a.d.commodity = *code;
            a.d.has_commodity = true;
        }
    }

    const std::vector<sectors::NavPoint> points = generator_nav_points(*ctx.universe, system);
    const auto has_nav = [&](std::uint8_t n) {
        return std::any_of(points.begin(), points.end(), [&](const sectors::NavPoint& p) { return p.nav_number == n; });
    };
    for (const EncounterObjective& o : k.objectives) {
        if (o.kind == kEncounterObjectiveReach && !has_nav(o.nav)) return false;
    }
    const bool has_jump = std::any_of(points.begin(), points.end(), [](const sectors::NavPoint& p) { return p.nav_kind == 2; });
    const bool has_base = std::any_of(points.begin(), points.end(), [](const sectors::NavPoint& p) { return p.nav_kind == 1; });
    for (const EncounterVariant& v : k.variants) {
        const std::vector<std::uint8_t> named = v.named_navs();
        if (!std::all_of(named.begin(), named.end(), has_nav)) return false;
        if (v.needs_jump() && !has_jump) return false;
        if (v.needs_base() && !has_base) return false;
    }

    if (a.anchor != nullptr) {
        a.d.nav_count = 1;
        a.d.nav = a.anchor->nav;
        if (c == Category::defend && ctx.claims != nullptr &&
            !ctx.claims->insert(static_cast<std::uint16_t>(system * 256 + a.anchor->claim)).second) {
            return false;
        }
        return true;
    }
    if (uses_nav_list(c) && !k.navs.empty()) {
        std::vector<const sectors::NavPoint*> candidates;
        for (const std::uint8_t n : k.navs) {
            for (const sectors::NavPoint& p : points) {
                if (p.nav_number != n || (p.nav_kind == 1 && !base_navs_in_list(c))) continue;
                candidates.push_back(&p);
                break;
            }
        }
        if (candidates.empty()) return false;
        const std::size_t start = draw_below(rng, static_cast<std::uint32_t>(candidates.size()));
        const sectors::NavPoint* claimed = nullptr;
        for (std::size_t i = 0; i < candidates.size() && claimed == nullptr; ++i) {
            const sectors::NavPoint* p = candidates[(start + i) % candidates.size()];
            const auto key = static_cast<std::uint16_t>(system * 256 + p->body_sphere);
            if (ctx.claims == nullptr || ctx.claims->insert(key).second) claimed = p;
        }
        if (claimed == nullptr) return false;
        a.d.nav = static_cast<std::uint8_t>(claimed->nav_number);
        if (c == Category::patrol) {
            for (const sectors::NavPoint* p : candidates) a.patrol_navs.push_back(static_cast<std::uint8_t>(p->nav_number));
            a.d.nav_count = static_cast<std::uint8_t>(a.patrol_navs.size());
        } else {
            a.d.nav_count = 1;
        }
        return true;
    }
    bool placed = false;
    for (int call = 0; call < 8 && !placed; ++call) placed = resolve_nav_point_once(c, ctx, a.d, rng);
    if (!placed) return false;
    if (c == Category::defend && a.d.nav == 0) return false;
    if (c == Category::patrol && listed_anchor_system) {
        for (const sectors::NavPoint& p : points) {
            if (p.nav_kind != 1) a.patrol_navs.push_back(static_cast<std::uint8_t>(p.nav_number));
        }
        if (a.patrol_navs.empty()) return false;
    }
    return true;
}

}  // namespace

std::optional<GeneratedOffer> generate_constrained_offer(const OfferConstraints& k, const GenerationContext& ctx,
                                                         sim::Rng& rng) {
    if (ctx.universe == nullptr) return std::nullopt;
    std::optional<std::int32_t> difficulty;
    if (ctx.pilot) difficulty = static_cast<std::int32_t>(expected_encounter_difficulty(k.board, *ctx.pilot));
    if (!k.variants.empty() && std::none_of(k.variants.begin(), k.variants.end(), [&](const EncounterVariant& v) {
            return v.weight > 0 && (!difficulty || (v.difficulty.first <= *difficulty && *difficulty <= v.difficulty.second));
        })) {
        return std::nullopt;
    }
    GeneratedOffer offer;
    Editor e{offer, k.board_texts.empty() ? k.summary : draw_from(k.board_texts, rng), k.summary};
    offer.category = k.category;
    offer.board = k.board;
    offer.mod_type = k.mod_type;
    offer.label = k.label;

    if (!k.clients.empty()) {
        e.set("$CL", draw_from(k.clients, rng));
    } else if (ctx.catalog != nullptr && !ctx.catalog->clients.empty()) {
        const std::int64_t n = static_cast<std::int64_t>(ctx.catalog->clients.size());
        std::int64_t index = 0;
        if (k.board != BoardKind::merchants) {
            const std::int64_t r1 = sim::rand15(rng);
            const std::int64_t r2 = sim::rand15(rng);
            index = (n * r1 / 32768) * r2 / 32768;
        }
        e.set("$CL", ctx.catalog->clients[static_cast<std::size_t>(index)]);
    }
    const std::uint8_t origin = sector_for_base(ctx, ctx.origin_base).value_or(0);

    Attempt a;
    bool found = false;
    for (int attempt = 0; attempt < kDestinationAttempts && !found; ++attempt) {
        a = Attempt{};
        found = attempt_destination(k, ctx, origin, rng, a);
    }
    if (!found) return std::nullopt;

    const MissionUniverse& u = *ctx.universe;
    const sectors::System& record = (*u.systems)[a.d.system];
    offer.system = a.d.system;
    offer.base = a.d.base;
    offer.has_base = a.d.has_base;
    offer.nav_count = a.d.nav_count;
    offer.nav = a.d.nav;
    offer.jumps = a.jumps == 255 ? 0 : a.jumps;
    offer.patrol_navs = a.patrol_navs;
    std::string base_name;
    if (a.anchor != nullptr) {
        base_name = a.anchor->name;
        offer.mod_base_key = a.anchor->key;
    } else if (a.d.has_base) {
        base_name = archive_text::base_name(a.d.base, ctx.expansion);
    }

    if (!k.enemies.empty()) {
        offer.enemy = draw_from(k.enemies, rng);
        offer.enemy_from_type = true;
    } else {
        offer.enemy = pick_enemy_faction(k.category, k.board, &record, rng);
    }
    if (const std::optional<std::size_t> name = enemy_name_index(offer.enemy);
        name && ctx.catalog != nullptr && *name < ctx.catalog->enemies.size()) {
        e.set("$EN", ctx.catalog->enemies[*name]);
    }

    const std::string system_name = sectors::display_name(record);
    if (k.category == Category::bounty) {
        std::vector<std::uint8_t> neighbours;
        std::optional<std::vector<std::uint8_t>> given = k.neighbours ? k.neighbours(a.d.system) : std::nullopt;
        if (!given) {
            given.emplace();
            for (const SystemLink& l : generator_link_table(*u.systems, u.skipped_links)) {
                if (l.first == a.d.system) given->push_back(l.second);
                else if (l.second == a.d.system) given->push_back(l.first);
            }
        }
        for (const std::uint8_t s : *given) {
            if (s < u.system_count()) neighbours.push_back(s);
        }
        std::vector<std::uint8_t> area{a.d.system};
        const std::int64_t r = sim::rand15(rng);
        if (!neighbours.empty()) {
            const std::uint8_t first = draw_from(neighbours, rng);
            area.push_back(first);
            if ((r & 1) != 0 && neighbours.size() >= 2) {
                for (int i = 0; i < kSecondNeighbourDraws; ++i) {
                    const std::uint8_t second = draw_from(neighbours, rng);
                    if (second == first) continue;
                    area.push_back(second);
                    break;
                }
            }
        }
        offer.bounty_systems = static_cast<std::uint8_t>(area.size());
        std::vector<const sectors::System*> records;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < area.size(); ++i) {
            if (i > 0) offer.extra_systems[i - 1] = area[i];
            records.push_back(&(*u.systems)[area[i]]);
            names.push_back(sectors::display_name(*records.back()));
        }
        e.set("$D1", system_name);
        e.set("$D2", bounty_fled_phrase(records));
        e.set("$DS", join_names(names, " and "));
        e.set("$DO", join_names(names, " or "));
    } else {
        e.set("$DB", base_name.empty() ? "an unknown base" : base_name);
        e.set("$DS", system_name);
        e.set("$DO", system_name);
    }
    e.set("$NN", std::to_string(offer.nav_count));
    e.set("$DN", std::to_string(offer.nav));
    e.set("$BN", k.base_name);

    if (a.d.has_commodity) {
        offer.commodity = a.d.commodity;
        offer.has_commodity = true;
        if (ctx.commodities != nullptr && offer.commodity < ctx.commodities->size()) {
            if (k.cargo_quantity) {
                const std::uint8_t lo = std::min(k.cargo_quantity->first, k.cargo_quantity->second);
                const std::uint8_t hi = std::max(k.cargo_quantity->first, k.cargo_quantity->second);
                offer.cargo_amount = static_cast<std::uint8_t>(lo + draw_below(rng, std::uint32_t{hi} - lo + 1));
            } else {
                offer.cargo_amount = static_cast<std::uint8_t>(5 + sim::rand15(rng) % 16);
            }
            e.set("$CG", (*ctx.commodities)[offer.commodity].name);
        }
    }
    offer.hostiles = k.hostiles;

    if (!k.variants.empty()) {
        const std::optional<std::size_t> pick = pick_encounter_variant(k.variants, difficulty, rng);
        if (!pick) return std::nullopt;
        offer.variant = k.variants[*pick];
    }
    offer.objectives = k.objectives;
    offer.failure_rules = k.failure_rules;

    double pay = 0;
    switch (k.pay_mode) {
        case 1: pay = k.pay_fixed; break;
        case 2: {
            const std::uint32_t lo = std::min(k.pay_min, k.pay_max);
            const std::uint32_t hi = std::max(k.pay_min, k.pay_max);
            const std::uint64_t span = std::uint64_t{hi} - lo + 1;
            const std::uint32_t draw = span > 0xFFFFFFFFu ? draw_below(rng, 0xFFFFFFFFu) : draw_below(rng, static_cast<std::uint32_t>(span));
            pay = static_cast<double>(lo) + draw + static_cast<double>(k.pay_per_jump) * offer.jumps;
            break;
        }
        case 0: {
            const std::uint8_t pricing = offer.has_base ? offer.base : ctx.origin_base;
            pay = compute_pay(offer, k.board, ctx, pricing, rng) * k.pay_mul + k.pay_add;
            break;
        }
        default: break;
    }
    offer.pay = round_pay(pay);
    if (offer.variant && (offer.variant->pay_mul != 1.0 || offer.variant->pay_add != 0.0)) {
        offer.pay = round_pay(offer.pay * offer.variant->pay_mul + offer.variant->pay_add);
    }
    e.set("$PY", std::to_string(offer.pay));

    if (offer.variant) {
        std::int64_t budget = offer.pay > kMaxOfferPay - 1 ? 0 : std::int64_t{kMaxOfferPay} - offer.pay;
        std::int64_t total = 0;
        for (BonusRule rule : k.bonus_rules) {
            std::int64_t amount = rule.credits;
            if (rule.is_mul) {
                const double worth = std::round(offer.pay * rule.mul);
                amount = worth > 0 ? static_cast<std::int64_t>(std::min(worth, 1e12)) : 0;
            }
            const std::int64_t taken = std::min(budget, std::min<std::int64_t>(std::max<std::int64_t>(amount, 0), kMaxBonus));
            budget -= taken;
            total += taken;
            rule.amount = static_cast<std::int32_t>(taken);
            offer.bonus_rules.push_back(std::move(rule));
        }
        e.set("$BP", std::to_string(total));
    }
    offer.board_text = std::move(e.board_text);
    offer.summary = std::move(e.summary);
    return offer;
}

}  // namespace voidhaul::misntext
