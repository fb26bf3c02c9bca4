#include "util/json_arena.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <stdexcept>

#include <sys/mman.h>
#include <unistd.h>

namespace voidhaul::json::detail {
namespace {

// Chunks are small enough for the allocator to carve from its heap (below its 128 KiB
// threshold for mapping memory of their own), so a document reuses memory the process
// already has. A block larger than a quarter of a chunk gets an allocation of its own.
constexpr std::size_t kChunkBytes = (std::size_t{64} << 10) - 64;
constexpr std::size_t kMinChunkBytes = 1024;

// Freed chunks kept for the next documents, up to 4 MiB: handed back, the memory may be
// returned to the system, and the next reading would fault it in page by page again.
constexpr std::size_t kKeptChunks = 64;

// Chunk start -> (end, arena; null while the chunk is kept for reuse), and the kept chunks.
// Never destroyed, so documents that outlive static destruction can still be freed.
struct Registry {
    struct Entry {
        std::uintptr_t end;
        Arena* arena;
    };
    std::shared_mutex mutex;
    std::map<std::uintptr_t, Entry> chunks;
    void* kept[kKeptChunks];
    std::size_t kept_count = 0;
};

Registry& registry() {
    static Registry* const r = new Registry;
    return *r;
}

// Makes the system back the whole pages of a new chunk in one call: page by page, the first
// writes to fresh memory cost several times as much. Memory already backed is left as it is;
// kernels without the call (before Linux 5.14) refuse it, and the pages come on first use.
void back_pages(void* memory, std::size_t bytes) noexcept {
#ifdef MADV_POPULATE_WRITE
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(memory) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)memory;
    (void)bytes;
#endif
}

// A chunk of the given size for the arena, entered in the table: a kept one when the size is
// the standard one and one is kept.
void* take_chunk(std::size_t bytes, Arena* arena) {
    Registry& r = registry();
    if (bytes == kChunkBytes) {
        std::unique_lock lock(r.mutex);
        if (r.kept_count > 0) {
            void* memory = r.kept[--r.kept_count];
            r.chunks.find(reinterpret_cast<std::uintptr_t>(memory))->second.arena = arena;
            return memory;
        }
    }
    void* memory = ::operator new(bytes);
    back_pages(memory, bytes);
    try {
        const auto begin = reinterpret_cast<std::uintptr_t>(memory);
        std::unique_lock lock(r.mutex);
        r.chunks.emplace(begin, Registry::Entry{begin + bytes, arena});
    } catch (...) {
        ::operator delete(memory);
        throw;
    }
    return memory;
}

}  // namespace

Arena* Arena::create(std::size_t first_chunk_bytes) {
    static_assert(sizeof(Chunk) % 8 == 0 && sizeof(Arena) % 8 == 0);
    // Small documents get a small first chunk.
    const std::size_t bytes = std::clamp(first_chunk_bytes, kMinChunkBytes, kChunkBytes);
    void* memory = take_chunk(bytes, nullptr);
    auto* chunk = new (memory) Chunk{nullptr, bytes};
    Arena* arena = new (chunk + 1) Arena;
    arena->chunks_ = chunk;
    arena->next_ = reinterpret_cast<char*>(arena + 1);
    arena->end_ = static_cast<char*>(memory) + bytes;
    {
        std::unique_lock lock(registry().mutex);
        registry().chunks.find(reinterpret_cast<std::uintptr_t>(memory))->second.arena = arena;
    }
    return arena;
}

void Arena::destroy(Arena* arena) noexcept {
    Chunk* chunk = arena->chunks_;
    std::unique_lock lock(registry().mutex);
    Registry& r = registry();
    // The arena itself lives in the last chunk of the list (the first one made); nothing of
    // it is read once the freeing starts.
    while (chunk != nullptr) {
        Chunk* next = chunk->next;
        const auto entry = r.chunks.find(reinterpret_cast<std::uintptr_t>(chunk));
        if (chunk->bytes == kChunkBytes && r.kept_count < kKeptChunks) {
            entry->second.arena = nullptr;
            r.kept[r.kept_count++] = chunk;
        } else {
            r.chunks.erase(entry);
            ::operator delete(chunk);
        }
        chunk = next;
    }
}

void* Arena::allocate_in_new_chunk(std::size_t bytes) {
    if (bytes > std::numeric_limits<std::size_t>::max() - sizeof(Chunk)) throw std::bad_alloc();
    if (bytes > kChunkBytes / 4) {
        // A large block: a chunk of its own, and the current chunk stays open.
        auto* chunk = new (take_chunk(sizeof(Chunk) + bytes, this)) Chunk{chunks_, sizeof(Chunk) + bytes};
        chunks_ = chunk;
        return chunk + 1;
    }
    auto* chunk = new (take_chunk(kChunkBytes, this)) Chunk{chunks_, kChunkBytes};
    chunks_ = chunk;
    next_ = reinterpret_cast<char*>(chunk + 1) + bytes;
    end_ = reinterpret_cast<char*>(chunk) + kChunkBytes;
    return chunk + 1;
}

Arena* arena_of(const void* address) noexcept {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::shared_lock lock(registry().mutex);
    const auto& chunks = registry().chunks;
    auto it = chunks.upper_bound(at);
    if (it == chunks.begin()) return nullptr;
    --it;
    return at < it->second.end ? it->second.arena : nullptr;
}

std::uint64_t make_text(std::string_view s, Arena* arena, std::uint64_t flags) {
    if (s.size() <= kInlineMax) return inline_text(s, flags);
    if (s.size() > std::numeric_limits<std::uint32_t>::max() - 1) throw std::length_error("json text too long");
    const std::size_t bytes = sizeof(BlockHead) + s.size() + 1;
    void* memory = arena != nullptr ? arena->allocate(bytes) : ::operator new(bytes);
    auto* head = static_cast<BlockHead*>(memory);
    head->size = static_cast<std::uint32_t>(s.size());
    head->capacity = static_cast<std::uint32_t>(s.size());
    char* bytes_at = reinterpret_cast<char*>(head + 1);
    std::memcpy(bytes_at, s.data(), s.size());
    bytes_at[s.size()] = '\0';
    return word_of(head) | (arena != nullptr ? kInArena : 0) | flags;
}

}  // namespace voidhaul::json::detail
