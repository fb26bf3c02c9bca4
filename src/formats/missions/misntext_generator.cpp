#include "formats/missions/misntext_offer.h"
#include "formats/texts/archive_text.h"

#include <algorithm>

namespace voidhaul::misntext {

namespace {

std::int64_t r15(sim::Rng& rng) { return sim::rand15(rng); }

constexpr std::uint32_t kBoardTries = 1024;
constexpr std::uint32_t kShortAttempts = 4;
constexpr std::uint32_t kFullAttempts = 4096;
constexpr int kNavCalls = 8;
constexpr std::uint8_t kMaxJumps = 5;

// Type indexes as the boards draw them: the stock type number less one.
Category category_for_index(std::int64_t index) { return category_for_type_id(static_cast<std::int32_t>(index) + 1); }

const sectors::System* system_record(const GenerationContext& ctx, std::uint8_t system) {
    if (ctx.universe == nullptr || system >= ctx.universe->system_count()) return nullptr;
    return &(*ctx.universe->systems)[system];
}

std::optional<GeneratedOffer> construct(Category category, BoardKind board, const GenerationContext& ctx,
                                        sim::Rng& rng, std::uint32_t attempts, bool fallback) {
    const std::uint8_t origin = sector_for_base(ctx, ctx.origin_base).value_or(0);
    const sectors::JumpDistances* table = ctx.universe != nullptr ? ctx.universe->jump_distances : nullptr;
    const std::uint64_t table_size = table != nullptr ? table->count : 0;
    ResolvedDestination kept;
    std::array<std::uint8_t, 2> kept_area{255, 255};
    std::uint32_t kept_count = 1;
    bool made = false;
    for (std::uint32_t attempt = 0; attempt < attempts && !made; ++attempt) {
        std::optional<ResolvedDestination> d = resolve_destination(category, ctx, origin, rng);
        if (!d) continue;
        std::array<std::uint8_t, 2> area{255, 255};
        std::uint32_t count = 1;
        if (category == Category::bounty) count = draw_bounty_area(ctx, d->system, area, rng);
        for (int call = 0; call < kNavCalls; ++call) {
            if (!resolve_nav_point_once(category, ctx, *d, rng)) continue;
            kept = *d;
            kept_area = area;
            kept_count = count;
            // Refused for distance, the attempt keeps the nav point it claimed: later draws
            // depend on the claims as they stand.
            made = origin < table_size && d->system < table_size && table->at(origin, d->system) <= kMaxJumps;
            break;
        }
    }
    if (!made && !fallback) return std::nullopt;

    const ResolvedDestination& d = kept;
    const MisnTextEntry empty_entry;
    const MisnTextEntry& entry = ctx.catalog != nullptr ? ctx.catalog->entry(category) : empty_entry;
    GeneratedOffer offer;
    std::string board_text = entry.summary;
    std::string summary = entry.summary;
    offer.nav_count = d.nav_count;
    offer.nav = d.nav;
    offer.system = d.system;
    offer.board = board;
    offer.category = category;
    if (origin < table_size && d.system < table_size) {
        const std::uint8_t hops = table->at(origin, d.system);
        offer.jumps = hops == sectors::JumpDistances::kUnreachable ? 0 : hops;
    }
    std::optional<std::string> base_name;
    std::uint8_t pricing_base = ctx.origin_base;
    if (d.has_base) {
        std::string name = archive_text::base_name(d.base, ctx.expansion);
        if (!name.empty()) base_name = std::move(name);
        pricing_base = d.base;
    }
    const sectors::System* record = system_record(ctx, d.system);
    const std::optional<std::string> system_name =
        record != nullptr ? std::optional<std::string>(sectors::display_name(*record)) : std::nullopt;
    if (category == Category::cargo || category == Category::smuggle) {
        offer.commodity = d.commodity;
        offer.has_commodity = d.has_commodity;
    }
    auto& tokens = offer.tokens;
    offer.enemy = pick_enemy_faction(category, board, record, rng);
    const std::optional<std::size_t> enemy_name = enemy_name_index(offer.enemy);
    if (enemy_name && ctx.catalog != nullptr && *enemy_name < ctx.catalog->enemies.size()) {
        tokens.emplace_back("$EN", ctx.catalog->enemies[*enemy_name]);
    }
    if (category == Category::bounty) {
        std::vector<const sectors::System*> area;
        if (record != nullptr) {
            area.push_back(record);
            for (const std::uint8_t s : kept_area) {
                if (const sectors::System* other = s != 255 ? system_record(ctx, s) : nullptr) area.push_back(other);
            }
        }
        offer.bounty_systems = static_cast<std::uint8_t>(area.empty() ? kept_count : area.size());
        for (std::size_t i = 1; i < area.size(); ++i) offer.extra_systems[i - 1] = static_cast<std::uint8_t>(area[i]->index);
        std::vector<std::string> names;
        for (const sectors::System* s : area) names.push_back(sectors::display_name(*s));
        const std::string fallback_name = system_name.value_or("unknown");
        std::string and_names = join_names(names, " and ");
        std::string or_names = join_names(names, " or ");
        tokens.emplace_back("$D1", system_name.value_or("an unknown system"));
        tokens.emplace_back("$D2", bounty_fled_phrase(area));
        tokens.emplace_back("$DS", and_names.empty() ? fallback_name : and_names);
        tokens.emplace_back("$DO", or_names.empty() ? fallback_name : or_names);
    } else {
        offer.base = d.base;
        offer.has_base = d.has_base;
        tokens.emplace_back("$DB", base_name.value_or("an unknown base"));
        tokens.emplace_back("$DS", system_name.value_or("an unknown system"));
        tokens.emplace_back("$DO", system_name.value_or("unknown"));
    }
    tokens.emplace_back("$NN", std::to_string(offer.nav_count));
    tokens.emplace_back("$DN", std::to_string(offer.nav));
    if (offer.has_commodity && ctx.commodities != nullptr && offer.commodity < ctx.commodities->size()) {
        offer.cargo_amount = d.cargo_amount;
        tokens.emplace_back("$CG", (*ctx.commodities)[offer.commodity].name);
    }
    offer.pay = compute_pay(offer, board, ctx, pricing_base, rng);
    if (ctx.pilot) offer.pay = difficulty_scaled_pay(offer.pay, static_cast<std::int32_t>(expected_encounter_difficulty(board, *ctx.pilot)));
    tokens.emplace_back("$PY", std::to_string(offer.pay));
    if (ctx.catalog != nullptr && !ctx.catalog->clients.empty()) {
        const std::int64_t n = static_cast<std::int64_t>(ctx.catalog->clients.size());
        std::int64_t index = 0;
        if (board != BoardKind::merchants) {
            const std::int64_t r1 = r15(rng);
            const std::int64_t r2 = r15(rng);
            index = (n * r1 / 32768) * r2 / 32768;
        }
        tokens.emplace_back("$CL", ctx.catalog->clients[static_cast<std::size_t>(index)]);
    }
    const std::int64_t copies = static_cast<std::int64_t>(entry.copies.size());
    if (board == BoardKind::merchants && copies > 9) {
        board_text = entry.copies[static_cast<std::size_t>(9 * r15(rng) / 32768)];
    } else if (copies > 0) {
        board_text = entry.copies[static_cast<std::size_t>(copies * r15(rng) / 32768)];
    }
    for (const auto& [token, value] : tokens) replace_token(board_text, token, value);
    for (const auto& [token, value] : tokens) replace_token(summary, token, value);
    offer.board_text = std::move(board_text);
    offer.summary = std::move(summary);
    return offer;
}

}  // namespace

std::optional<std::size_t> enemy_name_index(std::uint8_t faction) {
    static constexpr std::int8_t kNames[9] = {0, 1, 5, 3, 4, 2, -1, -1, 6};
    if (faction > 8 || kNames[faction] < 0) return std::nullopt;
    return static_cast<std::size_t>(kNames[faction]);
}

void replace_token(std::string& text, const std::string& token, const std::string& value) {
    if (token.empty()) return;
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
        text.replace(at, token.size(), value);
        at += value.size();
    }
}

