#pragma once

#include <string>

namespace voidhaul::mission_mods {

// The README.txt of content/mods/missions; the same text every call.
std::string mission_mods_readme_text();

}  // namespace voidhaul::mission_mods
