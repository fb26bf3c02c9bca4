#include "game/mod_records/gun_catalog_in_effect.h"

namespace voidhaul::game {

namespace {
struct InEffect {
    const std::vector<guns::GunType>* catalog = nullptr;
    bool expansion = false;
};
InEffect& in_effect() {
    static InEffect state;
    return state;
}
}  // namespace

void set_gun_catalog_in_effect(const std::vector<guns::GunType>* catalog, bool expansion) {
    in_effect() = {catalog, expansion};
}

const std::vector<guns::GunType>* gun_catalog_in_effect() { return in_effect().catalog; }
bool gun_catalog_is_expansion() { return in_effect().expansion; }

}  // namespace voidhaul::game
