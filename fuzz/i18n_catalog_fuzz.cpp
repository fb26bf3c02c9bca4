// UI text catalogue lines: the parser over any bytes, and the printf comparison the lookup
// applies to every parsed value.
#include "formats/texts/archive_text.h"
#include "formats/texts/i18n.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = voidhaul::i18n::parse_catalog(text);
    std::size_t bytes = 0;
    for (const auto& [key, value] : entries) {
        check(key.find('=') == std::string::npos);
        check(key.find('\n') == std::string::npos);
        check(key.empty() || key[0] != '#');
        bytes += key.size() + value.size();
        for (const auto& conversion : voidhaul::archive_text::printf_conversions(value))
            check(!conversion.empty() && conversion[0] == '%');
    }
    check(bytes <= size);
    return 0;
}
