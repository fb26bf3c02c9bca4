#include <string>

#include "platform/locations/runtime_paths.h"

namespace voidhaul::platform {

std::vector<std::string> describe_locations(int expansion) {
    std::vector<std::string> lines;
    const HomeResolution& home = home_resolution();
    lines.push_back("program folder: " + program_dir());
    lines.push_back("home: " + home.home + " (" + home_source_label(home.source) + ")");
    if (!data_language().empty()) lines.push_back("language for the game data: " + data_language());
    for (const std::string& item : rejected_language_data_env())
        lines.push_back("VOIDHAUL_LANG_DATA: \"" + item +
                        "\" is not CODE=FOLDER (a two- or three-letter code); not used");
    for (const std::string& note : home.notes) lines.push_back("home: " + note);
    if (home.user_settings_ignored) lines.push_back("home: settings in " + per_user_dir() + " are not used");

    std::vector<DataSearchEntry> list;
    const DataResolution resolution = resolve_current_game_data(expansion, &list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DataSearchEntry& e = list[i];
        std::string line = "data search " + std::to_string(i + 1) + ": ";
        line += e.kind == DataEntryKind::kCommandLine ? e.file : e.dir;
        line += std::string(" (") + data_entry_kind_label(e.kind);
        if (!e.language.empty()) line += ", " + e.language;
        line += ")";
        lines.push_back(std::move(line));
    }

    for (DataFile file : {DataFile::kMainArchive, DataFile::kMainInit, DataFile::kExpansionArchive,
                          DataFile::kExpansionInit}) {
        const FileMatch& m = resolution[file];
        std::string line = std::string(data_file_name(file)) + ": ";
        if (m.entry < 0) line += "not found";
        else line += m.path + " (search entry " + std::to_string(m.entry + 1) + ")";
        for (std::int32_t other : m.different_copies)
            line += "; a different copy in entry " + std::to_string(other + 1) + " is not used";
        for (const auto& variant : m.case_variants)
            line += "; found as " + variant.second + " (wrong letter case, not used)";
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace voidhaul::platform
