#pragma once

#include "game/new_game/init_mod_records.h"
#include "game/mod_records/mod_loader_common.h"

#include <string>
#include <string_view>
#include <vector>

// content/mods/init/<mod>/init.json, read once at start: one section a game ("tessarine",
// "vow_fire"); only the loaded game's section applies, the other is validated, and a file
// with any fault is ignored whole. Reports name every fault by its field path.
namespace voidhaul::game::init_mods {

// Parses one file. On success appends its warnings and returns true; at the first fault
// writes "<path>: <message>" and returns false, keeping the warnings gathered before it.
// `start` is replaced only when the loaded game's section and everything before it read
// without fault; the loaded game's start is first tried on a copy of the context's template
// session, which never changes.
bool parse_init_mod(std::string_view text, const InitModContext& ctx, InitStart& start,
                    std::vector<std::string>& warnings, std::string& error);

// Each mod entry's init.json; entries that carry a warning add it to `errors` when given.
std::vector<ModSource> read_init_mod_sources(const std::vector<mod_loader::LayerEntry>& entries,
                                             std::vector<std::string>* errors = nullptr);
std::vector<ModSource> read_init_mod_sources(const std::string& folder, std::vector<std::string>* errors = nullptr);

// One report a source and one loaded mod a source that parses; no layer errors.
InitMods build_init_mods(const InitModContext& ctx, const std::vector<ModSource>& sources);

// The sources read and built, the scan's warnings first in `layer_errors`.
InitMods load_init_mods(const std::vector<mod_loader::LayerEntry>& entries, const InitModContext& ctx);
// The same after scanning the layer folder (content/mods/init under the home folder).
InitMods load_init_mods(const std::string& folder, const InitModContext& ctx);

}  // namespace voidhaul::game::init_mods
