#include "game/fleet/callsigns_catalog.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/locations/game_files.h"
#include "platform/os/replace_file.h"

namespace voidhaul::game {

std::string default_callsigns_json() {
    return R"([
  "Rook",
  "Nova",
  "Ember",
  "Kestrel",
  "Drift",
  "Cinder",
  "Halo",
  "Jinx",
  "Lark",
  "Mako",
  "Onyx",
  "Pike",
  "Quill",
  "Sable",
  "Torque",
  "Vega",
  "Wren",
  "Bishop",
  "Flint",
  "Gambit"
]
)";
}

void write_default_callsigns_catalog(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target = platform::fs_path(path);
    std::error_code ec;
    // symlink_status: a dangling link counts as something there, so nothing is written through it.
    const fs::file_status st = fs::symlink_status(target, ec);
    if (st.type() != fs::file_type::not_found) return;

    platform::replace_file_text(path, default_callsigns_json());
}

}  // namespace voidhaul::game
