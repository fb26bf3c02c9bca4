#pragma once

#include <string>
#include <string_view>

// The home folder skeleton: the optional folders and the README.txt that explains each,
// written afresh at every start. Every function takes the home folder ending in a separator
// and fails silently: a start-up never stops here.
//
// The folders whose READMEs or starter files come from the game and mod readers (wingmen,
// the mod kinds) are laid out by mods/home_mod_folders.h, above those readers; the i18n
// folder's languages come from the UI text catalogues, which call prepare_i18n_folder.

namespace voidhaul::home_folders {

// Writes the text to <path>.tmp and renames it over path. False when it cannot.
bool write_readme(const std::string& path, std::string_view text);

// README.txt in the home folder.
void ensure_root_readme(const std::string& home);
// README.txt in the program folder (call only when it is not the home folder). A README.txt
// there that is not ours (its first line is not "VOIDHAULER") is left alone.
void ensure_program_folder_note(const std::string& program_dir, const std::string& home);
// home + "savegame" (one level) with its README; returns that path (no trailing separator).
std::string ensure_savegame_folder(const std::string& home);
// home + "alpha" (one level) with its README; returns that path (no trailing separator).
std::string ensure_alpha_folder(const std::string& home);
// content, content/tess and content/vf (one level each) and content/README.txt.
void ensure_content_override_folder(const std::string& home);
// content/mods/packs with its parents, and content/mods/README.txt.
void ensure_mods_folder(const std::string& home);
// content/i18n (one level) and its README; returns the folder (no trailing separator). The
// UI text catalogues plant their English file there and discover the languages.
std::string prepare_i18n_folder(const std::string& home);
// content/wingmen (one level) and its README; returns the folder (no trailing separator).
std::string prepare_wingmen_folder(const std::string& home);
// home + relative, created with its missing parents, and README.txt in it with the text.
void ensure_readme_folder(const std::string& home, const std::string& relative, std::string_view text);

// The texts this layer owns.
std::string home_readme_text();
std::string program_folder_note_text(const std::string& home);
std::string savegame_readme_text();
std::string alpha_readme_text();
std::string content_readme_text();
std::string i18n_readme_text();
std::string wingmen_readme_text();
std::string mods_readme_text();

// The first line of the home README and of the program folder note: how a README.txt in
// the program folder is known to be ours.
inline constexpr std::string_view kReadmeTitle = "VOIDHAULER";

}  // namespace voidhaul::home_folders
