#include "game/missions/mod_records.h"

#include <algorithm>

namespace voidhaul::mission_mods {

std::string text_for(const LocalText& texts, const std::string& language) {
    for (const std::string& key : {language, std::string(), std::string("en")}) {
        const auto it = texts.find(key);
        if (it != texts.end()) return it->second;
    }
    return texts.empty() ? std::string() : texts.begin()->second;
}

Board board_for(misntext::BoardKind kind) {
    switch (kind) {
        case misntext::BoardKind::bar: return Board::bar;
        case misntext::BoardKind::merchants: return Board::merchants;
        case misntext::BoardKind::mercenaries: return Board::mercenaries;
        default: return Board::terminal;
    }
}

std::vector<Kind> board_stock_kinds(Board board) {
    switch (board) {
        case Board::terminal: return {Kind::patrol, Kind::scout, Kind::defend, Kind::attack, Kind::bounty, Kind::cargo};
        case Board::mercenaries: return {Kind::patrol, Kind::scout, Kind::defend, Kind::attack, Kind::bounty};
        case Board::merchants: return {Kind::cargo, Kind::bounty};
        case Board::bar: return {};
    }
    return {};
}

misntext::Category category_for_kind(Kind kind) {
    using misntext::Category;
    switch (kind) {
        case Kind::patrol: return Category::patrol;
        case Kind::scout: return Category::scout;
        case Kind::defend: return Category::defend;
        case Kind::attack: return Category::attack;
        case Kind::bounty: return Category::bounty;
        case Kind::cargo: return Category::cargo;
        case Kind::sabotage: return Category::sabotage;
        case Kind::spy: return Category::spy;
        case Kind::smuggle: return Category::smuggle;
    }
    return Category::patrol;
}

std::optional<Kind> kind_for_category(misntext::Category category) {
    for (std::size_t k = 0; k < kKindCount; ++k) {
        if (category_for_kind(static_cast<Kind>(k)) == category) return static_cast<Kind>(k);
    }
    return std::nullopt;
}

std::int32_t BoardRules::kind_weight(Kind kind) const {
    const std::size_t k = static_cast<std::size_t>(kind);
    return k < kKindCount && kind_weights[k] ? *kind_weights[k] : 100;
}

std::int32_t BoardRules::type_weight(const MissionType& type) const {
    const std::string id = type.id();
    for (const auto& [key, weight] : type_weights) {
        if (key == id) return weight;
    }
    return type.weight;
}

bool BoardRules::sets_anything() const {
    return stock_weight || !type_weights.empty() ||
           std::any_of(kind_weights.begin(), kind_weights.end(), [](const auto& w) { return w.has_value(); }) ||
           std::any_of(stock_encounters.begin(), stock_encounters.end(), [](const auto& r) { return r.has_value(); });
}

const BoardRules* MissionMods::board_rules(Board board) const {
    if (board == Board::bar) return nullptr;
    const BoardRules& r = rules[static_cast<std::size_t>(board) % kBoardCount];
    return r.sets_anything() ? &r : nullptr;
}

std::int32_t effective_stock_weight(const BoardRules* rules, Board board) {
    if (rules == nullptr) return 100;
    const std::vector<Kind> kinds = board_stock_kinds(board);
    if (!kinds.empty() && std::all_of(kinds.begin(), kinds.end(), [&](Kind k) {
            const auto& w = rules->kind_weights[static_cast<std::size_t>(k)];
            return w && *w <= 0;
        })) {
        return 0;
    }
    return rules->stock_weight.value_or(100);
}

bool stock_kinds_reweighted(const BoardRules* rules, Board board) {
    if (rules == nullptr) return false;
    const std::vector<Kind> kinds = board_stock_kinds(board);
    if (kinds.empty()) return false;
    const std::int32_t first = rules->kind_weight(kinds.front());
    return std::any_of(kinds.begin(), kinds.end(), [&](Kind k) { return rules->kind_weight(k) != first; });
}

}  // namespace voidhaul::mission_mods
