#pragma once

#include <string>

namespace voidhaul::shipstuff_mods {

// The README.txt of content/mods/items; the same text every call.
std::string item_mods_readme_text();

}  // namespace voidhaul::shipstuff_mods
