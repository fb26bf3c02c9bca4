#include "game/missions/boards.h"

#include "game/missions/mod_offers.h"
#include "game/universe/jump_registry.h"

#include <algorithm>
#include <deque>

namespace voidhaul::game {

namespace {

constexpr int kReweightAttempts = 64;

std::optional<std::int32_t> pilot_difficulty(misntext::BoardKind kind, const misntext::GenerationContext& ctx) {
    if (!ctx.pilot) return std::nullopt;
    return static_cast<std::int32_t>(misntext::expected_encounter_difficulty(kind, *ctx.pilot));
}

bool variant_counts(const misntext::EncounterVariant& v, std::optional<std::int32_t> d) {
    return v.weight > 0 && (!d || (v.difficulty.first <= *d && *d <= v.difficulty.second));
}

std::int32_t weight_of(const BoardOffers& offers, std::size_t i) {
    return i < offers.weights.size() ? offers.weights[i] : offers.types[i]->weight;
}

std::optional<misntext::GeneratedOffer> generate_slot(misntext::BoardKind kind, const BoardOffers* offers,
                                                      const mission_mods::MissionType* type,
                                                      const mission_mods::BoardRules* rules,
                                                      const misntext::GenerationContext& ctx, sim::Rng& rng) {
    if (type != nullptr) return generate_mod_offer(*type, *offers, ctx, rng);
    if (rules == nullptr) return misntext::generate_board_offer(kind, ctx, rng);
    return roll_stock_offer(kind, rules, ctx, rng);
}

}  // namespace

BoardOffers make_board_offers(const mission_mods::MissionMods& mods, misntext::BoardKind kind, const BoardSite& site,
                              const BoardOfferEnv& env, std::int32_t missions_to_date) {
    BoardOffers out;
    out.kind = kind;
    out.stock_enabled = site.stock_offers;
    out.site = site;
    out.env = env;
    const mission_mods::Board board = mission_mods::board_for(kind);
    out.rules = mods.board_rules(board);
    out.stock_weight = mission_mods::effective_stock_weight(out.rules, board);
    if (out.stock_weight < 1) out.stock_enabled = false;
    for (const mission_mods::MissionType& type : mods.types) {
        if (!type.offered_on(board)) continue;
        if (!shipstuff_mods::base_filter_allows(type.offered_bases, site.dealer_base)) continue;
        if (type.required_missions > missions_to_date) continue;
        const std::int32_t weight = out.rules != nullptr ? out.rules->type_weight(type) : type.weight;
        if (weight <= 0) continue;
        out.types.push_back(&type);
        out.weights.push_back(weight);
    }
    if (env.registry != nullptr && !out.types.empty()) {
        out.jump_hops = flight_jump_hops(*env.registry, site.system, env.route_locks);
    }
    return out;
}

std::unordered_map<std::uint32_t, std::int32_t> flight_jump_hops(const JumpRegistry& registry, std::uint32_t origin,
                                                                 const sectors::RouteLocks& locks) {
    std::unordered_map<std::uint32_t, std::int32_t> hops;
    if (registry.real_system(origin) == nullptr) return hops;
    hops[origin] = 0;
    std::deque<std::uint32_t> queue{origin};
    while (!queue.empty()) {
        const std::uint32_t at = queue.front();
        queue.pop_front();
        const std::int32_t next = hops[at] + 1;
        for (const RegistryJumpPoint& jump : registry.jump_points(at, locks)) {
            if (registry.real_system(jump.to) == nullptr || hops.count(jump.to) != 0) continue;
            hops[jump.to] = next;
            queue.push_back(jump.to);
        }
    }
    return hops;
}

bool mod_type_fits_pilot(const mission_mods::MissionType& type, misntext::BoardKind kind,
                         const misntext::GenerationContext& ctx) {
    if (type.variants.empty() || !ctx.pilot) return true;
    const std::optional<std::int32_t> d = pilot_difficulty(kind, ctx);
    return std::any_of(type.variants.begin(), type.variants.end(),
                       [&](const misntext::EncounterVariant& v) { return variant_counts(v, d); });
}

std::optional<BoardOffers> without_unfit_types(const BoardOffers& offers, const misntext::GenerationContext& ctx) {
    const bool all_fit = std::all_of(offers.types.begin(), offers.types.end(), [&](const mission_mods::MissionType* t) {
        return mod_type_fits_pilot(*t, offers.kind, ctx);
    });
    if (all_fit) return std::nullopt;
    BoardOffers out = offers;
    out.types.clear();
    out.weights.clear();
    for (std::size_t i = 0; i < offers.types.size(); ++i) {
        if (!mod_type_fits_pilot(*offers.types[i], offers.kind, ctx)) continue;
        out.types.push_back(offers.types[i]);
        out.weights.push_back(weight_of(offers, i));
    }
    return out;
}

BoardSlots roll_board_offers(std::int32_t count, misntext::BoardKind kind, const BoardOffers* offers, bool at_mod_base,
                             const misntext::GenerationContext& ctx, sim::Rng& rng, const BoardOfferFilter& filter) {
    BoardSlots slots(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (offers == nullptr && at_mod_base) return slots;
    std::optional<BoardOffers> fitted = offers != nullptr ? without_unfit_types(*offers, ctx) : std::nullopt;
    const BoardOffers* in_use = fitted ? &*fitted : offers;
    const bool stock_enabled = in_use == nullptr || in_use->stock_enabled;
    const std::int32_t stock_weight = in_use != nullptr ? in_use->stock_weight : 100;
    const mission_mods::BoardRules* rules = in_use != nullptr ? in_use->rules : nullptr;
    const bool with_types = in_use != nullptr && !in_use->types.empty();
    if (!with_types && !stock_enabled) return slots;
    std::int64_t total = stock_enabled ? stock_weight : 0;
    if (with_types) {
        for (std::size_t i = 0; i < in_use->types.size(); ++i) total += weight_of(*in_use, i);
    }
    for (auto& slot : slots) {
        const mission_mods::MissionType* type = nullptr;
        if (with_types) {
            std::int64_t roll = std::int64_t{sim::rand15(rng)} * total / 32768;
            if (stock_enabled) roll -= stock_weight;
            if (roll >= 0) {
                for (std::size_t i = 0; i < in_use->types.size() && type == nullptr; ++i) {
                    const std::int32_t w = weight_of(*in_use, i);
                    if (w > roll) type = in_use->types[i];
                    else roll -= w;
                }
            }
        }
        if (!filter.local_only) {
            slot = generate_slot(kind, in_use, type, rules, ctx, rng);
        } else {
            for (std::int32_t attempt = 0; attempt < filter.attempts; ++attempt) {
                const misntext::NavPointClaims saved = ctx.claims != nullptr ? *ctx.claims : misntext::NavPointClaims{};
                std::optional<misntext::GeneratedOffer> offer = generate_slot(kind, in_use, type, rules, ctx, rng);
                if (offer && !misntext::offer_requires_jump(*offer, filter.system)) {
                    slot = std::move(offer);
                    break;
                }
                if (ctx.claims != nullptr) *ctx.claims = saved;
            }
        }
        if (slot && type == nullptr) apply_stock_encounter(*slot, rules, ctx, rng);
    }
    return slots;
}

std::optional<misntext::GeneratedOffer> roll_stock_offer(misntext::BoardKind kind, const mission_mods::BoardRules* rules,
                                                         const misntext::GenerationContext& ctx, sim::Rng& rng) {
    const mission_mods::Board board = mission_mods::board_for(kind);
    if (!mission_mods::stock_kinds_reweighted(rules, board)) return misntext::generate_board_offer(kind, ctx, rng);
    std::int64_t top = 0;
    bool first = true;
    for (const mission_mods::Kind k : mission_mods::board_stock_kinds(board)) {
        top = first ? rules->kind_weight(k) : std::max<std::int64_t>(top, rules->kind_weight(k));
        first = false;
    }
    for (int attempt = 0; attempt < kReweightAttempts; ++attempt) {
        const misntext::NavPointClaims saved = ctx.claims != nullptr ? *ctx.claims : misntext::NavPointClaims{};
        misntext::GeneratedOffer offer = misntext::generate_board_offer(kind, ctx, rng);
        const std::optional<mission_mods::Kind> k = mission_mods::kind_for_category(offer.category);
        bool accepted = false;
        if (!k) {
            accepted = top <= 0;
        } else {
            const std::int64_t w = rules->kind_weight(*k);
            if (w >= top) accepted = true;
            else if (w <= 0) accepted = false;
            else accepted = std::int64_t{sim::rand15(rng)} * top / 32768 < w;
        }
        if (accepted) return offer;
        if (ctx.claims != nullptr) *ctx.claims = saved;
    }
    return std::nullopt;
}

void apply_stock_encounter(misntext::GeneratedOffer& offer, const mission_mods::BoardRules* rules,
                           const misntext::GenerationContext& ctx, sim::Rng& rng) {
    if (rules == nullptr || !offer.mod_type.empty() || offer.variant) return;
    const std::optional<mission_mods::Kind> kind = mission_mods::kind_for_category(offer.category);
    if (!kind) return;
    const std::optional<mission_mods::StockEncounterRule>& rule = rules->stock_encounters[static_cast<std::size_t>(*kind)];
    if (!rule) return;
    const std::optional<std::int32_t> d = pilot_difficulty(offer.board, ctx);
    const std::int64_t stock = std::max(rule->stock_weight, 0);
    struct Candidate {
        const mission_mods::StockEncounterRule::Encounter* encounter;
        std::int64_t weight;
    };
    std::vector<Candidate> candidates;
    for (const auto& e : rule->encounters) {
        std::int64_t sum = 0;
        for (const misntext::EncounterVariant& v : e.variants) {
            if (variant_counts(v, d)) sum += v.weight;
        }
        if (sum <= 0) continue;
        candidates.push_back({&e, e.weight ? std::int64_t{*e.weight} : sum});
    }
    if (candidates.empty()) return;
    const Candidate* chosen = nullptr;
    if (candidates.size() == 1 && stock <= 0) {
        chosen = &candidates.front();
    } else {
        std::int64_t total = stock;
        for (const Candidate& c : candidates) total += c.weight;
        std::int64_t roll = std::int64_t{sim::rand15(rng)} * total / 32768 - stock;
        if (roll < 0) return;
        for (const Candidate& c : candidates) {
            if (c.weight > roll) {
                chosen = &c;
                break;
            }
            roll -= c.weight;
        }
        if (chosen == nullptr) chosen = &candidates.back();
    }
    const std::optional<std::size_t> pick = misntext::pick_encounter_variant(chosen->encounter->variants, d, rng);
    if (pick) offer.variant = chosen->encounter->variants[*pick];
}

StockBaseFilter stock_destination_filter(const BoardOfferEnv& env, StockBaseFilter filter) {
    if (!env.stock_base_destroyed || env.destroyed_bases == nullptr) return filter;
    const bool any_stock = std::any_of(env.destroyed_bases->begin(), env.destroyed_bases->end(),
                                       [](const DestroyedBase& b) { return stock_base_code_of_key(b.base).has_value(); });
    if (!any_stock) return filter;
    return [destroyed = env.stock_base_destroyed, filter = std::move(filter)](std::uint8_t code) {
        if (destroyed(code)) return false;
        return !filter || filter(code);
    };
}

ModBaseFilter mod_destination_filter(const BoardOfferEnv& env, ModBaseFilter filter) {
    if (env.destroyed_bases == nullptr || env.destroyed_bases->empty() || env.registry == nullptr) return filter;
    return [registry = env.registry, destroyed = env.destroyed_bases, filter = std::move(filter)](const std::string& key) {
        if (mod_base_destroyed_now(*registry, *destroyed, key)) return false;
        return !filter || filter(key);
    };
}

}  // namespace voidhaul::game
