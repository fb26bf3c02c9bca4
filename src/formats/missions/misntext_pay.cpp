#include "formats/missions/misntext_offer.h"

#include <algorithm>

namespace voidhaul::misntext {

// Pay works in 1/256 credit, signed 64-bit, so neither the cargo value nor the factors wrap.
std::uint32_t compute_pay(const GeneratedOffer& offer, BoardKind board, const GenerationContext& ctx,
                          std::uint8_t pricing_base, sim::Rng& rng) {
    std::int64_t base = 0;
    std::int64_t extra = 0;
    switch (offer.category) {
        case Category::patrol:
            base = 5500 * 256;
            extra = 300 * 256 * std::int64_t{offer.nav_count};
            break;
        case Category::scout:
        case Category::spy:
        case Category::sabotage: base = 3000 * 256; break;
        case Category::defend:
        case Category::attack: base = 4000 * 256; break;
        case Category::bounty: base = 3500 * 256 * std::int64_t{offer.bounty_systems}; break;
        case Category::cargo:
        case Category::smuggle: {
            std::int64_t unit = 0;
            if (offer.has_commodity && ctx.commodities != nullptr && offer.commodity < ctx.commodities->size()) {
                const comodtyp::CommodityEntry& e = (*ctx.commodities)[offer.commodity];
                unit = e.base_price;
                const auto spread = e.category_prices.find(comodtyp::commodity_category_code(pricing_base, ctx.expansion));
                if (spread != e.category_prices.end()) unit += spread->second;
            }
            const std::int64_t value = std::int64_t{offer.cargo_amount} * unit;
            const std::int64_t t = 5 + 6 * std::int64_t{sim::rand15(rng)} / 32768;
            const std::int64_t f = 256 * t / 100;
            base = 2 * std::max<std::int64_t>(f * value, 166400);
            break;
        }
    }
    const std::int64_t total = base + extra + std::int64_t{offer.jumps} * 1800 * 256;
    const std::int64_t u = 21 * std::int64_t{sim::rand15(rng)} / 32768;
    const std::int64_t g = 256 + (10 - u) * 256 / 100;
    std::int64_t p = (g * total) >> 8;
    if (offer.enemy == kFactionPurist && sim::rand15(rng) % 100 > 20) p += p / 2;
    std::int64_t pay = 0;
    switch (board) {
        case BoardKind::merchants: pay = offer.category == Category::bounty ? (2 * p) >> 8 : (3 * p / 2) >> 8; break;
        case BoardKind::mercenaries: pay = (p + p / 2) >> 8; break;
        default: pay = p >> 8; break;
    }
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(pay, 0, kMaxOfferPay));
}

std::uint32_t difficulty_scaled_pay(std::uint32_t pay, std::int32_t difficulty) {
    const std::int64_t k = std::clamp<std::int64_t>(2 * std::int64_t{difficulty} - 36, 0, 120);
    const std::uint64_t scaled = (100 + static_cast<std::uint64_t>(k)) * pay / 100;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(scaled, pay), kMaxOfferPay));
}

std::uint32_t expected_encounter_difficulty(BoardKind board, const DifficultyPilot& pilot) {
    std::int64_t total = board == BoardKind::merchants                                     ? 30
                         : board == BoardKind::bar || board == BoardKind::mercenaries ? 100
                                                                                           : 50;
    total += std::min<std::uint32_t>(pilot.credits, 100000) / 1000;
    const std::int64_t m = std::int64_t{pilot.missions_to_date} + 1;
    if (m >= 0) total += std::min<std::int64_t>(2 * m, 100);
    switch (pilot.hull_class) {
        case 0: total += 19; break;
        case 1: total += 60; break;
        case 2: total += 75; break;
        case 3: total += 40; break;
        default: total += pilot.hull_class; break;
    }
    return static_cast<std::uint32_t>(total / 5);
}

std::string bonus_label(const BonusRule& rule) {
    if (!rule.label.empty()) return rule.label;
    switch (rule.kind) {
        case 0: return "Extra targets destroyed";
        case 1: return "Every hostile ship destroyed";
        case 2: return "Every defended ship kept alive";
        case 3: return "No ship lost";
        case 4: return "Done in time";
        default: return "Bonus";
    }
}

}  // namespace voidhaul::misntext
