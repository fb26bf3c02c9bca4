#include "game/new_game/init_mod_records.h"

namespace voidhaul::game::init_mods {

const LoadedInitMod* InitMods::find(std::string_view name) const {
    for (const LoadedInitMod& mod : mods) {
        if (mod.mod_name == name) return &mod;
    }
    return nullptr;
}

}  // namespace voidhaul::game::init_mods