std::string join_names(const std::vector<std::string>& names, const std::string& last) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0 && !out.empty()) out += i + 1 == names.size() ? last : std::string(", ");
        out += names[i];
    }
    return out;
}

Category pick_category(BoardKind board, sim::Rng& rng, bool contraband) {
    switch (board) {
        case BoardKind::bar: return category_for_index(r15(rng) % (5 + (contraband ? 1 : 0)) + 3);
        case BoardKind::merchants: return r15(rng) % 100 > 84 ? Category::bounty : Category::cargo;
        case BoardKind::mercenaries: return category_for_index(r15(rng) % 5);
        case BoardKind::terminal: return category_for_index(r15(rng) % 6);
    }
    return Category::cargo;
}

GeneratedOffer generate_offer(Category category, BoardKind board, const GenerationContext& ctx, sim::Rng& rng) {
    return *construct(category, board, ctx, rng, kFullAttempts, true);
}

GeneratedOffer generate_board_offer(BoardKind board, const GenerationContext& ctx, sim::Rng& rng) {
    const bool contraband = board == BoardKind::bar && origin_has_contraband(ctx);
    for (std::uint32_t tries = 0; tries < kBoardTries; ++tries) {
        const Category category = pick_category(board, rng, contraband);
        if (std::optional<GeneratedOffer> offer = construct(category, board, ctx, rng, kShortAttempts, false)) {
            return std::move(*offer);
        }
    }
    return generate_offer(pick_category(board, rng, contraband), board, ctx, rng);
}

std::optional<GeneratedOffer> generate_fixer_offer(const GenerationContext& ctx, sim::Rng& rng,
                                                   const std::vector<Category>& allowed) {
    const bool contraband = origin_has_contraband(ctx);
    for (std::uint32_t tries = 0; tries < kBoardTries; ++tries) {
        const Category category = category_for_index(r15(rng) % (5 + (contraband ? 1 : 0)) + 3);
        if (std::find(allowed.begin(), allowed.end(), category) == allowed.end()) continue;
        if (std::optional<GeneratedOffer> offer = construct(category, BoardKind::bar, ctx, rng, kShortAttempts, false)) {
            return offer;
        }
    }
    return std::nullopt;
}

bool offer_requires_jump(const GeneratedOffer& offer, std::uint8_t system) {
    return offer.system != system || (offer.extra_systems[0] != 255 && offer.extra_systems[0] != system) ||
           (offer.extra_systems[1] != 255 && offer.extra_systems[1] != system);
}

}  // namespace voidhaul::misntext
