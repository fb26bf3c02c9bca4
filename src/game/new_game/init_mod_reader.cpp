#include "game/new_game/init_mod_reader.h"

#include "game/mod_records/mod_fields.h"

#include <limits>
#include <utility>

namespace voidhaul::game::init_mods {

namespace {

struct FactionKey {
    std::string_view key;
    std::size_t index;
};

// Indexes 6 and 7 (the Quennari) cannot be named.
constexpr FactionKey kFactionKeys[] = {
    {"merchant", 0}, {"hunter", 1},  {"coalition", 2}, {"vorrakin", 3},
    {"militia", 4},  {"pirate", 5},  {"purist", 8},    {"mercenary", 1},
};

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Digits with at most a leading minus: the stored text of a whole JSON or JSON5 number (the
// JSON5 reader writes hexadecimal as decimal and drops a plus sign).
bool whole_number_text(std::string_view t) {
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    if (t.empty()) return false;
    for (const char c : t) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

bool expect_object(const json::Value& value, const std::string& path, std::string& error) {
    if (value.kind == json::Value::Kind::Object) return true;
    return mod_fields::fail(error, path, "expected an object { ... }");
}

bool read_int_in(const json::Value& value, const std::string& path, std::int64_t minimum, std::int64_t maximum,
                 std::int64_t& out, std::string& error) {
    if (value.kind != json::Value::Kind::Number || !whole_number_text(value.text.view())) {
        return mod_fields::fail(error, path, "expected a whole number");
    }
    const std::optional<std::int64_t> n = value.as_int64();
    if (!n || *n < minimum || *n > maximum) {
        return mod_fields::fail(error, path,
                                "must be between " + std::to_string(minimum) + " and " + std::to_string(maximum));
    }
    out = *n;
    return true;
}

bool read_bool(const json::Value& value, const std::string& path, bool& out, std::string& error) {
    if (value.kind != json::Value::Kind::Bool) return mod_fields::fail(error, path, "expected true or false");
    out = value.flag;
    return true;
}

bool has_slash(std::string_view s) { return s.find('/') != std::string_view::npos; }

bool is_mod_key(std::string_view s) {
    const std::size_t slash = s.find('/');
    return slash != std::string_view::npos && slash != 0 && slash + 1 != s.size();
}

std::string label_for(ShipItemKind kind, int index) {
    const std::string* best = nullptr;
    for (const auto& [label, item] : ship_item_label_table()) {
        if (item.first == kind && item.second == index && (!best || label < *best)) best = &label;
    }
    return best ? *best : std::string();
}

const char* SectionReader::game_name() const { return ctx.vf_game ? "Vowfire" : "Tessarine"; }

bool SectionReader::dealer_has(std::string_view label) const {
    for (const InitDealerRow& row : ctx.dealer_rows) {
        if (row.label == label) return true;
    }
    return false;
}

bool SectionReader::read_name(const json::Value& value, const std::string& path, std::size_t max_length,
                              std::optional<std::string>& out, std::string& error) const {
    const json::Text* text = value.as_string();
    if (!text) return mod_fields::fail(error, path, "expected a string");
    bool letter = false;
    for (const char c : text->view()) {
        if (c != ' ' && !is_letter(c)) {
            return mod_fields::fail(error, path, "only letters and spaces (the Register screen's rule)");
        }
        letter = letter || c != ' ';
    }
    if (!letter || text->size() > max_length) {
        return mod_fields::fail(error, path,
                                "must be 1 to " + std::to_string(max_length) + " letters and spaces");
    }
    out = text->str();
    return true;
}

bool SectionReader::read_factions(const json::Value& value, const std::string& path, std::int64_t minimum,
                                  std::int64_t maximum, std::array<std::optional<std::int16_t>, kFactionCount>& out,
                                  std::string& error) const {
    if (!expect_object(value, path, error)) return false;
    std::array<bool, kFactionCount> seen{};
    for (const json::Member& m : value.members) {
        const std::string at = mod_fields::join(path, m.first.view());
        const FactionKey* faction = nullptr;
        for (const FactionKey& f : kFactionKeys) {
            if (m.first == f.key) faction = &f;
        }
        if (!faction) {
            return mod_fields::fail(
                error, at, "unknown faction (merchant, hunter or mercenary, coalition, vorrakin, militia, pirate, purist)");
        }
        if (seen[faction->index]) return mod_fields::fail(error, at, "the same faction as another entry");
        std::int64_t n = 0;
        if (!read_int_in(m.second, at, minimum, maximum, n, error)) return false;
        seen[faction->index] = true;
        out[faction->index] = static_cast<std::int16_t>(n);
    }
    return true;
}

}  // namespace voidhaul::game::init_mods
