#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

#include "util/json.h"
#include "util/json_arena.h"

// Where a text or list keeps its bytes or elements, and what happens to them:
// - on the heap (no flag): the handle frees its block;
// - in an arena, the handle itself in the same arena (resident): the arena frees everything at
//   once, nothing is freed or destroyed one by one; growing allocates in that arena;
// - in an arena, the handle outside every arena: the handle owns the arena (the top value of a
//   parsed document) and frees it whole; growing allocates in it, assigning replaces it.
// Copies always land on the heap; assigning to a resident handle copies into its arena.
namespace voidhaul::json {

using detail::Access;
using detail::Arena;
using detail::BlockHead;
using detail::head_of;
using detail::kInArena;
using detail::kInline;
using detail::kInlineMax;
using detail::kResident;
using detail::make_text;
using detail::word_of;

namespace {

constexpr std::size_t kMaxCount = std::numeric_limits<std::uint32_t>::max() - 1;

Arena* arena_holding(const void* address) noexcept {
    Arena* arena = detail::arena_of(address);
    // Memory marked as a document's that no arena holds: the bookkeeping is broken.
    if (arena == nullptr) std::abort();
    return arena;
}

// The arena a handle grows in: its own for a resident handle, the owned one for the top
// value of a document; null for the heap.
Arena* home_of(std::uint64_t bits, const void* self) noexcept {
    if ((bits & kResident) != 0) return arena_holding(self);
    if ((bits & (kInArena | kInline)) == kInArena) return arena_holding(head_of(bits));
    return nullptr;
}

void* allocate(Arena* arena, std::size_t bytes) { return arena != nullptr ? arena->allocate(bytes) : ::operator new(bytes); }

// ---- texts

void release_text(std::uint64_t bits) noexcept {
    if ((bits & (kInline | kResident)) != 0) return;
    BlockHead* head = head_of(bits);
    if ((bits & kInArena) != 0) {
        Arena::destroy(arena_holding(head));
    } else {
        ::operator delete(head);
    }
}

BlockHead* new_text_block(Arena* arena, std::size_t capacity) {
    if (capacity > kMaxCount) throw std::length_error("json text too long");
    auto* head = static_cast<BlockHead*>(allocate(arena, sizeof(BlockHead) + capacity + 1));
    head->size = 0;
    head->capacity = static_cast<std::uint32_t>(capacity);
    return head;
}

std::size_t text_capacity(std::uint64_t bits) noexcept {
    return (bits & kInline) != 0 ? kInlineMax : head_of(bits)->capacity;
}

// Sets the count of a text whose bytes are in place; the bytes after it become zero.
void set_text_size(std::uint64_t& bits, std::size_t n) noexcept {
    if ((bits & kInline) != 0) {
        char* bytes = reinterpret_cast<char*>(&bits) + 1;
        std::memset(bytes + n, 0, 7 - n);
        bits = (bits & ~std::uint64_t{0x38}) | (static_cast<std::uint64_t>(n) << 3);
    } else {
        BlockHead* head = head_of(bits);
        head->size = static_cast<std::uint32_t>(n);
        reinterpret_cast<char*>(head + 1)[n] = '\0';
    }
}

// Moves the bytes into a block of at least that capacity, in the same place (heap or arena).
void grow_text(std::uint64_t& bits, const void* self, std::size_t capacity) {
    const std::size_t old_capacity = text_capacity(bits);
    if (capacity <= old_capacity) return;
    if (capacity > kMaxCount) throw std::length_error("json text too long");
    capacity = std::min(std::max(capacity, old_capacity * 2), kMaxCount);
    const bool in_word = (bits & kInline) != 0;
    const std::size_t size = in_word ? (bits >> 3) & 7 : head_of(bits)->size;
    const char* from = in_word ? reinterpret_cast<const char*>(&bits) + 1 : reinterpret_cast<const char*>(head_of(bits) + 1);
    Arena* arena = home_of(bits, self);
    BlockHead* head = new_text_block(arena, capacity);
    char* to = reinterpret_cast<char*>(head + 1);
    std::memcpy(to, from, size);
    to[size] = '\0';
    head->size = static_cast<std::uint32_t>(size);
    const std::uint64_t old = bits;
    bits = word_of(head) | (arena != nullptr ? kInArena : 0) | (old & kResident);
    if ((old & (kInline | kInArena)) == 0) ::operator delete(head_of(old));
}

// ---- lists

template <typename T>
BlockHead* new_list_block(Arena* arena, std::size_t capacity) {
    if (capacity > kMaxCount) throw std::length_error("json list too long");
    auto* head = static_cast<BlockHead*>(allocate(arena, sizeof(BlockHead) + capacity * sizeof(T)));
    head->size = 0;
    head->capacity = static_cast<std::uint32_t>(capacity);
    return head;
}

template <typename T>
T* elements_of(BlockHead* head) noexcept {
    return reinterpret_cast<T*>(head + 1);
}

template <typename T>
void release_list(std::uint64_t bits) noexcept {
    if ((bits & kResident) != 0) return;
    BlockHead* head = head_of(bits);
    if (head == nullptr) return;
    if ((bits & kInArena) != 0) {
        Arena::destroy(arena_holding(head));
        return;
    }
    T* elements = elements_of<T>(head);
    for (std::size_t i = 0; i < head->size; ++i) elements[i].~T();
    ::operator delete(head);
}

template <typename T>
std::uint64_t copy_list(const List<T>& from, Arena* arena, std::uint64_t flags);

// A copy that lives in the arena, into a slot holding a fresh value.
void fill_resident(Value& slot, const Value& from, Arena* arena) {
    slot.kind = from.kind;
    slot.flag = from.flag;
    Access::bits(slot.text) = make_text(from.text, arena, kResident);
    Access::bits(slot.items) = copy_list(from.items, arena, kResident);
    Access::bits(slot.members) = copy_list(from.members, arena, kResident);
}

void construct_resident(Value* slot, const Value& from, Arena* arena) {
    fill_resident(*new (slot) Value, from, arena);
}

void construct_resident(Member* slot, const Member& from, Arena* arena) {
    auto* member = new (slot) Member;
    Access::bits(member->first) = make_text(from.first, arena, kResident);
    fill_resident(member->second, from.second, arena);
}

void construct_empty_resident(Value* slot) { detail::make_resident(*new (slot) Value); }

void construct_empty_resident(Member* slot) {
    auto* member = new (slot) Member;
    Access::bits(member->first) = kInline | kResident;
    detail::make_resident(member->second);
}

void vacate_element(Value& v) noexcept {
    Access::vacate(v.text);
    Access::vacate(v.items);
    Access::vacate(v.members);
}

void vacate_element(Member& m) noexcept {
    Access::vacate(m.first);
    vacate_element(m.second);
}

template <typename T>
std::uint64_t copy_list(const List<T>& from, Arena* arena, std::uint64_t flags) {
    const std::size_t n = from.size();
    if (n == 0) return flags;
    BlockHead* head = new_list_block<T>(arena, n);
    T* out = elements_of<T>(head);
    if (arena != nullptr) {
        // Nothing to undo on failure: the arena keeps what was made.
        for (std::size_t i = 0; i < n; ++i) construct_resident(out + i, from[i], arena);
    } else {
        std::size_t i = 0;
        try {
            for (; i < n; ++i) new (out + i) T(from[i]);
        } catch (...) {
            while (i > 0) out[--i].~T();
            ::operator delete(head);
            throw;
        }
    }
    head->size = static_cast<std::uint32_t>(n);
    return word_of(head) | (arena != nullptr ? kInArena : 0) | flags;
}

// Moves the elements bitwise into a block of at least that capacity in the given place; a
// value holds no pointer to itself, so its bits may move.
template <typename T>
void grow_list(std::uint64_t& bits, Arena* arena, std::size_t min_capacity) {
    BlockHead* head = head_of(bits);
    const std::size_t capacity = head != nullptr ? head->capacity : 0;
    if (min_capacity <= capacity) return;
    if (min_capacity > kMaxCount) throw std::length_error("json list too long");
    const std::size_t wanted = std::min(std::max({min_capacity, capacity * 2, std::size_t{4}}), kMaxCount);
    BlockHead* fresh = new_list_block<T>(arena, wanted);
    if (head != nullptr) {
        std::memcpy(static_cast<void*>(elements_of<T>(fresh)), static_cast<const void*>(elements_of<T>(head)),
                    head->size * sizeof(T));
        fresh->size = head->size;
    }
    const std::uint64_t old = bits;
    bits = word_of(fresh) | (arena != nullptr ? kInArena : 0) | (old & kResident);
    if (head != nullptr && (old & kInArena) == 0) ::operator delete(head);
}

}  // namespace

// ---- Text

Text::Text(std::string_view s) : bits_(make_text(s, nullptr, 0)) {}

Text::Text(const Text& other) : bits_(make_text(other.view(), nullptr, 0)) {}

Text::Text(Text&& other) noexcept {
    if ((other.bits_ & kResident) != 0) {
        bits_ = make_text(other.view(), nullptr, 0);
        other.vacate();
    } else {
        bits_ = other.bits_;
        other.bits_ = kInline;
    }
}

void Text::release() noexcept { release_text(bits_); }

Text& Text::operator=(std::string_view s) {
    const std::size_t n = s.size();
    const bool owner = (bits_ & (kInline | kInArena | kResident)) == kInArena;
    if ((bits_ & kInline) == 0 && !owner && n <= head()->capacity) {
        char* at = reinterpret_cast<char*>(head() + 1);
        std::memmove(at, s.data(), n);
        at[n] = '\0';
        head()->size = static_cast<std::uint32_t>(n);
        return *this;
    }
    if ((bits_ & kResident) != 0) {
        bits_ = make_text(s, n <= kInlineMax ? nullptr : home_of(bits_, this), kResident);
        return *this;
    }
    const std::uint64_t old = bits_;
    bits_ = make_text(s, nullptr, 0);
    release_text(old);
    return *this;
}

Text& Text::operator=(const Text& other) {
    if (this != &other) *this = other.view();
    return *this;
}

Text& Text::operator=(Text&& other) noexcept {
    if (this == &other) return *this;
    if (((bits_ | other.bits_) & kResident) == 0) {
        const std::uint64_t taken = other.bits_;
        other.bits_ = kInline;
        const std::uint64_t old = bits_;
        bits_ = taken;
        release_text(old);
    } else {
        *this = other.view();
        other.vacate();
    }
    return *this;
}

void Text::vacate() noexcept {
    if ((bits_ & kResident) != 0) {
        bits_ = kInline | kResident;
    } else {
        release_text(bits_);
        bits_ = kInline;
    }
}

void Text::clear() noexcept { set_text_size(bits_, 0); }

Text& Text::append(std::string_view s) {
    if (s.empty()) return *this;
    const char* own = data();
    if (std::less_equal<const char*>{}(own, s.data()) && std::less<const char*>{}(s.data(), own + size() + 1)) {
        // A piece of this text: growing may move it, so take a copy first.
        const std::string piece(s);
        return append(piece);
    }
    const std::size_t n = size();
    if (s.size() > kMaxCount - n) throw std::length_error("json text too long");
    grow_text(bits_, this, n + s.size());
    std::memcpy(data() + n, s.data(), s.size());
    set_text_size(bits_, n + s.size());
    return *this;
}

void Text::resize(std::size_t n, char c) {
    const std::size_t size = this->size();
    if (n > size) {
        grow_text(bits_, this, n);
        std::memset(data() + size, c, n - size);
    }
    set_text_size(bits_, n);
}

void Text::reserve(std::size_t n) { grow_text(bits_, this, n); }

std::ostream& operator<<(std::ostream& out, const Text& text) { return out.write(text.data(), static_cast<std::streamsize>(text.size())); }

// ---- List

template <typename T>
List<T>::List(const List& other) : bits_(copy_list(other, nullptr, 0)) {}

template <typename T>
List<T>::List(List&& other) noexcept {
    if ((other.bits_ & kResident) != 0) {
        bits_ = copy_list(other, nullptr, 0);
        other.vacate();
    } else {
        bits_ = other.bits_;
        other.bits_ = 0;
    }
}

template <typename T>
void List<T>::release() noexcept {
    release_list<T>(bits_);
}

template <typename T>
List<T>& List<T>::operator=(const List& other) {
    if (this == &other) return *this;
    if ((bits_ & kResident) != 0) {
        // The old block stays in the arena, so the copy may read from it.
        bits_ = copy_list(other, other.empty() ? nullptr : home_of(bits_, this), kResident);
        return *this;
    }
    const std::uint64_t fresh = copy_list(other, nullptr, 0);
    const std::uint64_t old = bits_;
    bits_ = fresh;
    release_list<T>(old);
    return *this;
}

template <typename T>
List<T>& List<T>::operator=(List&& other) noexcept {
    if (this == &other) return *this;
    std::uint64_t fresh = 0;
    if (((bits_ | other.bits_) & kResident) == 0) {
        fresh = other.bits_;
        other.bits_ = 0;
    } else if ((bits_ & other.bits_ & kResident) != 0 && home_of(bits_, this) == home_of(other.bits_, &other)) {
        // Both in the same document: the block changes hands.
        fresh = other.bits_;
        other.bits_ = kResident;
    } else {
        const bool resident = (bits_ & kResident) != 0;
        fresh = copy_list(other, resident && !other.empty() ? home_of(bits_, this) : nullptr, bits_ & kResident);
        // Emptied before the old storage goes, which may hold it.
        other.vacate();
    }
    const std::uint64_t old = bits_;
    bits_ = fresh;
    release_list<T>(old);
    return *this;
}

template <typename T>
void List<T>::vacate() noexcept {
    if ((bits_ & kResident) != 0) {
        bits_ = kResident;
    } else {
        release_list<T>(bits_);
        bits_ = 0;
    }
}

template <typename T>
void List<T>::grow(std::size_t min_capacity) {
    if (min_capacity <= capacity()) return;
    grow_list<T>(bits_, home_of(bits_, this), min_capacity);
}

template <typename T>
void List<T>::push_back(const T& element) {
    if ((bits_ & (kResident | kInArena)) != 0) {
        // An arena keeps the old block, so the element may be one of ours.
        Arena* arena = home_of(bits_, this);
        grow_list<T>(bits_, arena, size() + 1);
        construct_resident(data() + size(), element, arena);
    } else {
        T copy(element);
        grow_list<T>(bits_, nullptr, size() + 1);
        new (data() + size()) T(std::move(copy));
    }
    ++head()->size;
}

template <typename T>
void List<T>::push_back(T&& element) {
    if ((bits_ & (kResident | kInArena)) != 0) {
        Arena* arena = home_of(bits_, this);
        grow_list<T>(bits_, arena, size() + 1);
        construct_resident(data() + size(), element, arena);
        ++head()->size;
        vacate_element(element);
    } else {
        T taken(std::move(element));
        grow_list<T>(bits_, nullptr, size() + 1);
        new (data() + size()) T(std::move(taken));
        ++head()->size;
    }
}

template <typename T>
void List<T>::pop_back() noexcept {
    if (empty()) return;
    --head()->size;
    if ((bits_ & kInArena) == 0) data()[head()->size].~T();
}

template <typename T>
void List<T>::clear() noexcept {
    erase(begin(), end());
}

template <typename T>
void List<T>::reserve(std::size_t n) {
    grow(n);
}

template <typename T>
void List<T>::resize(std::size_t n) {
    const std::size_t size = this->size();
    if (n <= size) {
        erase(begin() + n, end());
        return;
    }
    grow(n);
    T* elements = data();
    if ((bits_ & kInArena) != 0) {
        for (std::size_t i = size; i < n; ++i) construct_empty_resident(elements + i);
    } else {
        for (std::size_t i = size; i < n; ++i) new (elements + i) T();
    }
    head()->size = static_cast<std::uint32_t>(n);
}

template <typename T>
T* List<T>::insert(const T* at, const T& element) {
    const std::size_t index = static_cast<std::size_t>(at - begin());
    push_back(element);
    T* elements = data();
    std::rotate(reinterpret_cast<char*>(elements + index), reinterpret_cast<char*>(elements + size() - 1),
                reinterpret_cast<char*>(elements + size()));
    return elements + index;
}

template <typename T>
T* List<T>::insert(const T* at, T&& element) {
    const std::size_t index = static_cast<std::size_t>(at - begin());
    push_back(std::move(element));
    T* elements = data();
    std::rotate(reinterpret_cast<char*>(elements + index), reinterpret_cast<char*>(elements + size() - 1),
                reinterpret_cast<char*>(elements + size()));
    return elements + index;
}

template <typename T>
T* List<T>::erase(const T* first, const T* last) noexcept {
    T* elements = data();
    const auto from = static_cast<std::size_t>(first - elements);
    const auto to = static_cast<std::size_t>(last - elements);
    if (from >= to) return elements + from;
    if ((bits_ & kInArena) == 0) {
        for (std::size_t i = from; i < to; ++i) elements[i].~T();
    }
    const std::size_t size = this->size();
    std::memmove(static_cast<void*>(elements + from), static_cast<const void*>(elements + to), (size - to) * sizeof(T));
    head()->size = static_cast<std::uint32_t>(size - (to - from));
    return elements + from;
}

template class List<Value>;
template class List<Member>;

}  // namespace voidhaul::json
