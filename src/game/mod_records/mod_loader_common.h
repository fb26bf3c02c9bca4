#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The common layer loader of the content mods: the rules of a layer folder under
// content/mods, its scan into mods to load and warnings, and the reading of a mod's layer
// file. Only what the init mods need is here; the other layers' rules join it later.
namespace voidhaul::mod_loader {

// Constant texts; `second_file` may be null.
struct LayerRules {
    const char* kind;         // the layer folder's name under content/mods
    const char* file;         // the JSON5 file a mod folder holds
    const char* label;        // how messages name a mod of the layer
    const char* name_prefix;  // put before a folder-name reason; ends with a blank
    const char* second_file;
};

const LayerRules& init_rules();

// Either a mod to load (`name` and `folder`) or a warning about what is not read.
struct LayerEntry {
    std::string name;
    std::string folder;
    std::string warning;
    std::string warning_mod;  // the mod folder the warning is about; empty for a loose file

    bool operator==(const LayerEntry&) const = default;
};

struct ModFolderCheck {
    bool seen = false;      // holds the layer's file in some letter case
    bool readable = false;  // holds it under its exact name
    std::vector<std::string> warnings;
};

// True for "packs" in any letter case.
bool reserved_packs_name(std::string_view name);
// Why a mod folder of that name is skipped; nothing when the name is acceptable.
std::optional<std::string> folder_name_warning(const std::string& name, const LayerRules& rules);
ModFolderCheck check_mod_folder(const std::filesystem::path& folder, const std::string& name, const LayerRules& rules);

// The loose-file warnings first, then folder by folder in byte order of the names: each
// folder's warnings, then its mod entry. A missing layer folder gives nothing. Logs nothing.
std::vector<LayerEntry> scan_layer_folder(const std::string& root, const LayerRules& rules);

// Mod layer files are hand-written JSON5; this leaves room for any real one.
inline constexpr std::uint64_t kMaxLayerFileBytes = 4194304;

// Reads <folder>/<file> whole into `text`. On failure `error` gets the reason ("cannot be
// read", the too-large text, or why the name leads out of the folder) and `text` must not be
// used; a file over the limit is not opened.
void read_layer_file(const std::string& folder, const char* file, std::string& text, std::string& error);

}  // namespace voidhaul::mod_loader
