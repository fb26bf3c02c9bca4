#include "formats/texts/i18n_builtin_catalogs.h"

#include "formats/texts/i18n.h"

#include <algorithm>

namespace voidhaul::i18n {

namespace {

struct CatalogRow {
    const char* code;
    const char* text;
    const std::size_t* size;
};

// The built-in catalogues that take part in the lookup. English is not one: its texts are
// the call sites' own defaults.
const CatalogRow kCatalogs[] = {
    {"es", voidhaul_builtin_i18n_es, &voidhaul_builtin_i18n_es_size},
};

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

// Codes are compared in lower case, so a Language setting of "ES" finds the Spanish texts.
std::string_view builtin_catalog(std::string_view code) {
    const std::string wanted = lower_ascii(code);
    for (const CatalogRow& row : kCatalogs)
        if (wanted == row.code) return std::string_view(row.text, *row.size);
    return {};
}

std::vector<std::string> builtin_languages() {
    std::vector<std::string> codes;
    for (const CatalogRow& row : kCatalogs) codes.emplace_back(row.code);
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string_view english_catalog_text() {
    return std::string_view(kEnglishCatalogText, kEnglishCatalogTextSize);
}

std::string_view english_text(std::string_view key) {
    static const auto kEnglish = parse_catalog(english_catalog_text());
    auto it = kEnglish.find(std::string(key));
    return it == kEnglish.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace voidhaul::i18n
