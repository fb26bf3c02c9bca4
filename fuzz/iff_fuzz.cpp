// IFF walk: the whole buffer with every FORM descended, each plain payload walked once more,
// and a range taken from the input itself.
#include "formats/archive/chunk_reader.h"
#include "formats/archive/iff.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

// The whole tree as the readers walk it: a FORM's children are walked in a view of the buffer
// that ends with the form (iff::children_of), so a child that claims more than its parent
// holds is cut there. Walking a clamped child's own range instead reaches into the parent's
// later siblings and walks them once more per level: pairs of FORMs whose inner one claims the
// rest of the file made that quadratic in the chunk count. This way a byte is read as a header
// at most by its own level (with the malformed flag, twice) and by one plain payload's walk,
// so the work grows with the input. Iterative, as hostile nesting is thousands of levels deep.
void walk_tree(std::span<const std::uint8_t> data) {
    using voidhaul::iff::Chunk;
    std::vector<Chunk> forms;
    const auto visit = [&](std::span<const std::uint8_t> view, const voidhaul::iff::ChunkList& chunks) {
        check_chunks(view, chunks);
        for (const Chunk& c : chunks) {
            if (c.is_form) {
                forms.push_back(c);
            } else {
                check_chunks(view, voidhaul::iff::iter_chunks(view, c.data_offset, c.data_offset + c.data_size));
            }
        }
    };
    bool malformed = false;
    visit(data, voidhaul::iff::iter_chunks(data, 0, data.size(), &malformed));
    while (!forms.empty()) {
        const Chunk form = std::move(forms.back());
        forms.pop_back();
        const std::span<const std::uint8_t> view = data.first(static_cast<std::size_t>(form.data_offset + form.data_size));
        const voidhaul::iff::ChunkList children = voidhaul::iff::children_of(data, form);
        (void)children.malformed();  // walks the range once more
        visit(view, children);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    walk_tree(bytes);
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
