#pragma once

#include <string>

namespace voidhaul::interior_mods {

// The README.txt of content/mods/interiors; the same text every call.
std::string interior_mods_readme_text();

}  // namespace voidhaul::interior_mods
