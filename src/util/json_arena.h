#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "util/json.h"

// The memory behind parsed documents, and the word-level access the readers build with.
namespace voidhaul::json::detail {

// The blocks of one document, carved from chunks and freed together. Every chunk is entered
// in a process-wide table of address ranges: a value that lives in a document and grows after
// reading finds its arena there by its own address.
class Arena {
public:
    // The arena lives at the front of its first chunk, of at least the given size.
    static Arena* create(std::size_t first_chunk_bytes);
    static void destroy(Arena* arena) noexcept;

    // 8-aligned, uninitialised; throws std::bad_alloc when memory runs out.
    void* allocate(std::size_t bytes) {
        bytes = (bytes + 7) & ~std::size_t{7};
        if (static_cast<std::size_t>(end_ - next_) >= bytes) {
            void* p = next_;
            next_ += bytes;
            return p;
        }
        return allocate_in_new_chunk(bytes);
    }

private:
    struct Chunk {
        Chunk* next;
        std::size_t bytes;
    };

    Arena() = default;
    void* allocate_in_new_chunk(std::size_t bytes);

    char* next_ = nullptr;
    char* end_ = nullptr;
    Chunk* chunks_ = nullptr;
};

// The arena one of whose chunks holds the address; null for memory outside every arena.
Arena* arena_of(const void* address) noexcept;

// The words of texts and lists, for the storage code and the readers.
struct Access {
    static std::uint64_t& bits(Text& t) noexcept { return t.bits_; }
    static std::uint64_t bits(const Text& t) noexcept { return t.bits_; }
    template <typename T>
    static std::uint64_t& bits(List<T>& l) noexcept {
        return l.bits_;
    }
    template <typename T>
    static std::uint64_t bits(const List<T>& l) noexcept {
        return l.bits_;
    }
    static void vacate(Text& t) noexcept { t.vacate(); }
    template <typename T>
    static void vacate(List<T>& l) noexcept {
        l.vacate();
    }
};

inline BlockHead* head_of(std::uint64_t bits) noexcept { return reinterpret_cast<BlockHead*>(bits & ~kFlagBits); }

inline std::uint64_t word_of(const void* block) noexcept { return reinterpret_cast<std::uintptr_t>(block); }

// The word of a text of up to six bytes; the bytes after them stay zero. Built in a register:
// bytes stored one by one and read back as a word would stall the load.
inline std::uint64_t inline_text(std::string_view s, std::uint64_t flags) noexcept {
    std::uint64_t word = kInline | flags | (static_cast<std::uint64_t>(s.size()) << 3);
    for (std::size_t i = 0; i < s.size(); ++i) {
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i])) << (8 * (i + 1));
    }
    return word;
}

// The word of a text in the arena (or on the heap when the arena is null), with the flags.
std::uint64_t make_text(std::string_view s, Arena* arena, std::uint64_t flags);

// A value that will live in an arena: Null, with empty text and lists marked as resident.
inline void make_resident(Value& v) noexcept {
    Access::bits(v.text) = kInline | kResident;
    Access::bits(v.items) = kResident;
    Access::bits(v.members) = kResident;
}

}  // namespace voidhaul::json::detail
