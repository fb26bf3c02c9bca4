#pragma once

#include <string>

namespace voidhaul::npc_mods {

// The README.txt of content/mods/npcs; the same text every call.
std::string npc_mods_readme_text();

}  // namespace voidhaul::npc_mods
