#include "mods/home_mod_folders.h"

#include "game/fleet/callsigns_catalog.h"
#include "game/new_game/init_mods_readme.h"
#include "mods/interior_mods_readme.h"
#include "mods/item_mods_readme.h"
#include "mods/mission_mods_readme.h"
#include "mods/npc_mods_readme.h"
#include "mods/ship_mods_readme.h"
#include "mods/universe_mods_readme.h"
#include "mods/weapon_mods_readme.h"
#include "platform/locations/home_folders.h"

namespace voidhaul::home_folders {

std::vector<i18n::Language> ensure_i18n_folder(const std::string& home) {
    const std::string folder = prepare_i18n_folder(home);
    i18n::write_default_english_catalog(folder + "/voidhauler_en.i18n");
    return i18n::discover_languages(folder);
}

void ensure_wingmen_folder(const std::string& home) {
    const std::string folder = prepare_wingmen_folder(home);
    game::write_default_callsigns_catalog(folder + "/callsigns.json");
}

void ensure_universe_mods_folder(const std::string& home) {
    ensure_readme_folder(home, "content/mods/universe", universe::universe_mods_readme_text());
}

void ensure_weapon_mods_folder(const std::string& home) {
    ensure_readme_folder(home, "content/mods/weapons", weapons_mods::weapon_mods_readme_text());
}

void ensure_item_mods_folder(const std::string& home) {
    ensure_readme_folder(home, "content/mods/items", shipstuff_mods::item_mods_readme_text());
}

void ensure_mission_mods_folder(const std::string& home) {
    ensure_readme_folder(home, "content/mods/missions", mission_mods::mission_mods_readme_text());
}

void ensure_ship_mods_folder(const std::string& home) {
    ensure_readme_folder(home, "content/mods/ships", ship_mods::ship_mods_readme_text());
}

void ensure_interior_mods_folder(const std::string& home) {
    ensure_readme_folder(home, "content/mods/interiors", interior_mods::interior_mods_readme_text());
}

void ensure_npc_mods_folder(const std::string& home) {
    ensure_readme_folder(home, "content/mods/npcs", npc_mods::npc_mods_readme_text());
}

void ensure_init_mods_folder(const std::string& home) {
    ensure_readme_folder(home, "content/mods/init", game::init_mods::init_mods_readme_text());
}

void ensure_home_skeleton(const std::string& home) {
    ensure_savegame_folder(home);
    ensure_alpha_folder(home);
    ensure_content_override_folder(home);
    ensure_i18n_folder(home);
    ensure_wingmen_folder(home);
    ensure_mods_folder(home);
    ensure_universe_mods_folder(home);
    ensure_weapon_mods_folder(home);
    ensure_item_mods_folder(home);
    ensure_mission_mods_folder(home);
    ensure_ship_mods_folder(home);
    ensure_interior_mods_folder(home);
    ensure_npc_mods_folder(home);
    ensure_init_mods_folder(home);
}

}  // namespace voidhaul::home_folders
