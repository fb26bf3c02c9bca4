#include "formats/saves/savegame_names.h"

#include <utility>
#include <vector>

namespace voidhaul::savegame {

void register_mod_cargo_type(std::uint8_t id, std::string name) {
    if (id < kFirstModCargoId || id > kLastModCargoId) return;
    std::vector<ModCargoType> types = mod_cargo_types();
    for (ModCargoType& type : types) {
        if (type.id == id) {
            type.name = std::move(name);
            set_mod_cargo_types(std::move(types));
            return;
        }
    }
    ModCargoType type;
    type.id = id;
    type.name = std::move(name);
    types.push_back(std::move(type));
    set_mod_cargo_types(std::move(types));
}

void clear_mod_cargo_types() { set_mod_cargo_types({}); }

}  // namespace voidhaul::savegame
