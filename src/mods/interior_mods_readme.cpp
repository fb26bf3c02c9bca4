#include "mods/interior_mods_readme.h"

namespace voidhaul::interior_mods {

std::string interior_mods_readme_text() {
    return R"(Voidhauler interior mods
========================

Interior mods change the rooms of the bases: their pictures, the hot spots
and where each one leads (Enhanced and Modern only; Classic ignores them).

A mod is a folder of its own here (content/mods/interiors/<mod>/) or a layer
of a pack (content/mods/packs/<mod>/interiors/). A file that has a mistake
is not used, and the log says why. Changes apply at the next start.
)";
}

}  // namespace voidhaul::interior_mods
