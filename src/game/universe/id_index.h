#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace voidhaul::universe {

// Map from a 16-bit record id to the record's position in its list, held as one array indexed
// by id: a look-up is one load, and a copy is one allocation however many records there are.
// The array reaches the highest id inserted (at most 65536 entries of 4 bytes). Iteration
// runs in id order.
class IdIndex {
public:
    using key_type = std::uint16_t;
    using mapped_type = std::uint64_t;
    using value_type = std::pair<std::uint16_t, std::uint64_t>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = IdIndex::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        reference operator*() const { return entry_; }
        pointer operator->() const { return &entry_; }
        const_iterator& operator++() {
            seek(at_ + 1);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        friend class IdIndex;
        const_iterator(const std::vector<std::uint32_t>* slots, std::size_t at) : slots_(slots) { seek(at); }
        void seek(std::size_t at);

        const std::vector<std::uint32_t>* slots_ = nullptr;
        std::size_t at_ = 0;
        value_type entry_{0, 0};
    };
    using iterator = const_iterator;

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::size_t count(std::uint16_t id) const { return id < slots_.size() && slots_[id] != 0 ? 1 : 0; }
    const_iterator find(std::uint16_t id) const { return count(id) != 0 ? const_iterator(&slots_, id) : end(); }
    // Throws std::out_of_range for an id without a position, as a map's at() does.
    std::uint64_t at(std::uint16_t id) const;

    // A position must be below 2^32 - 1: lists of star map records never come near.
    std::pair<const_iterator, bool> insert_or_assign(std::uint16_t id, std::uint64_t position);
    // Leaves an id that has a position as it is.
    std::pair<const_iterator, bool> emplace(std::uint16_t id, std::uint64_t position);

    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

    // Equal when the same ids hold the same positions.
    bool operator==(const IdIndex& other) const;

private:
    std::vector<std::uint32_t> slots_;  // by id: 0 for none, else position + 1
    std::size_t count_ = 0;
};

}  // namespace voidhaul::universe
