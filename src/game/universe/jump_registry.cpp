#include "game/universe/jump_registry.h"

#include <algorithm>

namespace voidhaul::game {

namespace {

bool has_hash(const std::string& text) { return text.find('#') != std::string::npos; }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

const std::string& system_key_of(const SyntheticSystem& system) {
    return system.key.empty() ? system.name : system.key;
}

}  // namespace

std::uint8_t default_fallback_base(int category) {
    switch (static_cast<NavCategory>(category)) {
        case NavCategory::pleasure: return 34;
        case NavCategory::refinery: return 22;
        case NavCategory::mining: return 15;
        case NavCategory::agricultural: return 17;
        case NavCategory::pirate: return 8;
        default: return 32;
    }
}

JumpRegistry::JumpRegistry(std::vector<sectors::System>& stock_systems) : stock_systems_(stock_systems) {}

void JumpRegistry::set_real_system_keys(std::vector<std::pair<std::uint32_t, std::string>> keys) {
    real_system_keys_ = std::move(keys);
}

void JumpRegistry::set_extensions_in_effect(std::function<bool()> predicate) {
    extensions_in_effect_ = std::move(predicate);
}

bool JumpRegistry::refuse(std::string* error, std::string message) const {
    if (error != nullptr) *error = std::move(message);
    return false;
}

bool JumpRegistry::register_system(SyntheticSystem system, std::string* error) {
    const std::string id = std::to_string(system.id);
    if (system.id < 100 || (system.id <= 255 && real_system(system.id) != nullptr)) {
        return refuse(error, "system id " + id + " is reserved (below 100 or a SECTORS.IFF system)");
    }
    if (synthetic(system.id) != nullptr) return refuse(error, "system id " + id + " is already registered");
    if (system.name.empty()) return refuse(error, "system " + id + " has no name");
    const std::string& key = system_key_of(system);
    if (has_hash(key)) return refuse(error, "system key " + quoted(key) + " contains '#'");
    if (handle_for_key(key)) return refuse(error, "system key " + quoted(key) + " is already registered");
    registered_systems_.push_back(std::move(system));
    return accept();
}

bool JumpRegistry::register_engine_built_system(SyntheticSystem system, std::string* error) {
    const std::string id = std::to_string(system.id);
    if (system.id > 255 || real_system(system.id) == nullptr) {
        return refuse(error, "engine-built system " + id + " has no record in the systems vector");
    }
    if (engine_built(system.id) != nullptr) return refuse(error, "system id " + id + " is already registered");
    if (system.name.empty()) return refuse(error, "system " + id + " has no name");
    const std::string& key = system_key_of(system);
    if (has_hash(key)) return refuse(error, "system key " + quoted(key) + " contains '#'");
    // The system's own record answers to the record's label, which is normally the name it
    // is registered under: that is not another system holding the key.
    const std::optional<std::uint32_t> holder = handle_for_key(key);
    if (holder && *holder != system.id) return refuse(error, "system key " + quoted(key) + " is already registered");
    engine_built_systems_.push_back(std::move(system));
    return accept();
}

bool JumpRegistry::register_faction(RegistryFaction faction, std::string* error) {
    if (faction.key.empty()) return refuse(error, "faction without a key");
    for (const RegistryFaction& f : registered_factions_) {
        if (f.key == faction.key) return refuse(error, "faction key " + quoted(faction.key) + " is already registered");
    }
    registered_factions_.push_back(std::move(faction));
    return accept();
}

bool JumpRegistry::register_sector(RegistrySector sector, std::string* error) {
    if (sector.key.empty()) return refuse(error, "sector without a key");
    for (const RegistrySector& s : registered_sectors_) {
        if (s.key == sector.key) return refuse(error, "sector key " + quoted(sector.key) + " is already registered");
    }
    registered_sectors_.push_back(std::move(sector));
    return accept();
}

bool JumpRegistry::register_jump(RegistryJumpPoint jump, std::string* error, int* nav_out) {
    if (!knows(jump.from)) return refuse(error, "jump origin " + std::to_string(jump.from) + " is not a known system");
    if (!knows(jump.to)) {
        return refuse(error, "jump destination " + std::to_string(jump.to) + " is not a known system");
    }
    if (jump.from == jump.to) return refuse(error, "jump from system " + std::to_string(jump.from) + " to itself");
    if (!jump.key.empty()) {
        if (has_hash(jump.key)) return refuse(error, "nav point key " + quoted(jump.key) + " contains '#'");
        if (nav_key_used(jump.from, jump.key)) {
            return refuse(error, "nav point key " + quoted(jump.key) + " is already used in this system");
        }
    }
    jump.nav = next_jump_nav_number(jump.from);
    jump.added = true;
    if (nav_out != nullptr) *nav_out = jump.nav;
    added_jumps_.push_back(std::move(jump));
    return accept();
}

bool JumpRegistry::register_jump(std::uint32_t from, std::uint32_t to, sim::Vector3 position, std::string* error,
                                 int* nav_out) {
    RegistryJumpPoint jump;
    jump.from = from;
    jump.to = to;
    jump.position = position;
    return register_jump(std::move(jump), error, nav_out);
}

bool JumpRegistry::register_nav_point(std::uint32_t system, SyntheticNavPoint nav_point, std::string* error) {
    if (synthetic(system) == nullptr && engine_built(system) == nullptr) {
        return refuse(error, "nav points can only be added to a registered or engine-built system");
    }
    if (nav_point.name.empty()) return refuse(error, "nav point in system " + std::to_string(system) + " has no name");
    const std::string key = nav_point.nav_key();
    if (has_hash(key)) return refuse(error, "nav point key " + quoted(key) + " contains '#'");
    if (nav_key_used(system, key)) return refuse(error, "nav point key " + quoted(key) + " is already used in this system");
    if (nav_point.start) {
        if (const std::optional<std::string> start = start_nav_point()) {
            return refuse(error, "a start nav point is already registered (" + *start + ")");
        }
    }
    std::sort(nav_point.services.begin(), nav_point.services.end());
    nav_point.nav = next_jump_nav_number(system);
    added_nav_points_.emplace_back(system, std::move(nav_point));
    return accept();
}

bool JumpRegistry::register_zone(std::uint32_t system, RegistryZone zone, std::string* error) {
    if (synthetic(system) == nullptr && engine_built(system) == nullptr) {
        return refuse(error, "zones can only be added to a registered or engine-built system");
    }
    if (zone.key.empty() || has_hash(zone.key)) {
        return refuse(error, "zone key " + quoted(zone.key) + " is empty or contains '#'");
    }
    for (const auto& [handle, z] : added_zones_) {
        if (handle == system && z.key == zone.key) {
            return refuse(error, "zone key " + quoted(zone.key) + " is already used in this system");
        }
    }
    if (!zone.nav.empty() && !nav_key_used(system, zone.nav)) {
        return refuse(error, "zone " + quoted(zone.key) + " names no nav point " + quoted(zone.nav) + " of its system");
    }
    added_zones_.emplace_back(system, std::move(zone));
    return accept();
}

bool JumpRegistry::register_encounter_table(std::uint32_t system, RegistryEncounterTable table, std::string* error) {
    const std::string key = quoted(table.key);
    const bool non_stock = engine_built(system) != nullptr || (real_system(system) == nullptr && synthetic(system) != nullptr);
    const bool stock = !non_stock && real_system(system) != nullptr;
    if (!stock && !non_stock) {
        return refuse(error, "encounter tables can only be added to a registered, engine-built or SECTORS.IFF system");
    }
    if (stock) {
        const sectors::System& record = *real_system(system);
        std::optional<std::int32_t> nav_number;
        if (table.zone.empty()) {
            for (const sectors::NavPoint& p : sectors::nav_points(record)) {
                if ("Nav " + std::to_string(p.nav_number) == table.nav) {
                    nav_number = p.nav_number;
                    break;
                }
            }
        }
        if (!nav_number) {
            return refuse(error, "encounter table " + key + " names no SECTORS.IFF nav point " + quoted(table.nav) +
                                     " of its system");
        }
        std::vector<std::uint16_t> named = table.remove;
        for (const RegistryEncounterModify& m : table.modify) named.push_back(m.record);
        for (std::uint16_t number : named) {
            const bool found = std::any_of(record.wanders.begin(), record.wanders.end(), [&](const auto& w) {
                return w.id == number && std::int32_t{w.sphere} + 1 == *nav_number;
            });
            if (!found) {
                return refuse(error, "encounter table " + key + " names no SECTORS.IFF encounter record " +
                                         std::to_string(number) + " at " + table.nav);
            }
        }
    } else if (table.replace || !table.remove.empty() || !table.modify.empty()) {
        return refuse(error, "encounter table " + key + " changes stock records outside a SECTORS.IFF system");
    }
    if (table.key.empty() || has_hash(table.key)) {
        return refuse(error, "encounter table key " + key + " is empty or contains '#'");
    }
    for (const auto& [handle, t] : added_tables_) {
        if (handle == system && t.key == table.key) {
            return refuse(error, "encounter table key " + key + " is already used in this system");
        }
    }
    if (table.nav.empty() == table.zone.empty()) {
        return refuse(error, "encounter table " + key + " needs exactly one of a nav point and a zone");
    }
    if (non_stock && !table.nav.empty() && !nav_key_used(system, table.nav)) {
        return refuse(error, "encounter table " + key + " names no nav point " + quoted(table.nav) + " of its system");
    }
    if (!table.zone.empty()) {
        const bool found = std::any_of(added_zones_.begin(), added_zones_.end(), [&](const auto& entry) {
            return entry.first == system && entry.second.key == table.zone;
        });
        if (!found) {
            return refuse(error, "encounter table " + key + " names no zone " + quoted(table.zone) + " of its system");
        }
    }
    added_tables_.emplace_back(system, std::move(table));
    return accept();
}

}  // namespace voidhaul::game
