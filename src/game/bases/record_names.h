#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/universe/jump_registry.h"

// Names of the base records of the system being entered, by record index: the stock archive's
// base names, or in an engine-built system the names of the mod base nearest each record. A
// record without a name has no entry.
namespace voidhaul::game {

std::map<int, std::string> base_record_names(const JumpRegistry& registry, unsigned int system,
                                             const std::vector<sectors::BaseRecord>& records, bool expansion);
// The names mod bases use in communications, in the language; empty for a stock system.
std::map<int, std::string> mod_base_comm_names(const JumpRegistry& registry, unsigned int system,
                                               const std::vector<sectors::BaseRecord>& records,
                                               std::string_view language);

}  // namespace voidhaul::game
