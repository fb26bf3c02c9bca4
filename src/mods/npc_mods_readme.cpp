#include "mods/npc_mods_readme.h"

namespace voidhaul::npc_mods {

std::string npc_mods_readme_text() {
    return R"(NPC MODS: the people of the stock bars
======================================

NPC mods change who sits in the bars of the bases, what they say, and the
pilots met on the comm channel (Enhanced and Modern only; Classic ignores
them). A mod is a folder of its own here (content/mods/npcs/<mod>/) or a
layer of a pack (content/mods/packs/<mod>/npcs/). A file that has a mistake
is not used, and the log says why. Changes apply at the next start.
)";
}

}  // namespace voidhaul::npc_mods
