#include "game/universe/real_system_tables.h"

#include "game/universe/encounter_squad_writer.h"

namespace voidhaul::game {

namespace {

// The scene program of a place where mod squads fly.
constexpr std::uint8_t kPlaceProgram = 0xC4;
constexpr std::uint8_t kPlaceArgument = 0x11;

// A stock squad at the nav zone: mod squads have a roll table of 1 or more.
sectors::WandRecord* stock_squad(sectors::System& system, std::uint8_t tag, std::uint16_t record) {
    for (sectors::WandRecord& w : system.wanders) {
        if (w.group == 0 && w.sphere == tag && w.id == record) return &w;
    }
    return nullptr;
}

std::string no_stock_record(const std::string& label, std::uint16_t record) {
    return label + ": no stock record " + std::to_string(record) + " at its nav zone";
}

std::size_t place_scene(sectors::System& system, std::uint16_t key) {
    for (std::size_t i = 0; i < system.scenes.size(); ++i) {
        if (static_cast<std::uint16_t>(system.scenes[i].nav_key) == key) return i;
    }
    const auto section = static_cast<std::int16_t>(shared_prog_section(system.prog, kPlaceProgram, kPlaceArgument));
    sectors::ScenRecord scene;
    scene.enabled = true;
    scene.nav_key = static_cast<std::int16_t>(key);
    scene.activate_section = section;
    scene.deactivate_section = -1;  // no asteroid field
    scene.header = {scene.nav_key, section, -1, -1};
    system.scenes.push_back(std::move(scene));
    return system.scenes.size() - 1;
}

}  // namespace

std::string encounter_table_label(const universe::ModEncounterTable& table) {
    return "encounter table \"" + table.system_key + "#" + table.key + "\"";
}

const sectors::System* RealSystemExtensions::find(std::uint64_t index) const {
    if (index > 255) return nullptr;
    const auto it = systems.find(static_cast<std::uint8_t>(index));
    return it == systems.end() ? nullptr : &it->second;
}

sectors::System* RealSystemExtensions::find(std::uint64_t index) {
    return const_cast<sectors::System*>(static_cast<const RealSystemExtensions&>(*this).find(index));
}

const sectors::System* flight_record(const std::vector<sectors::System>& stock, const RealSystemExtensions& extensions,
                                     std::uint64_t index, bool use_extensions) {
    if (use_extensions) {
        if (const sectors::System* copy = extensions.find(index)) return copy;
    }
    return index < stock.size() ? &stock[index] : nullptr;
}

void add_real_system_table(const std::vector<sectors::System>& stock, RealSystemExtensions& extensions,
                           const universe::ModEncounterTable& table, RealEncounterCounts& counts) {
    const std::string label = encounter_table_label(table);
    if (!table.flight_index || *table.flight_index >= stock.size()) {
        counts.notes.push_back(label + ": its system has no SECTORS.IFF record");
        return;
    }
    const std::uint8_t index = *table.flight_index;
    sectors::System& copy = extensions.systems.try_emplace(index, stock[index]).first->second;

    for (const std::uint16_t record : table.taken_out) {
        sectors::WandRecord* squad = stock_squad(copy, table.tag, record);
        if (squad == nullptr) {
            counts.notes.push_back(no_stock_record(label, record));
            continue;
        }
        squad->skip = 1;
        ++counts.taken_out;
    }
    for (const universe::ModStockChange& change : table.changes) {
        sectors::WandRecord* squad = stock_squad(copy, table.tag, change.record);
        if (squad == nullptr) {
            counts.notes.push_back(no_stock_record(label, change.record));
            continue;
        }
        squad->variant = change.ship;
        squad->ship_class = change.ship_class;
        squad->formation = static_cast<std::uint8_t>(change.count & 0xFF);
        if (change.pilot_changed) {
            squad->cast_index = static_cast<std::uint16_t>(copy.cast.size());
            copy.cast.push_back(change.pilot);
        }
        ++counts.changed;
    }
    if (table.rows.empty()) {
        ++counts.tables;
        return;
    }
    const auto key = static_cast<std::uint16_t>(index * 256u + table.tag);
    const std::size_t scene = place_scene(copy, key);
    counts.squads_added += write_encounter_rows(copy, index, table.tag, scene, table, true);
    ++counts.tables;
}

RealSystemEncounters add_real_system_encounters(const std::vector<sectors::System>& stock,
                                                const universe::EncountersMod& encounters) {
    RealSystemEncounters out;
    for (const universe::ModEncounterTable& table : encounters.tables) {
        if (table.flight_index) add_real_system_table(stock, out.extensions, table, out.counts);
    }
    return out;
}

}  // namespace voidhaul::game
