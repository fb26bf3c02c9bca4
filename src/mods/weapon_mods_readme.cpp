#include "mods/weapon_mods_readme.h"

namespace voidhaul::weapons_mods {

std::string weapon_mods_readme_text() {
    return R"(EXPERIMENTAL: weapon mods change the guns (Enhanced and Modern only).

A mod is a folder of its own here (content/mods/weapons/<mod>/) or a layer
of a pack (content/mods/packs/<mod>/weapons/) holding weapons.json, a JSON5
document that changes stock guns or adds new ones. Classic ignores weapon
mods. A file that has a mistake is not used, and the log says why. Changes
apply at the next start.
)";
}

}  // namespace voidhaul::weapons_mods
