#pragma once

#include <cstddef>

// The catalogue texts the program carries, in the catalogue file format (formats/texts/i18n.h).
namespace voidhaul::i18n {

// Every UI key with its English text: plain ASCII, LF line ends. Written out for translators
// as voidhauler_en.i18n and never loaded into the lookup.
extern const char kEnglishCatalogText[];
extern const std::size_t kEnglishCatalogTextSize;

// The same keys in Spanish: UTF-8, LF line ends, used when the UI language is "es".
extern const char voidhaul_builtin_i18n_es[];
extern const std::size_t voidhaul_builtin_i18n_es_size;

}  // namespace voidhaul::i18n
