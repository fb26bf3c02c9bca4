#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/universe/universe_mod_records.h"

// Universe-mod encounter tables in real systems. The stock records are never changed: each
// real system a table touches gets a changed copy, kept apart, and flight asks for the record
// to fly through flight_record, which hands out the copy only while the mod tables of real
// systems are in effect.
namespace voidhaul::game {

// Changed copies of stock records by stock system index, each the stock record as it was when
// the first table touched it with every later table applied on top.
struct RealSystemExtensions {
    std::map<std::uint8_t, sectors::System> systems;

    // Null for an index above 255 or a system without a copy.
    const sectors::System* find(std::uint64_t index) const;
    sectors::System* find(std::uint64_t index);
};

struct RealEncounterCounts {
    std::uint64_t tables = 0;        // tables applied to a system with a SECTORS.IFF record
    std::uint64_t squads_added = 0;  // one per row
    std::uint64_t taken_out = 0;     // each time a stock squad is marked
    std::uint64_t changed = 0;
    std::vector<std::string> notes;  // one line per problem, in the order met
};

struct RealSystemEncounters {
    RealEncounterCounts counts;
    RealSystemExtensions extensions;
};

// "encounter table \"<system key>#<table key>\"": how problem lines and notes name a table.
std::string encounter_table_label(const universe::ModEncounterTable& table);

// The record to fly: the changed copy when `use_extensions` is set and the extensions hold the
// index, else the stock record at the index. Null for an index past the stock records, which
// names no record at all.
const sectors::System* flight_record(const std::vector<sectors::System>& stock, const RealSystemExtensions& extensions,
                                     std::uint64_t index, bool use_extensions);

// Applies one table (taking out and changing stock squads at its nav zone, adding its rows)
// to the copy of its system, making the copy on first touch.
void add_real_system_table(const std::vector<sectors::System>& stock, RealSystemExtensions& extensions,
                           const universe::ModEncounterTable& table, RealEncounterCounts& counts);

// Every table of the document that names a real system, in document order, from empty
// extensions and zero counts.
RealSystemEncounters add_real_system_encounters(const std::vector<sectors::System>& stock,
                                                const universe::EncountersMod& encounters);

}  // namespace voidhaul::game
