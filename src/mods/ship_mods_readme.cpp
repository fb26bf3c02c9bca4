#include "mods/ship_mods_readme.h"

namespace voidhaul::ship_mods {

std::string ship_mods_readme_text() {
    return R"(EXPERIMENTAL: ships mods add variants of the stock NPC ships (Enhanced
and Modern only; Classic ignores them).

A mod is a folder of its own here (content/mods/ships/<mod>/) or a layer of
a pack (content/mods/packs/<mod>/ships/) holding ships.json, a JSON5
document that describes each variant and the stock ship it is based on.
A file that has a mistake is not used, and the log says why. Changes apply
at the next start.
)";
}

}  // namespace voidhaul::ship_mods
