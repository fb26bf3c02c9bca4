#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// UI texts by key. Every call site passes its key and its English text, so the program is
// complete without any catalogue; a catalogue file of the home folder, the stock archive's
// own (translated) strings and a built-in catalogue can replace that text.
//
// Catalogue text: UTF-8 lines "key=value" ended by LF (a CR before it is dropped), an
// optional byte-order mark on the first line, "#" in the first column a comment. Key and
// value are not trimmed; in a value backslash-n is a line feed and nothing else is an escape.

namespace voidhaul::i18n {

// One interface language: its lower-case code and the name shown for it.
struct Language {
    std::string code;
    std::string display_name;

    bool operator==(const Language&) const = default;
};

// The entries of a catalogue held in memory; the last line of a key wins. Never fails.
std::unordered_map<std::string, std::string> parse_catalog(std::string_view text);

// Replaces the translation table with the file's entries (empty when it cannot be opened).
void load(const std::string& path);

// load(path), then the built-in catalogue of the language (looked up by the lower-cased code)
// becomes the built-in table, or nothing when the language has none.
void load_language(const std::string& path, const std::string& code);

// The built-in catalogue text of a language code compared in lower case ("es", "ES"); an
// empty view when there is none ("en" has none: its texts are the call sites' own).
std::string_view builtin_catalog(std::string_view code);

// The codes of the built-in catalogues, sorted ascending.
std::vector<std::string> builtin_languages();

// The text for the key in the active font character set, ready for the bitmap fonts.
std::string get(const std::string& key, const std::string& english);

// The same choice of text as UTF-8, for the windows that draw with a UTF-8 font.
std::string get_raw(const std::string& key, const std::string& english);

// UTF-8 text converted into the active font character set.
std::string for_fonts(const std::string& text);

// The English text of a key of the built-in English catalogue; empty for an unknown key.
// Call sites pass it as their English default, so the catalogue stays the one source.
std::string_view english_text(std::string_view key);

// The whole built-in English catalogue, as written for translators.
std::string_view english_catalog_text();

// Writes the built-in English catalogue to the path when nothing exists there yet.
void write_default_english_catalog(const std::string& path);

// English, the built-in languages and every "voidhauler_<code>.i18n" file of the folder, each
// once, by ascending code, named in English ("German (de)").
std::vector<Language> discover_languages(const std::string& folder);

// The language's name in itself: the catalogue file's or built-in "language_name", else the
// English name with the code, else the code.
std::string native_language_name(const std::string& folder, const std::string& code);

// English first, then every other discovered or given code (2 or 3 letters, lower-cased),
// each once by ascending code, each named in itself.
std::vector<Language> language_choices(const std::string& folder,
                                       const std::vector<std::string>& extra_codes);

}  // namespace voidhaul::i18n
