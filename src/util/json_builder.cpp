#include "util/json_builder.h"

#include <limits>
#include <stdexcept>

namespace voidhaul::json::detail {
namespace {

// A block of the exact size in the arena, holding the stack's elements from the mark on.
template <typename T>
std::uint64_t take_block(BitStack<T>& stack, std::size_t mark, Arena& arena) {
    const std::size_t n = stack.size() - mark;
    if (n > std::numeric_limits<std::uint32_t>::max() - 1) throw std::length_error("json list too long");
    auto* head = static_cast<BlockHead*>(arena.allocate(sizeof(BlockHead) + n * sizeof(T)));
    head->size = static_cast<std::uint32_t>(n);
    head->capacity = static_cast<std::uint32_t>(n);
    std::memcpy(static_cast<void*>(head + 1), static_cast<const void*>(stack.at(mark)), n * sizeof(T));
    stack.truncate(mark);
    return word_of(head) | kInArena | kResident;
}

}  // namespace

DocumentBuilder::~DocumentBuilder() {
    if (arena_ != nullptr) Arena::destroy(arena_);
}

// A parsed tree takes about three times the bytes of its text: a small document gets a
// first chunk of about that size.
std::size_t DocumentBuilder::first_chunk_bytes() const noexcept {
    return std::min(document_bytes_, std::numeric_limits<std::size_t>::max() / 4) * 3;
}

void DocumentBuilder::close_array(Value& out, std::size_t mark) {
    if (items_.size() != mark) Access::bits(out.items) = take_block(items_, mark, *arena());
}

void DocumentBuilder::close_object(Value& out, std::size_t mark) {
    if (members_.size() != mark) Access::bits(out.members) = take_block(members_, mark, *arena());
}

Value DocumentBuilder::finish(Value& root) {
    std::uint64_t& text = Access::bits(root.text);
    std::uint64_t& items = Access::bits(root.items);
    std::uint64_t& members = Access::bits(root.members);
    text &= ~kResident;
    items &= ~kResident;
    members &= ~kResident;
    const bool holds_block = ((text & (kInline | kInArena)) == kInArena) || (items & kInArena) != 0 ||
                             (members & kInArena) != 0;
    if (holds_block) arena_ = nullptr;
    return std::move(root);
}

}  // namespace voidhaul::json::detail
