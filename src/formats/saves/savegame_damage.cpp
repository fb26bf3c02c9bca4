#include "formats/saves/savegame_damage.h"

#include "formats/archive/iff.h"
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_layout.h"
#include "formats/saves/savegame_ship.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <vector>

namespace voidhaul::savegame {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Forms deeper than this are listed but not entered.
constexpr std::size_t kWalkDepth = 16;

struct StoredTree {
    bool ok = true;
    std::uint64_t overrun_end = 0;
    std::vector<std::string> paths;  // "FORM:REAL/FORM:FITE/CTRL", one a chunk in walk order
};

bool tag_well_formed(const std::string& tag) {
    return std::all_of(tag.begin(), tag.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// Sizes add up when every chunk ends inside the bytes (one byte past is the missing final pad
// byte of a stored record) and the chunks account for every byte of the range. A tag that is not
// plain capitals, digits and spaces inside an overrun is taken for bytes of the overrunning
// chunk rather than for a chunk of its own.
void walk_stored_tree(Bytes d, std::uint64_t begin, std::uint64_t end, const std::string& prefix, std::size_t depth,
                      StoredTree& tree) {
    const std::uint64_t limit = std::min<std::uint64_t>(end, d.size());
    std::uint64_t covered = begin;
    for (const iff::Chunk& c : iff::iter_chunks(d, begin, end)) {
        const std::uint64_t header = c.data_offset - (c.is_form ? 12 : 8);
        // The size as stored: the walk gives it clamped to the bytes there are.
        const std::uint64_t declared = ByteCursor(d).from(header + 4).u32_be().value_or(0);
        if ((tag_well_formed(c.tag) || header >= tree.overrun_end) && header + 8 + declared > d.size() + 1) {
            tree.ok = false;
        }
        const std::uint64_t data_end = c.data_offset + c.data_size;
        if (data_end > limit) tree.overrun_end = std::max(tree.overrun_end, data_end);
        covered = std::max(covered, data_end + (c.data_size & 1));
        std::string path = prefix.empty() ? std::string() : prefix + "/";
        path += c.tag;
        if (c.is_form) path += ":" + c.form_type;
        tree.paths.push_back(path);
        // The walk of a form's children stays inside this range: a child that overruns it would
        // otherwise walk its parent's later siblings once more at every depth.
        if (c.is_form && depth < kWalkDepth) {
            walk_stored_tree(d, c.data_offset, std::max(std::min(data_end, limit), c.data_offset), path, depth + 1, tree);
        }
    }
    if (covered < limit) tree.ok = false;
}

StoredTree walk(Bytes d) {
    StoredTree tree;
    walk_stored_tree(d, 0, d.size(), "", 0, tree);
    return tree;
}

bool has_path(const StoredTree& tree, const std::string& path) {
    return std::find(tree.paths.begin(), tree.paths.end(), path) != tree.paths.end();
}

std::string stored_form_damage(Bytes d, const std::string& type, const std::string& label,
                               const std::vector<std::string>& required, const std::vector<std::string>& optional) {
    if (!form_header_at(d, 0, type)) return label + " is not a FORM " + type;
    const StoredTree tree = walk(d);
    if (!tree.ok) return label + " is damaged (its chunk sizes do not add up)";
    const std::string root = "FORM:" + type + "/";
    for (const std::string& path : required) {
        const std::string full = root + path;
        const bool excused = std::any_of(optional.begin(), optional.end(), [&](const std::string& opt) {
            return full.rfind(root + opt + "/", 0) == 0 && !has_path(tree, root + opt);
        });
        if (excused || has_path(tree, full)) continue;
        std::string shown = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        if (shown.rfind("FORM:", 0) == 0) shown.erase(0, 5);
        return label + " has no " + shown;
    }
    return {};
}

const std::vector<std::string> kShipPaths = {
    "FORM:FITE",
    "FORM:FITE/CTRL",
    "FORM:FITE/FORM:WEAP",
    "FORM:FITE/FORM:ENER",
    "FORM:FITE/FORM:ENER/INFO",
    "FORM:FITE/FORM:ENER/DAMG",
    "FORM:FITE/FORM:MOBI",
    "FORM:FITE/FORM:MOBI/DAMG",
    "FORM:FITE/FORM:SHLD",
    "FORM:FITE/FORM:SHLD/ARMR",
    "FORM:FITE/FORM:TRGT/INFO",
    "FORM:FITE/FORM:TRGT/DAMG",
    "FORM:FITE/FORM:CRGO",
    "FORM:FITE/FORM:CRGO/INFO",
    "FORM:FITE/FORM:CRGO/CRGI",
    "FORM:FITE/FORM:CRGO/DATA",
};

// The first save value its reader cannot give, named; empty when all read.
std::string unreadable_value(Bytes d, bool has_scanner) {
    const struct {
        bool ok;
        const char* label;
    } checks[] = {
        {read_pilot_header(d).has_value(), "the pilot header"},
        {read_faction_reputation(d).has_value(), "the reputation table (SCOR)"},
        {read_faction_kills(d).has_value(), "the kill table (KILL)"},
        {read_missions_to_date(d).has_value(), "the missions count"},
        {read_kills_to_date(d).has_value(), "the kills count"},
        {read_credits(d).has_value(), "the credits (CRGI)"},
        {read_cargo_capacity(d).has_value(), "the cargo hold size (CRGO INFO)"},
        {read_armor_facings(d).has_value(), "the armour (SHLD ARMR)"},
        {read_mobility_damage(d).has_value(), "the drive damage (MOBI DAMG)"},
        {!has_scanner || read_scanner(d).has_value(), "the scanner (TRGT INFO)"},
        {!has_scanner || read_scanner_damage_pct(d).has_value(), "the scanner damage (TRGT DAMG)"},
        {!read_energy_components(d).empty(), "the energy generators (ENER INFO)"},
        {!read_energy_item_damage(d).empty(), "the energy generator damage (ENER DAMG)"},
    };
    for (const auto& check : checks) {
        if (!check.ok) return std::string(check.label) + " cannot be read";
    }
    return {};
}

}  // namespace

std::string save_damage(std::span<const std::uint8_t> d) {
    if (d.empty()) return "the file is empty";
    if (d.size() < 4) return "the file is too short to be a save";
    const std::uint32_t size_word = ByteCursor(d).u32_le().value_or(0);
    if (size_word != d.size()) {
        std::string text = "the file is " + std::to_string(d.size()) + " bytes, but its header says " +
                           std::to_string(size_word);
        if (d.size() < size_word) text += " (it was cut short)";
        return text;
    }
    const auto chunks = split_save_chunks(d);
    if (!chunks) return "its chunk table is damaged";
    const auto layout = save_chunk_layout(*chunks);
    if (!layout) return "its chunks are not the chunks of a save";
    const std::size_t m = *layout;
    for (std::size_t i = 0; i < m; ++i) {
        std::string text = stored_form_damage((*chunks)[4 + 2 * i], "MSSN", "carried mission " + std::to_string(i + 1), {}, {});
        if (!text.empty()) return text;
    }
    if (auto text = stored_form_damage((*chunks)[3 + 2 * m], "PLAY", "the pilot record", {"SCOR", "KILL"}, {});
        !text.empty()) {
        return text;
    }
    if (auto text = stored_form_damage((*chunks)[5 + 2 * m], "SSSS", "the route record", {"ORIG", "SECT"}, {});
        !text.empty()) {
        return text;
    }
    const auto& ship = (*chunks)[6 + 2 * m];
    if (auto text = stored_form_damage(ship, "REAL", "the ship record", kShipPaths, {"FORM:FITE/FORM:TRGT"});
        !text.empty()) {
        return text;
    }
    const bool has_scanner = has_path(walk(ship), "FORM:REAL/FORM:FITE/FORM:TRGT");
    return unreadable_value(d, has_scanner);
}

}  // namespace voidhaul::savegame
