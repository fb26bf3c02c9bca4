#include "mods/mission_mods_readme.h"

namespace voidhaul::mission_mods {

std::string mission_mods_readme_text() {
    return R"(content/mods/missions -- board missions (experimental)

Mission mods add missions to the mission boards of the bases (Enhanced and
Modern only; Classic ignores them). A mod is a folder of its own here
(content/mods/missions/<mod>/) or a layer of a pack
(content/mods/packs/<mod>/missions/). A file that has a mistake is not used,
and the log says why. Changes apply at the next start.

Voidhauler rewrites this README.txt at every start: keep your own notes in
another file.
)";
}

}  // namespace voidhaul::mission_mods
