#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "util/json.h"
#include "util/json_arena.h"

namespace voidhaul::json::detail {

// A stack of elements moved by their bits; nothing on it is ever destroyed.
template <typename T>
class BitStack {
public:
    BitStack() = default;
    BitStack(const BitStack&) = delete;
    BitStack& operator=(const BitStack&) = delete;
    ~BitStack() { ::operator delete(data_); }

    std::size_t size() const noexcept { return size_; }
    T* at(std::size_t i) noexcept { return reinterpret_cast<T*>(data_) + i; }
    // Room for one more element, not yet constructed; valid until the next push.
    T* push() {
        if (size_ == capacity_) grow();
        return at(size_++);
    }
    void truncate(std::size_t n) noexcept { size_ = n; }

private:
    void grow() {
        const std::size_t capacity = capacity_ == 0 ? 256 : capacity_ * 2;
        auto* data = static_cast<unsigned char*>(::operator new(capacity * sizeof(T)));
        if (size_ != 0) std::memcpy(data, data_, size_ * sizeof(T));
        ::operator delete(data_);
        data_ = data;
        capacity_ = capacity;
    }

    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Gathers one document while a reader reads it. Every value lives in one arena, made on the
// first need and sized from the document's length. The children of open arrays and objects
// wait on two stacks shared by all levels, and are copied once into a block of their exact
// size when their container closes. Values under construction are resident (see
// make_resident) and moved by their bits.
class DocumentBuilder {
public:
    explicit DocumentBuilder(std::size_t document_bytes) : document_bytes_(document_bytes) {}
    DocumentBuilder(const DocumentBuilder&) = delete;
    DocumentBuilder& operator=(const DocumentBuilder&) = delete;
    // Frees the arena unless the finished document took it over.
    ~DocumentBuilder();

    void set_text(Text& t, std::string_view s) {
        Access::bits(t) = s.size() <= kInlineMax ? inline_text(s, kResident) : make_text(s, arena(), kResident);
    }

    std::size_t item_mark() const noexcept { return items_.size(); }
    // Reads one more item with read(Value&) -> bool: a scalar in place on the stack, a
    // container aside, as its children may move the stack.
    template <typename Read>
    bool read_item(bool container, Read&& read) {
        if (container) {
            Value nested;
            make_resident(nested);
            if (!read(nested)) return false;
            std::memcpy(static_cast<void*>(items_.push()), &nested, sizeof(Value));
            return true;
        }
        auto* item = new (items_.push()) Value;
        make_resident(*item);
        return read(*item);
    }
    // The items pushed since the mark become the array's.
    void close_array(Value& out, std::size_t mark);

    std::size_t member_mark() const noexcept { return members_.size(); }
    // A new member with an empty name and a Null value; the reference lasts until the next push.
    Member& push_member() {
        auto* member = new (members_.push()) Member;
        Access::bits(member->first) = kInline | kResident;
        make_resident(member->second);
        return *member;
    }
    const Member* members_from(std::size_t mark) noexcept { return members_.at(mark); }
    // Reads the value of the member at that index on the stack, as read_item does.
    template <typename Read>
    bool read_member_value(std::size_t index, bool container, Read&& read) {
        if (container) {
            Value nested;
            make_resident(nested);
            if (!read(nested)) return false;
            std::memcpy(static_cast<void*>(&members_.at(index)->second), &nested, sizeof(Value));
            return true;
        }
        return read(members_.at(index)->second);
    }
    // The members pushed since the mark become the object's.
    void close_object(Value& out, std::size_t mark);

    // The top value, which from now on lives outside the arena: when it holds a block it owns
    // the arena, otherwise the arena goes with the builder.
    Value finish(Value& root);

private:
    Arena* arena() {
        if (arena_ == nullptr) arena_ = Arena::create(first_chunk_bytes());
        return arena_;
    }
    std::size_t first_chunk_bytes() const noexcept;

    std::size_t document_bytes_;
    Arena* arena_ = nullptr;
    BitStack<Value> items_;
    BitStack<Member> members_;
};

}  // namespace voidhaul::json::detail
