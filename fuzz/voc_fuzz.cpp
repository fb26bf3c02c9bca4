// VOC: decode any bytes; the samples never outgrow the input.
#include "formats/assets/voc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const voidhaul::voc::Sample s = voidhaul::voc::decode(bytes);
    if (s.data.size() > size) __builtin_trap();
    if (s.rate == 0 && !s.data.empty()) __builtin_trap();
    (void)voidhaul::voc::duration_s(s);
    return 0;
}
