#include "game/universe/id_index.h"

#include <algorithm>
#include <stdexcept>

namespace voidhaul::universe {

void IdIndex::const_iterator::seek(std::size_t at) {
    const std::vector<std::uint32_t>& slots = *slots_;
    while (at < slots.size() && slots[at] == 0) ++at;
    at_ = at;
    if (at < slots.size()) entry_ = {static_cast<std::uint16_t>(at), slots[at] - 1};
}

std::uint64_t IdIndex::at(std::uint16_t id) const {
    if (count(id) == 0) throw std::out_of_range("IdIndex::at: no record with this id");
    return slots_[id] - 1;
}

std::pair<IdIndex::const_iterator, bool> IdIndex::insert_or_assign(std::uint16_t id, std::uint64_t position) {
    if (id >= slots_.size()) slots_.resize(std::size_t{id} + 1, 0);
    const bool inserted = slots_[id] == 0;
    slots_[id] = static_cast<std::uint32_t>(position + 1);
    if (inserted) ++count_;
    return {const_iterator(&slots_, id), inserted};
}

std::pair<IdIndex::const_iterator, bool> IdIndex::emplace(std::uint16_t id, std::uint64_t position) {
    if (count(id) != 0) return {const_iterator(&slots_, id), false};
    return insert_or_assign(id, position);
}

bool IdIndex::operator==(const IdIndex& other) const {
    if (count_ != other.count_) return false;
    const std::size_t common = std::min(slots_.size(), other.slots_.size());
    if (!std::equal(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(common), other.slots_.begin())) {
        return false;
    }
    const auto zero = [](std::uint32_t slot) { return slot == 0; };
    return std::all_of(slots_.begin() + static_cast<std::ptrdiff_t>(common), slots_.end(), zero) &&
           std::all_of(other.slots_.begin() + static_cast<std::ptrdiff_t>(common), other.slots_.end(), zero);
}

}  // namespace voidhaul::universe
