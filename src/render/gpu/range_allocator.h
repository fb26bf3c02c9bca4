#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// First-fit sub-allocation of one block of memory: free ranges kept sorted by offset and
// merged with their neighbours when freed.
namespace voidhaul::gpu {

class RangeAllocator {
public:
    explicit RangeAllocator(std::uint64_t size);

    // Offset of a range of size bytes aligned to alignment (a power of two), or none.
    std::optional<std::uint64_t> allocate(std::uint64_t size, std::uint64_t alignment);
    // Gives back a range handed out by allocate.
    void free(std::uint64_t offset, std::uint64_t size);

    std::uint64_t size() const { return size_; }
    std::uint64_t free_bytes() const;
    bool empty() const { return free_bytes() == size_; }

private:
    struct Range {
        std::uint64_t offset;
        std::uint64_t size;
    };
    std::uint64_t size_;
    std::vector<Range> free_;
};

}  // namespace voidhaul::gpu
