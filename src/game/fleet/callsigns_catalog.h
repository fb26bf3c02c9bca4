#pragma once

#include <string>

namespace voidhaul::game {

// The built-in callsign catalogue: a JSON array of callsign strings, one a line.
std::string default_callsigns_json();

// Writes the built-in catalogue to path only when nothing at all is there (a file, a folder,
// a link: all are left alone, as is a path whose status cannot be read). Silent; never throws.
void write_default_callsigns_catalog(const std::string& path);

}  // namespace voidhaul::game
