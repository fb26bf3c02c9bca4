#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace voidhaul::universe {

// A list of star map records whose leading part can be shared, read-only, by every copy: a
// copy of a shared list costs one reference count, and a copy takes a record of its own only
// when that record is changed through it. Every session universe starts as a copy of the
// built-in table, so its 752 systems stay in one place however many sessions run.
//
// Reading goes through the const members; a non-const operator[], at() or back() gives a
// record to change and, for a shared record, makes the list's own copy of it first (read a
// list you do not mean to change through a const reference). Iteration is read-only.
// References to appended records follow std::vector's rules; a record's own copy stays put.
template <typename T>
class RecordList {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const { return (*list_)[at_]; }
        pointer operator->() const { return &(*list_)[at_]; }
        reference operator[](difference_type n) const { return (*list_)[at_ + static_cast<std::size_t>(n)]; }
        const_iterator& operator++() { return ++at_, *this; }
        const_iterator& operator--() { return --at_, *this; }
        const_iterator operator++(int) { return {list_, at_++}; }
        const_iterator operator--(int) { return {list_, at_--}; }
        const_iterator& operator+=(difference_type n) { return at_ += static_cast<std::size_t>(n), *this; }
        const_iterator& operator-=(difference_type n) { return at_ -= static_cast<std::size_t>(n), *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        std::strong_ordering operator<=>(const const_iterator& other) const { return at_ <=> other.at_; }

    private:
        friend class RecordList;
        const_iterator(const RecordList* list, std::size_t at) : list_(list), at_(at) {}
        const RecordList* list_ = nullptr;
        std::size_t at_ = 0;
    };
    using iterator = const_iterator;

    RecordList() = default;
    RecordList(const RecordList& other)
        : shared_(other.shared_), shared_data_(other.shared_data_), shared_size_(other.shared_size_),
          slots_(other.slots_), tail_(other.tail_) {
        edits_.reserve(other.edits_.size());
        for (const auto& edit : other.edits_) edits_.push_back(std::make_unique<T>(*edit));
    }
    RecordList(RecordList&& other) noexcept
        : shared_(std::move(other.shared_)), shared_data_(std::exchange(other.shared_data_, nullptr)),
          shared_size_(std::exchange(other.shared_size_, 0)), slots_(std::move(other.slots_)),
          edits_(std::move(other.edits_)), tail_(std::move(other.tail_)) {}
    RecordList& operator=(const RecordList& other) {
        if (this != &other) *this = RecordList(other);
        return *this;
    }
    RecordList& operator=(RecordList&& other) noexcept {
        shared_ = std::move(other.shared_);
        shared_data_ = std::exchange(other.shared_data_, nullptr);
        shared_size_ = std::exchange(other.shared_size_, 0);
        slots_ = std::move(other.slots_);
        edits_ = std::move(other.edits_);
        tail_ = std::move(other.tail_);
        return *this;
    }
    ~RecordList() = default;

    std::size_t size() const { return shared_size_ + tail_.size(); }
    bool empty() const { return size() == 0; }

    const T& operator[](std::size_t i) const {
        if (i >= shared_size_) return tail_[i - shared_size_];
        if (!slots_.empty() && slots_[i] != 0) return *edits_[slots_[i] - 1];
        return shared_data_[i];
    }
    T& operator[](std::size_t i) {
        if (i >= shared_size_) return tail_[i - shared_size_];
        return own_copy(i);
    }
    const T& at(std::size_t i) const {
        if (i >= size()) throw std::out_of_range("RecordList::at");
        return (*this)[i];
    }
    T& at(std::size_t i) {
        if (i >= size()) throw std::out_of_range("RecordList::at");
        return (*this)[i];
    }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    T& back() { return (*this)[size() - 1]; }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void reserve(std::size_t n) { tail_.reserve(n > shared_size_ ? n - shared_size_ : 0); }
    void push_back(const T& record) { tail_.push_back(record); }
    void push_back(T&& record) { tail_.push_back(std::move(record)); }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        return tail_.emplace_back(std::forward<Args>(args)...);
    }

    // Puts every record into the shared part, so that later copies share them all. Nothing
    // changes when an allocation fails.
    void share() {
        if (slots_.empty() && shared_size_ == 0) {
            install(std::make_shared<const std::vector<T>>(std::move(tail_)));
            return;
        }
        std::vector<T> all(begin(), end());
        install(std::make_shared<const std::vector<T>>(std::move(all)));
    }

private:
    T& own_copy(std::size_t i) {
        if (slots_.empty()) slots_.assign(shared_size_, 0);
        if (slots_[i] == 0) {
            auto copy = std::make_unique<T>(shared_data_[i]);
            edits_.push_back(std::move(copy));
            slots_[i] = static_cast<std::uint32_t>(edits_.size());
        }
        return *edits_[slots_[i] - 1];
    }

    void install(std::shared_ptr<const std::vector<T>> all) noexcept {
        shared_ = std::move(all);
        shared_data_ = shared_->data();
        shared_size_ = shared_->size();
        slots_.clear();
        edits_.clear();
        tail_.clear();
    }

    std::shared_ptr<const std::vector<T>> shared_;
    const T* shared_data_ = nullptr;
    std::size_t shared_size_ = 0;
    std::vector<std::uint32_t> slots_;  // by shared position: 0, or 1 + place of its own copy in edits_
    std::vector<std::unique_ptr<T>> edits_;
    std::vector<T> tail_;  // records appended after the shared part
};

}  // namespace voidhaul::universe
