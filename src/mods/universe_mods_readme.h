#pragma once

#include <string>

namespace voidhaul::universe {

// The README.txt of content/mods/universe; the same text every call.
std::string universe_mods_readme_text();

}  // namespace voidhaul::universe
