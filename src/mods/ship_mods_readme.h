#pragma once

#include <string>

namespace voidhaul::ship_mods {

// The README.txt of content/mods/ships; the same text every call.
std::string ship_mods_readme_text();

}  // namespace voidhaul::ship_mods
