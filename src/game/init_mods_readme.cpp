#include "game/init_mods_readme.h"

namespace voidhaul::game::init_mods {

std::string init_mods_readme_text() {
    return R"(content/mods/init -- how a NEW game starts (experimental)

An init mod changes the pilot a New Game starts with: the credits, the
starting ship and its weapons and equipment. Put each mod in a folder of
its own here (content/mods/init/<mod>/) or in a pack
(content/mods/packs/<mod>/init/). Enhanced and Modern only; Classic
ignores init mods, and savegames that already exist are not changed.

Voidhauler rewrites this README.txt at every start: keep your own notes in
another file.
)";
}

}  // namespace voidhaul::game::init_mods
