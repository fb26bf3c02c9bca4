#include "game/universe/encounters_report.h"

#include <algorithm>
#include <utility>

#include "game/universe/universe_system_keys.h"
#include "util/ascii.h"

namespace voidhaul::universe {

namespace {

std::string plural(std::uint64_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string table_label(const ModEncounterTable& table) {
    return "\"" + table.system_key + "#" + table.key + "\" (" + table.label + ")";
}

bool holds(const std::vector<std::uint16_t>& list, std::uint16_t record) {
    return std::find(list.begin(), list.end(), record) != list.end();
}

std::string numbers(const std::vector<std::uint16_t>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + std::to_string(list[i]);
    return out;
}

std::string record_remarks(const RealStockRecord& record, const TableRefs& tables) {
    std::string out;
    for (const ModEncounterTable& table : tables) {
        const std::string label = table_label(table);
        if (holds(table.removed, record.record)) {
            out += "; removed by " + label;
        } else if (holds(table.taken_out, record.record)) {
            out += "; replaced by " + label;
        } else if (holds(table.kept, record.record)) {
            out += "; kept by " + label + " (it runs a script)";
        }
        for (const ModStockChange& change : table.changes) {
            if (change.record != record.record) continue;
            RealStockRecord changed = record;
            changed.count = change.count;
            changed.ship = change.ship;
            changed.ship_class = change.ship_class;
            changed.pilot = change.pilot;
            out += "; modified by " + label + " to " + stock_record_squad_text(changed);
        }
    }
    return out;
}

}  // namespace

std::string pilot_template_words(const std::string& name) {
    if (name.size() != 6 || name[3] != '_') return {};
    static constexpr std::pair<const char*, const char*> kFactions[] = {
        {"MER", "merchant"}, {"BOU", "hunter"}, {"COA", "coalition"}, {"VOR", "vorrakin"},
        {"MIL", "militia"},  {"PIR", "pirate"}, {"ZEL", "purist"},
    };
    const std::string code = ascii::upper(std::string_view(name).substr(0, 3));
    const char* faction = nullptr;
    for (const auto& [c, word] : kFactions) {
        if (code == c) faction = word;
    }
    const char* skill = nullptr;
    switch (ascii::to_upper(name[4])) {
        case 'D': skill = "novice"; break;
        case 'A': skill = "pro"; break;
        case 'S': skill = "ace"; break;
        default: break;
    }
    const char* morale = nullptr;
    switch (ascii::to_upper(name[5])) {
        case 'P': morale = "timid"; break;
        case 'A': morale = "confident"; break;
        case 'F': morale = "fanatical"; break;
        default: break;
    }
    if (!faction || !skill || !morale) return {};
    return std::string(faction) + ", " + skill + ", " + morale;
}

std::string record_line(const RealStockRecord& record, const TableRefs& tables) {
    std::string line = "    record " + std::to_string(record.record) + ": bucket " + std::to_string(record.bucket) +
                       " (" + std::to_string(record.chance) + "%), " + stock_record_squad_text(record);
    const std::string words = pilot_template_words(record.pilot);
    if (!words.empty()) line += " (" + words + ")";
    if (record.scripted()) line += ", " + stock_script_text(record);
    if (record.scene_groups == 0) {
        line += ", in no scene group (never spawns)";
    } else if (record.scene_groups == 1) {
        line += ", in 1 scene group";
    } else {
        line += ", in " + std::to_string(record.scene_groups) + " scene groups";
    }
    line += record_remarks(record, tables);
    line += '\n';
    return line;
}

std::string table_lines(const TableRefs& tables) {
    std::string out;
    int roll_group = 0;
    for (const ModEncounterTable& table : tables) {
        out += "    table " + table_label(table);
        if (table.rows.empty()) {
            out += ", no rows";
        } else {
            out += ", roll group " + std::to_string(++roll_group) + ":";
            for (std::size_t i = 0; i < table.rows.size(); ++i) {
                const ModEncounterShip& row = table.rows[i];
                out += i == 0 ? " " : "; ";
                out += "up to " + std::to_string(row.bucket) + ": " + std::to_string(row.count) + " " + row.ship + "/" +
                       row.ship_class + " " + row.pilot;
                if (row.strike_player) out += " (strike: player)";
                if (!row.faction_key.empty()) out += " (faction " + row.faction_key + ")";
            }
        }
        if (table.replace) out += "; replace";
        if (!table.removed.empty()) out += "; removes " + numbers(table.removed);
        if (!table.changes.empty()) {
            std::vector<std::uint16_t> changed;
            for (const ModStockChange& c : table.changes) changed.push_back(c.record);
            out += "; modifies " + numbers(changed);
        }
        out += '\n';
    }
    return out;
}

std::optional<std::string> encounters_report_text(const UniverseData& universe, const EncountersMod& encounters,
                                                  std::string_view system_key, std::string_view header,
                                                  std::string* error) {
    std::vector<std::pair<std::string, const UniverseSystem*>> systems;
    for (const UniverseSystem& system : universe.systems) {
        if (system.is_stock) systems.emplace_back(baked_system_key(universe, system.id), &system);
    }
    std::stable_sort(systems.begin(), systems.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!system_key.empty()) {
        const std::string wanted = ascii::lower(system_key);
        const auto match = std::find_if(systems.begin(), systems.end(), [&wanted](const auto& pair) {
            return ascii::lower(pair.first) == wanted || ascii::lower(pair.second->name) == wanted;
        });
        if (match == systems.end()) {
            if (error != nullptr) {
                *error = "no real Corvane system \"" + std::string(system_key) +
                         "\" (give its \"Quadrant/System\" key, e.g. \"Cressmere/Dunmere\", or its name)";
            }
            return std::nullopt;
        }
        systems = {*match};
    }

    std::string text(header);
    text += '\n';
    if (system_key.empty()) {
        text += "SECTORS.IFF encounter records of " + plural(systems.size(), "real Corvane system") +
                " (encounters.json names one by \"record\" with its \"ship\")\n";
    }
    static const std::vector<RealStockRecord> kNoRecords;
    static const std::vector<RealNavZone> kNoZones;
    for (const auto& [key, system] : systems) {
        const auto records_at = universe.stock_records.find(system->id);
        const std::vector<RealStockRecord>& records =
            records_at == universe.stock_records.end() ? kNoRecords : records_at->second;
        const auto zones_at = universe.nav_zones.find(system->id);
        const std::vector<RealNavZone>& zones = zones_at == universe.nav_zones.end() ? kNoZones : zones_at->second;

        text += key + " (SECTORS.IFF index " + std::to_string(system->stock_number) +
                "): " + plural(records.size(), "encounter record") + "\n";
        std::vector<std::uint8_t> tags;
        for (const RealNavZone& zone : zones) {
            tags.push_back(zone.sphere);
            TableRefs tables;
            for (const ModEncounterTable& table : encounters.tables) {
                if (table.flight_index && *table.flight_index == system->stock_number && table.tag == zone.sphere) {
                    tables.emplace_back(table);
                }
            }
            text += "  Nav " + std::to_string(zone.nav) + " (tag " + std::to_string(zone.sphere) + ", radius " +
                    std::to_string(zone.radius) + "): " +
                    (zone.record_count != 0 ? plural(zone.record_count, "record") : std::string("no records")) + "\n";
            for (const RealStockRecord& record : records) {
                if (record.sphere == zone.sphere) text += record_line(record, tables);
            }
            text += table_lines(tables);
        }
        bool heading = false;
        for (const RealStockRecord& record : records) {
            if (std::find(tags.begin(), tags.end(), record.sphere) != tags.end()) continue;
            if (!heading) {
                text += "  outside the nav zones (a hidden sphere's tag; no table names these):\n";
                heading = true;
            }
            std::string line = record_line(record, {});
            line.insert(line.find(':'), " (tag " + std::to_string(record.sphere) + ")");
            text += line;
        }
    }
    return text;
}

}  // namespace voidhaul::universe
