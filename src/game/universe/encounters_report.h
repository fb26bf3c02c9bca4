#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/universe/real_system_encounters.h"
#include "game/universe/universe_data.h"
#include "game/universe/universe_mod_records.h"

// The encounters report for mod authors: per real star system its nav zones, the stock
// encounter records that spawn in each, the mod tables that sit on each zone and what they do
// to the records, and the records outside every nav zone. A pure function of its inputs: client
// and server write the same bytes.
namespace voidhaul::universe {

using TableRefs = std::vector<std::reference_wrapper<const ModEncounterTable>>;

// Every real system for an empty key, else the one whose key or name matches (ASCII case
// ignored); nothing, with the message in `error` when given, for a key that names none.
std::optional<std::string> encounters_report_text(const UniverseData& universe, const EncountersMod& encounters,
                                                  std::string_view system_key, std::string_view header,
                                                  std::string* error);
// "militia, novice, timid" for MIL_DP; empty for a name of another shape.
std::string pilot_template_words(const std::string& name);
// One record's line with the remarks of the zone's tables, line feed included.
std::string record_line(const RealStockRecord& record, const TableRefs& tables);
std::string table_lines(const TableRefs& tables);

}  // namespace voidhaul::universe
