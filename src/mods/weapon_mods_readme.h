#pragma once

#include <string>

namespace voidhaul::weapons_mods {

// The README.txt of content/mods/weapons; the same text every call.
std::string weapon_mods_readme_text();

}  // namespace voidhaul::weapons_mods
