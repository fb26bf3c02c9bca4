#include "game/missions/mod_offers.h"

#include "game/session/player_session.h"
#include "game/universe/jump_registry.h"

#include <algorithm>

namespace voidhaul::game {

namespace {

std::optional<std::int32_t> jump_count(const BoardOffers& offers, const misntext::GenerationContext& ctx,
                                       std::uint32_t code) {
    const std::uint32_t site = offers.site.system;
    if (code < offers.env.table_systems && site < offers.env.table_systems && ctx.universe != nullptr) {
        const sectors::JumpDistances* table = ctx.universe->stock_jump_distances != nullptr
                                                  ? ctx.universe->stock_jump_distances
                                                  : ctx.universe->jump_distances;
        if (table != nullptr && site < table->count && code < table->count) {
            const std::uint8_t hops = table->at(site, code);
            if (hops != sectors::JumpDistances::kUnreachable) return hops;
        }
    }
    const auto it = offers.jump_hops.find(code);
    if (it != offers.jump_hops.end()) return it->second;
    return std::nullopt;
}

}  // namespace

std::optional<misntext::GeneratedOffer> generate_mod_offer(const mission_mods::MissionType& type,
                                                           const BoardOffers& offers,
                                                           const misntext::GenerationContext& ctx, sim::Rng& rng) {
    misntext::OfferConstraints k;
    k.category = mission_mods::category_for_kind(type.kind);
    k.board = offers.kind;
    k.mod_type = type.id();
    const std::string& language = offers.env.language;
    k.label = mission_mods::text_for(type.label, language);
    for (const mission_mods::LocalText& text : type.board_text) k.board_texts.push_back(mission_mods::text_for(text, language));
    k.summary = mission_mods::text_for(type.summary, language);
    k.base_name = offers.site.base_name;
    k.clients = type.clients;
    k.max_jumps = static_cast<std::uint8_t>(std::clamp(type.max_jumps, 0, 255));

    std::vector<mission_mods::DestinationSystem> listed = type.destinations;
    if (listed.empty() && !offers.site.mod_base_key.empty()) listed.push_back({true, 0});
    for (const mission_mods::DestinationSystem& entry : listed) {
        const std::uint32_t code = entry.origin ? offers.site.system : entry.system;
        if (code >= offers.env.table_systems && !(offers.env.is_anchor && code < 256 && offers.env.is_anchor(static_cast<std::uint8_t>(code)))) {
            continue;
        }
        const std::optional<std::int32_t> jumps = jump_count(offers, ctx, code);
        if (!jumps || *jumps > type.max_jumps || code > 255) continue;
        k.destinations.emplace_back(static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(std::min(*jumps, 254)));
    }
    if (!listed.empty() && k.destinations.empty()) return std::nullopt;

    StockBaseFilter base_ok;
    ModBaseFilter mod_base_ok;
    if (type.has_destination_bases) {
        const shipstuff_mods::BaseFilter filter = type.destination_bases;
        if (const auto* bases = offers.env.stock_bases) {
            base_ok = [filter, bases](std::uint8_t code) {
                const auto it = std::find_if(bases->begin(), bases->end(),
                                             [&](const shipstuff_mods::DealerBase& b) { return b.code == code; });
                return it != bases->end() && shipstuff_mods::base_filter_allows(filter, *it);
            };
        }
        if (const auto* bases = offers.env.mod_bases) {
            mod_base_ok = [filter, bases](const std::string& key) {
                const auto it = std::find_if(bases->begin(), bases->end(),
                                             [&](const shipstuff_mods::DealerBase& b) { return b.mod_key == key; });
                return it != bases->end() && shipstuff_mods::base_filter_allows(filter, *it);
            };
        }
    }
    k.mod_base_ok = mod_destination_filter(offers.env, std::move(mod_base_ok));
    k.base_ok = stock_destination_filter(offers.env, std::move(base_ok));

    if (const JumpRegistry* registry = offers.env.registry) {
        const BoardOfferEnv* env = &offers.env;
        k.neighbours = [registry, env](std::uint8_t code) -> std::optional<std::vector<std::uint8_t>> {
            if (code < env->table_systems) return std::nullopt;
            std::vector<std::uint8_t> out;
            for (const RegistryJumpPoint& jump : registry->jump_points(code, env->route_locks)) {
                if (jump.to >= 256 || registry->real_system(jump.to) == nullptr) continue;
                const auto to = static_cast<std::uint8_t>(jump.to);
                if (to < env->table_systems || (env->is_anchor && env->is_anchor(to))) out.push_back(to);
            }
            return out;
        };
    }

    k.navs = type.navs;
    k.enemies = type.enemies;
    k.hostiles = type.hostiles;
    k.commodity = type.cargo_commodity;
    k.cargo_quantity = type.cargo_quantity;
    k.pay_mode = type.pay.mode;
    k.pay_mul = type.pay.multiplier;
    k.pay_add = type.pay.addition;
    k.pay_fixed = type.pay.fixed;
    k.pay_min = type.pay.minimum;
    k.pay_max = type.pay.maximum;
    k.pay_per_jump = type.pay.per_jump;
    k.variants = type.variants;
    k.objectives = type.objectives;
    k.failure_rules = type.failure_rules;
    k.bonus_rules = type.bonus_rules;
    for (std::size_t i = 0; i < k.bonus_rules.size() && i < type.bonus_labels.size(); ++i) {
        if (!type.bonus_labels[i].empty()) k.bonus_rules[i].label = mission_mods::text_for(type.bonus_labels[i], language);
    }
    return misntext::generate_constrained_offer(k, ctx, rng);
}

void record_mod_side_mission(SideMission& side, const misntext::GeneratedOffer& offer, const BoardOffers* offers,
                             const misntext::GeneratedMissionExtras& extras) {
    side.mod_key = offer.mod_type;
    if (!offer.mod_type.empty() || offer.variant) side.extras = extras;
    if (offer.mod_type.empty()) return;
    side.mod_base = offer.mod_base_key;
    side.flight_systems.clear();
    if (offers == nullptr || offers->env.registry == nullptr) return;
    for (const std::uint8_t code : {offer.system, offer.extra_systems[0], offer.extra_systems[1]}) {
        if (code == 255 || code < offers->env.table_systems) continue;
        const bool known = std::any_of(side.flight_systems.begin(), side.flight_systems.end(),
                                       [&](const auto& entry) { return entry.first == code; });
        if (!known) side.flight_systems.emplace_back(code, offers->env.registry->key_for_handle(code));
    }
}

}  // namespace voidhaul::game
