#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/universe/jump_registry.h"

namespace voidhaul::game {

namespace {

// Texts go in with a backslash before every character that separates fields where they
// stand (and before the backslash itself); tab, line feed and carriage return become \t,
// \n and \r. So two different registries never write the same text. Ordinary keys and
// names hold none of these and come out unchanged.
std::string escaped(const std::string& text, const char* separators = "") {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\' || (c != '\0' && std::strchr(separators, c) != nullptr)) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// Where "-" stands for an empty text, a text that is "-" itself is written "\-".
std::string or_dash(const std::string& text, const char* separators = "") {
    if (text.empty()) return "-";
    if (text == "-") return "\\-";
    return escaped(text, separators);
}

constexpr const char* kListSeparators = ",";

// A list item: an empty one is written "\e", which no escaped text can hold, so a list of one
// empty item differs from an empty list.
std::string list_item(const std::string& text) { return text.empty() ? std::string("\\e") : escaped(text, kListSeparators); }
constexpr const char* kWordSeparators = " ";
constexpr const char* kLanguageSeparators = "{}|=";
// In a row, the ship name ends at the first bare '/'; the other texts end at ',' or ';'.
constexpr const char* kRowShipSeparators = ",;/";
constexpr const char* kRowSeparators = ",;";

std::string position_text(const sim::Vector3& p) {
    char text[32];
    std::uint32_t bits[3];
    std::memcpy(&bits[0], &p.x, 4);
    std::memcpy(&bits[1], &p.y, 4);
    std::memcpy(&bits[2], &p.z, 4);
    std::snprintf(text, sizeof text, "%08x,%08x,%08x", static_cast<unsigned>(bits[0]), static_cast<unsigned>(bits[1]),
                  static_cast<unsigned>(bits[2]));
    return text;
}

// The separator goes between items, also around an empty one: ["", "a"] and ["a"] differ.
template <typename Items, typename Text>
std::string join(const Items& items, char separator, Text text) {
    std::string out;
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += separator;
        first = false;
        out += text(item);
    }
    return out;
}

std::string localized_text(const universe::LocalizedText& text) {
    if (text.size() == 1 && text[0].first.empty()) return escaped(text[0].second, kLanguageSeparators);
    return "{" + join(text, '|', [](const auto& pair) {
               return escaped(pair.first, kLanguageSeparators) + "=" + escaped(pair.second, kLanguageSeparators);
           }) + "}";
}

const char* kind_word(std::uint8_t kind) {
    switch (kind) {
        case 1: return "planet";
        case 2: return "station";
        case 3: return "nav";
        default: return "base";
    }
}

std::string row_text(const RegistryEncounterRow& row) {
    std::string text = std::to_string(row.roll_to) + "," + std::to_string(row.count) + "," +
                       escaped(row.ship, kRowShipSeparators) + "/" + escaped(row.ship_class, kRowSeparators) + "," +
                       escaped(row.pilot, kRowSeparators);
    if (row.strike_player) text += ",strike player";
    if (!row.faction.empty()) text += ",faction " + escaped(row.faction, kRowSeparators);
    return text;
}

std::string modify_text(const RegistryEncounterModify& m) {
    return std::to_string(m.record) + "=" + std::to_string(m.count) + "," + escaped(m.ship, kRowShipSeparators) + "/" +
           escaped(m.ship_class, kRowSeparators) + "," + escaped(m.pilot, kRowSeparators);
}

void sort_and_append(std::vector<std::string>& lines, std::string& out) {
    // std::string compares as unsigned bytes (char_traits<char> is memcmp); every line
    // carries its line feed, so a line that goes on sorts by its next byte against 10.
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) out += line;
}

}  // namespace

