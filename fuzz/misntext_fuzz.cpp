// Mission-text catalogue: the whole input as MISNTEXT.IFF.
#include "formats/missions/misntext_catalog.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const voidhaul::misntext::MisnTextCatalog c =
            voidhaul::misntext::parse_misntext(std::span<const std::uint8_t>(data, size));
        std::size_t bytes = 0;
        for (const auto& n : c.enemies) bytes += n.size();
        for (const auto& n : c.clients) bytes += n.size();
        for (const auto& e : c.entries) {
            bytes += e.summary.size();
            for (const auto& t : e.copies) bytes += t.size();
        }
        // Every text is a piece of the input; names of one chunk replace the last.
        if (bytes > size) __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
