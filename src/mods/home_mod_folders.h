#pragma once

#include <string>
#include <vector>

#include "formats/texts/i18n.h"

// The folders of the home skeleton whose README or starter file belongs to the game and mod
// readers. They live above those readers (the platform layer cannot see them); the rest of
// the skeleton is platform/locations/home_folders.h. Every function takes the home folder ending in a
// separator, creates what is missing and rewrites the README; failures are silent.

namespace voidhaul::home_folders {

// content/i18n (one level), voidhauler_en.i18n only when nothing is there, and its README;
// returns the UI languages found there.
std::vector<i18n::Language> ensure_i18n_folder(const std::string& home);

// content/wingmen (one level), callsigns.json only when nothing is there, and its README.
void ensure_wingmen_folder(const std::string& home);

// content/mods/<kind> with its missing parents, and the kind's README.
void ensure_universe_mods_folder(const std::string& home);
void ensure_weapon_mods_folder(const std::string& home);
void ensure_item_mods_folder(const std::string& home);
void ensure_mission_mods_folder(const std::string& home);
void ensure_ship_mods_folder(const std::string& home);
void ensure_interior_mods_folder(const std::string& home);
void ensure_npc_mods_folder(const std::string& home);
void ensure_init_mods_folder(const std::string& home);

// The whole skeleton below the home folder in the client's start-up order: saves, alpha,
// content overrides, language catalogues, wingmen and every mod kind.
void ensure_home_skeleton(const std::string& home);

}  // namespace voidhaul::home_folders