std::string JumpRegistry::fingerprint_text() const {
    std::vector<std::string> f, c, s, j, n, z, e;

    for (const RegistryFaction& faction : registered_factions_) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "%02x%02x%02x", faction.color.r, faction.color.g, faction.color.b);
        std::string line = "F " + escaped(faction.key) + "\t" + escaped(faction.name) + "\t" + colour;
        // -1 is "no pilots"; any other value is written so that it stays apart from -1.
        if (faction.pilots_like != -1) line += "\tpilots like " + std::to_string(faction.pilots_like);
        f.push_back(line + "\n");
    }

    for (const RegistrySector& sector : registered_sectors_) {
        const std::string quadrants =
            join(sector.quadrants, ',', list_item);
        c.push_back("C " + escaped(sector.key) + "\t" + escaped(sector.name) + "\t" + std::to_string(sector.cell.row) +
                    "," + std::to_string(sector.cell.column) + "\t" + quadrants + "\n");
    }

    for (const auto* list : {&registered_systems_, &engine_built_systems_}) {
        for (const SyntheticSystem& system : *list) {
            s.push_back("S " + escaped(key_for_handle(system.id)) + "\t" + escaped(system.quadrant) + "\t" +
                        or_dash(system.faction) + "\n");
        }
    }

    for (const RegistryJumpPoint& jump : added_jumps_) {
        j.push_back("J " + escaped(key_for_handle(jump.from)) + "#" + escaped(jump.key) + "\t" +
                    escaped(key_for_handle(jump.to)) + "\t" + position_text(jump.position) + "\n");
    }

    for (const auto& [handle, p] : added_nav_points_) {
        const std::string services =
            join(p.services, ',', list_item);
        std::string line = "N " + escaped(key_for_handle(handle)) + "#" + escaped(p.nav_key()) + "\t";
        // Kinds past the four words are written as their number, not as "base".
        line += p.kind <= 3 ? std::string(kind_word(p.kind)) : std::to_string(p.kind);
        line += "\t" + std::to_string(p.category);
        line += "\t" + (p.like ? std::to_string(*p.like) : std::string("-"));
        line += "\t" + services;
        line += "\t" + position_text(p.position);
        line += p.start ? "\t1" : "\t0";
        if (p.no_fire) line += "\tno_fire";
        if (p.ship) {
            line += "\tship " + escaped(p.ship->variant, kWordSeparators) + " " + escaped(p.ship->pilot, kWordSeparators);
        }
        if (!p.interior.empty()) line += "\tinterior " + escaped(p.interior);
        if (!p.comm_name.empty()) line += "\tcomm_name " + localized_text(p.comm_name);
        if (!p.type_label.empty()) line += "\ttype_label " + localized_text(p.type_label);
        if (p.comm) {
            line += "\tcomm";
            if (p.comm->deny.hostiles_within) {
                line += " deny hostiles_within " + std::to_string(*p.comm->deny.hostiles_within);
            }
        }
        if (p.destructible) {
            const universe::ModNavDestructible& d = *p.destructible;
            line += "\tdestructible ";
            line += d.respawn_landings ? std::to_string(*d.respawn_landings) : std::string("never");
            // Causes past "any" and "player" are written as their number.
            line += " ";
            line += d.cause == 1 ? std::string("player") : d.cause == 0 ? std::string("any") : std::to_string(d.cause);
            line += " " + or_dash(d.ruin, kWordSeparators) + " ";
            line += join(d.reputation, ',', [](std::int8_t r) { return std::to_string(r); });
            if (d.radius != 0) line += " " + std::to_string(d.radius);
        }
        n.push_back(line + "\n");
    }

    for (const auto& [handle, zone] : added_zones_) {
        z.push_back("Z " + escaped(key_for_handle(handle)) + "#" + escaped(zone.key) + "\t" + escaped(zone.kind) + "\t" +
                    position_text(zone.position) + "\t" + std::to_string(zone.radius) + "\t" +
                    std::to_string(zone.density) + "\t" + or_dash(zone.nav) + "\n");
    }

    for (const auto& [handle, table] : added_tables_) {
        std::string line = "E " + escaped(key_for_handle(handle)) + "#" + escaped(table.key) + "\t" + or_dash(table.nav) +
                           "\t" + or_dash(table.zone) + "\t" + std::to_string(table.radius) + "\t";
        line += join(table.rows, ';', row_text);
        if (table.replace) line += "\treplace";
        if (!table.remove.empty()) {
            std::vector<std::uint16_t> removed = table.remove;
            std::sort(removed.begin(), removed.end());
            line += "\tremove " + join(removed, ',', [](std::uint16_t r) { return std::to_string(r); });
        }
        if (!table.modify.empty()) {
            // By record number; two changes of one record by their own text, so the order
            // they were given in never shows.
            std::vector<std::pair<std::uint16_t, std::string>> keyed;
            for (const RegistryEncounterModify& m : table.modify) keyed.emplace_back(m.record, modify_text(m));
            std::sort(keyed.begin(), keyed.end());
            line += "\tmodify " + join(keyed, ';', [](const auto& entry) { return entry.second; });
        }
        e.push_back(line + "\n");
    }

    std::string out;
    for (auto* group : {&f, &c, &s, &j, &n, &z, &e}) sort_and_append(*group, out);
    return out;
}

sha256::Digest JumpRegistry::fingerprint_digest() const {
    const std::string text = fingerprint_text();
    return sha256::digest(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string JumpRegistry::fingerprint() const { return sha256::to_hex(fingerprint_digest()); }

}  // namespace voidhaul::game
