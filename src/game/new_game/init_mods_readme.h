#pragma once

#include <string>

namespace voidhaul::game::init_mods {

// The README.txt of content/mods/init; the same text every call.
std::string init_mods_readme_text();

}  // namespace voidhaul::game::init_mods
