// IFF walk: the whole buffer, every FORM descended, and a range taken from the input itself.
#include "formats/iff.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void walk(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end, int depth) {
    bool malformed = false;
    const auto chunks = voidhaul::iff::iter_chunks(data, begin, end, &malformed);
    for (const auto& c : chunks) {
        check(c.tag.size() == 4);
        check(c.data_offset <= data.size() && c.data_size <= data.size() - c.data_offset);
        check(c.is_form == (c.form_type.size() == 4));
        // Ranges shrink at each level, so the recursion ends; the bound only keeps stacks small.
        if (c.is_form && depth < 200) walk(data, c.data_offset, c.data_offset + c.data_size, depth + 1);
        // Plain payloads are often walked as chunk lists too.
        if (!c.is_form && depth < 200) walk(data, c.data_offset, c.data_offset + c.data_size, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    walk(bytes, 0, size, 0);
    if (size >= 2) {
        // A range chosen by the input, possibly past the end.
        const std::uint64_t begin = data[0] % (size + 4);
        const std::uint64_t end = begin + data[1] * 2;
        bool malformed = false;
        voidhaul::iff::iter_chunks(bytes, begin, end, &malformed);
        voidhaul::iff::iter_chunks(bytes, end, begin);
    }
    return 0;
}
