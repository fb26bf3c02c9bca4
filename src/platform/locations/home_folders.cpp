#include "platform/locations/home_folders.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/locations/game_files.h"
#include "platform/os/replace_file.h"

namespace voidhaul::home_folders {
namespace {

namespace fs = std::filesystem;

void make_one_level(const std::string& folder) {
    std::error_code ec;
    fs::create_directory(platform::fs_path(folder), ec);
}

void make_with_parents(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(platform::fs_path(folder), ec);
}

// Absent, or a regular file whose first line is our title.
bool program_readme_is_ours(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(platform::fs_path(path), ec);
    if (st.type() == fs::file_type::not_found) return true;
    if (ec || st.type() != fs::file_type::regular) return false;
    std::ifstream in(platform::fs_path(path), std::ios::binary);
    if (!in) return false;
    std::string first;
    std::getline(in, first);
    if (!first.empty() && first.back() == '\r') first.pop_back();
    return first == kReadmeTitle;
}

}  // namespace

bool write_readme(const std::string& path, std::string_view text) {
    return platform::replace_file_text(path, text);
}

void ensure_root_readme(const std::string& home) { write_readme(home + "README.txt", home_readme_text()); }

void ensure_program_folder_note(const std::string& program_dir, const std::string& home) {
    const std::string path = program_dir + "README.txt";
    // The program folder may ship a README of its own (or the user's): only ours is replaced.
    if (!program_readme_is_ours(path)) return;
    write_readme(path, program_folder_note_text(home));
}

std::string ensure_savegame_folder(const std::string& home) {
    const std::string folder = home + "savegame";
    make_one_level(folder);
    write_readme(folder + "/README.txt", savegame_readme_text());
    return folder;
}

std::string ensure_alpha_folder(const std::string& home) {
    const std::string folder = home + "alpha";
    make_one_level(folder);
    write_readme(folder + "/README.txt", alpha_readme_text());
    return folder;
}

void ensure_content_override_folder(const std::string& home) {
    const std::string content = home + "content";
    make_one_level(content);
    make_one_level(content + "/tess");
    make_one_level(content + "/vf");
    write_readme(content + "/README.txt", content_readme_text());
}

void ensure_mods_folder(const std::string& home) {
    const std::string mods = home + "content/mods";
    make_with_parents(mods + "/packs");
    write_readme(mods + "/README.txt", mods_readme_text());
}

std::string prepare_i18n_folder(const std::string& home) {
    const std::string folder = home + "content/i18n";
    make_one_level(folder);
    write_readme(folder + "/README.txt", i18n_readme_text());
    return folder;
}

std::string prepare_wingmen_folder(const std::string& home) {
    const std::string folder = home + "content/wingmen";
    make_one_level(folder);
    write_readme(folder + "/README.txt", wingmen_readme_text());
    return folder;
}

void ensure_readme_folder(const std::string& home, const std::string& relative, std::string_view text) {
    const std::string folder = home + relative;
    make_with_parents(folder);
    write_readme(folder + "/README.txt", text);
}

}  // namespace voidhaul::home_folders
