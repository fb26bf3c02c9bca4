#include "formats/texts/i18n.h"

#include "formats/texts/archive_text.h"
#include "formats/texts/text_codec.h"
#include "platform/logging/client_log.h"
#include "platform/os/replace_file.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_set>

namespace voidhaul::i18n {

namespace {

namespace fs = std::filesystem;

using Entries = std::unordered_map<std::string, std::string>;

// The translation file's entries.
Entries& g_table() {
    static Entries table;
    return table;
}

// The chosen language's built-in catalogue.
Entries& g_builtin() {
    static Entries table;
    return table;
}

// Keys whose refused text was already reported, so a screen drawn every frame warns once.
std::unordered_set<std::string>& g_refused() {
    static std::unordered_set<std::string> keys;
    return keys;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kFilePrefix = "voidhauler_";
constexpr std::string_view kFileSuffix = ".i18n";

void parse_line(std::string& line, bool first, Entries& entries) {
    if (first && line.size() >= kBom.size() && std::string_view(line).substr(0, kBom.size()) == kBom)
        line.erase(0, kBom.size());
    if (line.empty()) return;
    if (line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') return;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return;
    std::string value;
    value.reserve(line.size() - eq - 1);
    for (std::size_t i = eq + 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
            value.push_back('\n');
            ++i;
        } else {
            value.push_back(line[i]);
        }
    }
    entries[line.substr(0, eq)] = std::move(value);
}

Entries parse_lines(std::istream& in) {
    Entries entries;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        parse_line(line, first, entries);
        first = false;
    }
    return entries;
}

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool same_conversions(std::string_view text, std::string_view english) {
    if (text.find('%') == std::string_view::npos && english.find('%') == std::string_view::npos)
        return true;
    return archive_text::printf_conversions(text) == archive_text::printf_conversions(english);
}

// Call sites fill a text with printf in the order of the English one; a text with other
// conversions would read the wrong arguments, so it is passed over for the next choice.
bool usable(const std::string& key, const std::string& text, const std::string& english,
            const char* source) {
    if (same_conversions(text, english)) return true;
    if (g_refused().insert(key).second)
        screens::log_message(screens::Warning, "i18n",
                             "%s: the %s text has other printf conversions than the English one; "
                             "that text in English",
                             key.c_str(), source);
    return false;
}

struct Choice {
    const std::string* text = nullptr;
    bool from_archive = false;
};

// Translation, then the archive's own translated string, then the built-in catalogue, then
// the caller's English; a translation that only repeats the English gives way to the archive.
Choice choose(const std::string& key, const std::string& english) {
    const std::string* translation = nullptr;
    if (auto it = g_table().find(key); it != g_table().end()) translation = &it->second;
    const std::string* archive = archive_text::bridged_text(key);
    const std::string* builtin = nullptr;
    if (auto it = g_builtin().find(key); it != g_builtin().end()) builtin = &it->second;

    if (translation && archive && *translation == english && usable(key, *archive, english, "archive"))
        return {archive, true};
    if (translation && usable(key, *translation, english, "translated")) return {translation, false};
    if (archive && usable(key, *archive, english, "archive")) return {archive, true};
    if (builtin && usable(key, *builtin, english, "built-in")) return {builtin, false};
    return {&english, false};
}

}  // namespace

std::unordered_map<std::string, std::string> parse_catalog(std::string_view text) {
    std::istringstream in{std::string(text)};
    return parse_lines(in);
}

void load(const std::string& path) {
    g_table().clear();
    g_refused().clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    g_table() = parse_lines(in);
}

void load_language(const std::string& path, const std::string& code) {
    load(path);
    g_builtin() = parse_catalog(builtin_catalog(code));
}

std::string for_fonts(const std::string& text) {
    text_codec::Options options;
    options.keep_controls = true;
    options.keep_newlines = false;
    options.fold = true;
    return text_codec::encode(text, text_codec::active_charset(), options);
}

std::string get(const std::string& key, const std::string& english) {
    const Choice choice = choose(key, english);
    if (choice.from_archive) return *choice.text;
    return for_fonts(*choice.text);
}

std::string get_raw(const std::string& key, const std::string& english) {
    const Choice choice = choose(key, english);
    if (choice.from_archive) return text_codec::decode(*choice.text, text_codec::active_charset());
    return *choice.text;
}

// Language discovery.

namespace {

const std::map<std::string, std::string>& known_names() {
    static const std::map<std::string, std::string> kKnownNames = {
        {"en", "English"}, {"de", "German"},     {"fr", "French"}, {"es", "Spanish"},
        {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"pl", "Polish"},
        {"nl", "Dutch"},   {"cs", "Czech"},      {"hu", "Hungarian"}, {"sv", "Swedish"},
        {"ja", "Japanese"}, {"zh", "Chinese"},   {"ko", "Korean"},
    };
    return kKnownNames;
}

const std::map<std::string, std::string>& english_names() {
    static const std::map<std::string, std::string> kEnglishNames = [] {
        auto names = known_names();
        names.erase("en");
        return names;
    }();
    return kEnglishNames;
}

bool valid_code(std::string_view code) {
    if (code.size() < 2 || code.size() > 3) return false;
    for (char c : code)
        if (c < 'a' || c > 'z') return false;
    return true;
}

std::string catalog_file_name(std::string_view code) {
    return std::string(kFilePrefix) + std::string(code) + std::string(kFileSuffix);
}

}  // namespace

void write_default_english_catalog(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    // Anything there, of any kind, stays; an unknown status is tried like a missing one.
    if (!ec && status.type() != fs::file_type::not_found) return;
    platform::replace_file_text(path, english_catalog_text());
}

std::vector<Language> discover_languages(const std::string& folder) {
    std::set<std::string> codes = {"en"};
    for (auto& code : builtin_languages()) codes.insert(code);

    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (!ec && fs::exists(status)) {
        fs::directory_iterator it(folder, ec);
        const fs::directory_iterator end;
        // A listing that fails part-way keeps what it found so far.
        for (; !ec && it != end; it.increment(ec)) {
            std::error_code entry_ec;
            if (!it->is_regular_file(entry_ec) || entry_ec) continue;
            const std::string name = it->path().filename().string();
            const std::string lower = lower_ascii(name);
            if (lower.size() <= kFilePrefix.size() + kFileSuffix.size()) continue;
            if (lower.compare(0, kFilePrefix.size(), kFilePrefix) != 0) continue;
            if (lower.compare(lower.size() - kFileSuffix.size(), kFileSuffix.size(), kFileSuffix) != 0)
                continue;
            codes.insert(lower.substr(kFilePrefix.size(),
                                      lower.size() - kFilePrefix.size() - kFileSuffix.size()));
        }
    }

    std::vector<Language> languages;
    for (const std::string& code : codes) {
        auto known = known_names().find(code);
        languages.push_back({code, known != known_names().end() ? known->second + " (" + code + ")" : code});
    }
    return languages;
}

std::string native_language_name(const std::string& folder, const std::string& code) {
    const std::string lower = lower_ascii(code);
    // A code never names a path of its own: only plain names are looked for in the folder.
    if (lower.find('/') == std::string::npos && lower.find('\0') == std::string::npos) {
        std::ifstream in(fs::path(folder) / catalog_file_name(lower), std::ios::binary);
        if (in) {
            const Entries entries = parse_lines(in);
            if (auto it = entries.find("language_name"); it != entries.end() && !it->second.empty())
                return it->second;
        }
    }
    const Entries builtin = parse_catalog(builtin_catalog(lower));
    if (auto it = builtin.find("language_name"); it != builtin.end() && !it->second.empty())
        return it->second;
    if (lower == "en") return "English";
    if (auto it = english_names().find(lower); it != english_names().end())
        return it->second + " (" + lower + ")";
    return lower;
}

std::vector<Language> language_choices(const std::string& folder,
                                       const std::vector<std::string>& extra_codes) {
    std::set<std::string> codes;
    for (const Language& language : discover_languages(folder)) codes.insert(language.code);
    for (const std::string& code : extra_codes) {
        std::string lower = lower_ascii(code);
        if (valid_code(lower)) codes.insert(std::move(lower));
    }
    std::vector<Language> choices;
    choices.push_back({"en", native_language_name(folder, "en")});
    for (const std::string& code : codes)
        if (code != "en") choices.push_back({code, native_language_name(folder, code)});
    return choices;
}

}  // namespace voidhaul::i18n
