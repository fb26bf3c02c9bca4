// Plot-mission table: the whole input as PLOTMSNS.IFF.
#include "formats/missions/plotmsns.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto entries = voidhaul::plotmsns::parse_plotmsns(std::span<const std::uint8_t>(data, size));
    for (const auto& e : entries) {
        if (e.name.size() > 8) __builtin_trap();
    }
    if (entries.size() > size / 4) __builtin_trap();
    return 0;
}
