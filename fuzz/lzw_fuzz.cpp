// LZW decoder with the PAK limit and with a small limit taken from the input.
#include "formats/archive/lzw.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last string appended may pass the limit by at most one dictionary entry.
    constexpr std::uint64_t kSlack = 4096;
    constexpr std::uint64_t kLimit = 16 * 1024 * 1024;
    const auto out = voidhaul::lzw::decode(data, size, kLimit);
    check(out.size() <= kLimit + kSlack);
    if (size >= 1) {
        const std::uint64_t small = data[0] * 16u;
        const auto cut = voidhaul::lzw::decode(data + 1, size - 1, small);
        check(cut.size() <= small + kSlack);
    }
    return 0;
}
