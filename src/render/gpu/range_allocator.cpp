#include "render/gpu/range_allocator.h"

#include <algorithm>

namespace voidhaul::gpu {

RangeAllocator::RangeAllocator(std::uint64_t size) : size_(size) {
    if (size > 0) free_.push_back({0, size});
}

std::optional<std::uint64_t> RangeAllocator::allocate(std::uint64_t size, std::uint64_t alignment) {
    if (size == 0) return std::nullopt;
    if (alignment == 0) alignment = 1;
    for (std::size_t i = 0; i < free_.size(); ++i) {
        Range r = free_[i];
        std::uint64_t start = (r.offset + alignment - 1) & ~(alignment - 1);
        std::uint64_t pad = start - r.offset;
        if (pad > r.size || r.size - pad < size) continue;
        std::uint64_t tail = r.size - pad - size;
        // Keep the alignment gap and the tail as free ranges of their own.
        free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(i));
        std::size_t at = i;
        if (pad > 0) free_.insert(free_.begin() + static_cast<std::ptrdiff_t>(at++), Range{r.offset, pad});
        if (tail > 0) free_.insert(free_.begin() + static_cast<std::ptrdiff_t>(at), Range{start + size, tail});
        return start;
    }
    return std::nullopt;
}

void RangeAllocator::free(std::uint64_t offset, std::uint64_t size) {
    if (size == 0) return;
    auto it = std::lower_bound(free_.begin(), free_.end(), offset,
                               [](const Range& r, std::uint64_t o) { return r.offset < o; });
    it = free_.insert(it, Range{offset, size});
    // Merge with the next range, then with the previous one.
    auto next = it + 1;
    if (next != free_.end() && it->offset + it->size == next->offset) {
        it->size += next->size;
        free_.erase(next);
    }
    if (it != free_.begin()) {
        auto prev = it - 1;
        if (prev->offset + prev->size == it->offset) {
            prev->size += it->size;
            free_.erase(it);
        }
    }
}

std::uint64_t RangeAllocator::free_bytes() const {
    std::uint64_t total = 0;
    for (const Range& r : free_) total += r.size;
    return total;
}

}  // namespace voidhaul::gpu
