// IFF walk: the whole buffer with every FORM descended, each plain payload walked once more,
// and a range taken from the input itself.
#include "formats/archive/iff.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void check_chunks(std::span<const std::uint8_t> data, const voidhaul::iff::ChunkList& chunks) {
    for (const auto& c : chunks) {
        check(c.tag.size() == 4);
        check(c.data_offset <= data.size() && c.data_size <= data.size() - c.data_offset);
        check(c.is_form == (c.form_type.size() == 4));
    }
}

// A chunk that overruns its range is clamped to the buffer, so a child range can reach past
// its parent's and overlap its parent's siblings; a generic tree walk therefore needs a
// budget of visited chunks, or hostile nesting makes it exponential.
void walk(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end, std::size_t& budget) {
    bool malformed = false;
    const auto chunks = voidhaul::iff::iter_chunks(data, begin, end, &malformed);
    check_chunks(data, chunks);
    for (const auto& c : chunks) {
        if (budget == 0) return;
        --budget;
        if (c.is_form) {
            walk(data, c.data_offset, c.data_offset + c.data_size, budget);
        } else {
            check_chunks(data, voidhaul::iff::iter_chunks(data, c.data_offset, c.data_offset + c.data_size));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::size_t budget = 1 << 14;
    walk(bytes, 0, size, budget);
    if (size >= 2) {
        // A range chosen by the input, possibly past the end or reversed.
        const std::uint64_t begin = data[0] % (size + 4);
        const std::uint64_t end = begin + data[1] * 2;
        bool malformed = false;
        check_chunks(bytes, voidhaul::iff::iter_chunks(bytes, begin, end, &malformed));
        check_chunks(bytes, voidhaul::iff::iter_chunks(bytes, end, begin));
    }
    return 0;
}
