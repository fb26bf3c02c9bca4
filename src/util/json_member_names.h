#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "util/json.h"
#include "util/json_arena.h"

namespace voidhaul::json {

// Finds a repeated member name while the readers fill an object: a plain scan while the
// object is small, then a hash table of member indexes, so long objects stay linear. The
// table holds indexes, not names, because the list of members moves as it grows.
class MemberNames {
public:
    // True when the name of members[index] is not among members[0, index); it is then recorded.
    // Called once for each index in order, right after that member was added (the list may
    // have moved since the last call).
    bool insert(const Member* members, std::size_t index) {
        const std::string_view name = members[index].first.view();
        if (slots_.empty()) {
            if (index < kScanLimit) {
                for (std::size_t i = 0; i < index; ++i) {
                    if (same(members[i].first, members[index].first)) return false;
                }
                return true;
            }
            rebuild(members, index, 64);
        } else if ((index + 1) * 2 > slots_.size()) {
            rebuild(members, index, slots_.size() * 2);
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = hash(name) & mask;; s = (s + 1) & mask) {
            const std::size_t slot = slots_[s];
            if (slot == 0) {
                slots_[s] = index + 1;
                return true;
            }
            if (same(members[slot - 1].first.view(), name)) return false;
        }
    }

private:
    static constexpr std::size_t kScanLimit = 16;

    // Names the readers made: both short ones are equal exactly when their words are.
    static bool same(const Text& a, const Text& b) {
        const std::uint64_t wa = detail::Access::bits(a);
        const std::uint64_t wb = detail::Access::bits(b);
        if ((wa & wb & detail::kInline) != 0) return wa == wb;
        return same(a.view(), b.view());
    }

    // Most names differ in length or first byte; only the rest goes to memcmp.
    static bool same(std::string_view a, std::string_view b) {
        return a.size() == b.size() && (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
    }

    static std::size_t hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

    // Places members[0, count), whose names are known to differ, into a table of that size.
    void rebuild(const Member* members, std::size_t count, std::size_t size) {
        slots_.assign(size, 0);
        const std::size_t mask = size - 1;
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t s = hash(members[i].first.view()) & mask;
            while (slots_[s] != 0) s = (s + 1) & mask;
            slots_[s] = i + 1;
        }
    }

    std::vector<std::size_t> slots_;  // member index + 1; 0 marks a free slot
};

}  // namespace voidhaul::json
