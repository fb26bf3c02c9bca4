#include "game/mod_records/mod_loader_common.h"

#include "platform/os/confined_path.h"
#include "platform/os/mod_limits.h"
#include "util/ascii.h"

#include <algorithm>
#include <system_error>

namespace voidhaul::mod_loader {

namespace {

constexpr LayerRules kInit{"init", "init.json", "init mod", "its name ", nullptr};

bool name_byte_ok(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

enum class EntryType { folder, file, other };

// From the listing, or with links followed where it gives a link or nothing.
EntryType type_of(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    std::filesystem::file_status st = entry.symlink_status(ec);
    if (ec || std::filesystem::is_symlink(st) || st.type() == std::filesystem::file_type::unknown) {
        st = std::filesystem::status(entry.path(), ec);
        if (ec) return EntryType::other;
    }
    if (std::filesystem::is_directory(st)) return EntryType::folder;
    if (std::filesystem::is_regular_file(st)) return EntryType::file;
    return EntryType::other;
}

// One level; a failure ends the listing and keeps what was gathered.
template <typename Visit>
void list_folder(const std::filesystem::path& folder, Visit visit) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) visit(*it);
}

std::vector<const char*> kind_files(const LayerRules& rules) {
    std::vector<const char*> out{rules.file};
    if (rules.second_file) out.push_back(rules.second_file);
    return out;
}

}  // namespace

const LayerRules& init_rules() { return kInit; }

bool reserved_packs_name(std::string_view name) { return ascii::iequals(name, "packs"); }

std::optional<std::string> folder_name_warning(const std::string& name, const LayerRules& rules) {
    const std::string head = "mod folder \"" + name + "\"";
    if (name.empty() || name.size() > 32) return head + " skipped: " + rules.name_prefix + "must be 1 to 32 characters";
    if (!std::all_of(name.begin(), name.end(), name_byte_ok)) {
        return head + " skipped: " + rules.name_prefix + "only letters, digits, '.', '_' and '-' are allowed";
    }
    if (ascii::iequals(name, "voidhauler")) return head + " skipped: the name is reserved for the built-in content";
    if (reserved_packs_name(name)) {
        return head + " skipped: the name is reserved for the mod packs folder content/mods/packs";
    }
    return std::nullopt;
}

ModFolderCheck check_mod_folder(const std::filesystem::path& folder, const std::string& name, const LayerRules& rules) {
    std::vector<std::string> files;
    list_folder(folder, [&](const std::filesystem::directory_entry& e) {
        if (type_of(e) == EntryType::file) files.push_back(e.path().filename().string());
    });
    std::sort(files.begin(), files.end());
    ModFolderCheck check;
    for (const char* wanted : kind_files(rules)) {
        const std::string_view n = wanted;
        for (const std::string& f : files) {
            if (f == n) {
                check.seen = check.readable = true;
            } else if (ascii::iequals(f, n)) {
                check.seen = true;
                check.warnings.push_back(name + "/" + f + " is not read: " + rules.label +
                                         " file names are lower case (rename it to " + wanted + ")");
            }
        }
    }
    return check;
}

std::vector<LayerEntry> scan_layer_folder(const std::string& root, const LayerRules& rules) {
    std::vector<LayerEntry> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec) || ec) return out;
    std::vector<std::filesystem::path> folders;
    list_folder(root, [&](const std::filesystem::directory_entry& e) {
        if (type_of(e) == EntryType::folder) {
            folders.push_back(e.path());
            return;
        }
        const std::string lowered = ascii::lower(e.path().filename().string());
        for (const char* wanted : kind_files(rules)) {
            if (lowered != wanted) continue;
            LayerEntry w;
            w.warning = std::string(wanted) + " directly in content/mods/" + rules.kind +
                        " is not read; put it in a folder named after your mod, e.g. content/mods/" + rules.kind +
                        "/mymod/" + wanted;
            out.push_back(std::move(w));
            break;
        }
    });
    std::sort(folders.begin(), folders.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
        return a.filename().string() < b.filename().string();
    });
    for (const std::filesystem::path& folder : folders) {
        const std::string name = folder.filename().string();
        ModFolderCheck check = check_mod_folder(folder, name, rules);
        if (!check.seen) continue;
        if (std::optional<std::string> bad = folder_name_warning(name, rules)) {
            out.push_back({{}, {}, std::move(*bad), name});
            continue;
        }
        for (std::string& w : check.warnings) out.push_back({{}, {}, std::move(w), name});
        if (check.readable) out.push_back({name, folder.string(), {}, {}});
    }
    return out;
}

void read_layer_file(const std::string& folder, const char* file, std::string& text, std::string& error) {
    const platform::ConfinedPath path = platform::confine_to_folder(folder, file);
    if (!path.error.empty()) {
        error = path.error;
        return;
    }
    std::string reason;
    if (!mod_limits::read_limited(path.path.string(), kMaxLayerFileBytes, "a mod's JSON file", text, &reason)) {
        error = std::move(reason);
    }
}

}  // namespace voidhaul::mod_loader
