#include "platform/locations/paths.h"

#include <filesystem>

#include "util/ascii.h"

namespace voidhaul::platform {
namespace {

// The part of a path up to and including its last '/' or '\'; empty when it has neither.
std::string dir_of(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string file_name_of(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Comparison key of a folder: backslashes as '/', lexically normal, no trailing '/'. Letter
// case is kept and nothing is made absolute or resolved on disk.
std::string normalized_dir_key(const std::string& dir) {
    std::string slashed = dir;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    std::string key = std::filesystem::path(slashed).lexically_normal().generic_string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

struct Candidate {
    std::int32_t entry = -1;
    std::string folder;
    std::string name;
};

void add_dir(std::vector<DataSearchEntry>& list, const std::string& dir, DataEntryKind kind,
             const std::string& language = {}) {
    if (dir.empty()) return;
    const std::string key = normalized_dir_key(dir);
    for (const DataSearchEntry& e : list) {
        if (e.kind != DataEntryKind::kCommandLine && !e.dir.empty() && normalized_dir_key(e.dir) == key)
            return;
    }
    DataSearchEntry entry;
    entry.dir = with_trailing_separator(dir);
    entry.kind = kind;
    entry.language = language;
    list.push_back(std::move(entry));
}

void resolve_one(DataFile file, const std::vector<DataSearchEntry>& list, const ProbeFunction& probe,
                 DataResolution& out) {
    const std::string name = data_file_name(file);
    std::vector<Candidate> candidates;
    if (!is_archive(file)) {
        const FileMatch& archive = out[archive_for(file)];
        if (archive.entry >= 0) candidates.push_back({archive.entry, dir_of(archive.path), name});
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DataSearchEntry& e = list[i];
        const auto index = static_cast<std::int32_t>(i);
        if (e.kind == DataEntryKind::kCommandLine) {
            if (e.file_kind == file) candidates.push_back({index, e.dir, file_name_of(e.file)});
            continue;
        }
        bool seen = false;
        for (const Candidate& c : candidates) {
            if (same_dir(c.folder, e.dir) && ascii::iequals(c.name, name)) {
                seen = true;
                break;
            }
        }
        if (!seen) candidates.push_back({index, e.dir, name});
    }

    FileMatch& match = out[file];
    bool found = false;
    for (const Candidate& c : candidates) {
        const ProbedFile probed = probe(c.folder, c.name);
        if (probed.exists) {
            if (!found) {
                found = true;
                match.entry = c.entry;
                match.path = with_trailing_separator(c.folder) + c.name;
                match.size = probed.size;
                match.modified = probed.modified;
            } else if (c.entry != match.entry) {
                if (probed.size == match.size && probed.modified == match.modified)
                    match.identical_copies.push_back(c.entry);
                else
                    match.different_copies.push_back(c.entry);
            }
        } else if (!probed.case_variant.empty()) {
            match.case_variants.emplace_back(c.entry, with_trailing_separator(c.folder) + probed.case_variant);
        }
    }
}

}  // namespace

const char* data_file_name(DataFile file) {
    switch (file) {
        case DataFile::kMainArchive: return "TESS.TRE";
        case DataFile::kMainInit: return "INITCFG.PAK";
        case DataFile::kExpansionArchive: return "VF.TRE";
        case DataFile::kExpansionInit: return "INITVF.PAK";
    }
    return "";
}

DataFile archive_for(DataFile file) {
    return file == DataFile::kExpansionInit ? DataFile::kExpansionArchive : DataFile::kMainArchive;
}

bool is_archive(DataFile file) {
    return file == DataFile::kMainArchive || file == DataFile::kExpansionArchive;
}

const char* data_entry_kind_label(DataEntryKind kind) {
    switch (kind) {
        case DataEntryKind::kCommandLine: return "command line";
        case DataEntryKind::kLangDataArg: return "--lang-data";
        case DataEntryKind::kLangDataEnv: return "VOIDHAUL_LANG_DATA";
        case DataEntryKind::kLangDataUser: return "yours, for the language";
        case DataEntryKind::kDataArg: return "--data";
        case DataEntryKind::kDataEnv: return "VOIDHAUL_DATA";
        case DataEntryKind::kUser: return "yours";
        case DataEntryKind::kCopies: return "copies";
        case DataEntryKind::kHome: return "home";
        case DataEntryKind::kProgram: return "program";
    }
    return "";
}

bool is_language_entry(DataEntryKind kind) {
    return kind == DataEntryKind::kLangDataArg || kind == DataEntryKind::kLangDataEnv ||
           kind == DataEntryKind::kLangDataUser;
}

std::string with_trailing_separator(std::string path) {
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path;
}

bool same_dir(const std::string& a, const std::string& b) {
    if (a.empty()) return b.empty();
    if (b.empty()) return false;
    return normalized_dir_key(a) == normalized_dir_key(b);
}

char path_list_separator() { return ':'; }

std::vector<std::string> split_path_list(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::vector<DataSearchEntry> build_data_search_list(const DataSearchInputs& inputs) {
    std::vector<DataSearchEntry> list;

    const std::string language = normalized_language_code(inputs.language);
    if (valid_language_code(language)) {
        const struct {
            const std::vector<LanguageDataDir>* dirs;
            DataEntryKind kind;
        } groups[] = {
            {&inputs.language_dirs, DataEntryKind::kLangDataArg},
            {&inputs.lang_data_env, DataEntryKind::kLangDataEnv},
            {&inputs.lang_data_user, DataEntryKind::kLangDataUser},
        };
        for (const auto& group : groups) {
            for (const LanguageDataDir& d : *group.dirs) {
                if (normalized_language_code(d.code) == language) add_dir(list, d.dir, group.kind, language);
            }
        }
    }

    if (!inputs.data_path.empty()) {
        DataSearchEntry entry;
        entry.dir = with_trailing_separator(dir_of(inputs.data_path));
        entry.kind = DataEntryKind::kCommandLine;
        entry.file = inputs.data_path;
        entry.file_kind = inputs.data_path_file;
        list.push_back(std::move(entry));
    }

    for (const std::string& d : inputs.data_dirs) add_dir(list, d, DataEntryKind::kDataArg);
    for (const std::string& d : inputs.data_env) add_dir(list, d, DataEntryKind::kDataEnv);
    for (const std::string& d : inputs.user_dirs) add_dir(list, d, DataEntryKind::kUser);
    if (!inputs.home.empty()) add_dir(list, with_trailing_separator(inputs.home) + "data", DataEntryKind::kCopies);
    add_dir(list, inputs.home, DataEntryKind::kHome);
    add_dir(list, inputs.program_dir, DataEntryKind::kProgram);
    return list;
}

DataResolution resolve_game_data(const std::vector<DataSearchEntry>& list, const ProbeFunction& probe) {
    if (!probe) throw std::bad_function_call();
    DataResolution resolution;
    // Each archive is settled before its init file, which is first looked for beside it.
    for (DataFile file : {DataFile::kMainArchive, DataFile::kExpansionArchive, DataFile::kMainInit,
                          DataFile::kExpansionInit})
        resolve_one(file, list, probe, resolution);
    return resolution;
}

std::string archive_to_load(const DataResolution& resolution, const std::vector<DataSearchEntry>& list,
                            DataFile file, const std::string& explicit_path) {
    const auto index = static_cast<std::size_t>(file);
    if (index >= resolution.files.size()) return explicit_path;
    const FileMatch& match = resolution.files[index];
    if (match.entry >= 0 && static_cast<std::size_t>(match.entry) < list.size() &&
        is_language_entry(list[static_cast<std::size_t>(match.entry)].kind))
        return match.path;
    return explicit_path.empty() ? match.path : explicit_path;
}

}  // namespace voidhaul::platform
