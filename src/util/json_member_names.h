#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/json.h"

namespace voidhaul::json {

// Finds a repeated member name while the readers fill an object: a plain scan while the
// object is small, then a hash table of member indexes, so long objects stay linear. The
// table holds indexes, not names, because the member list moves its strings as it grows.
class MemberNames {
public:
    using Members = std::vector<std::pair<std::string, Value>>;

    // True when the name of members[index] is not among members[0, index); it is then recorded.
    // Called once for each index in order, right after that member was appended.
    bool insert(const Members& members, std::size_t index) {
        const std::string& name = members[index].first;
        if (slots_.empty()) {
            if (index < kScanLimit) {
                for (std::size_t i = 0; i < index; ++i) {
                    if (same(members[i].first, name)) return false;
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
            if (same(members[slot - 1].first, name)) return false;
        }
    }

private:
    static constexpr std::size_t kScanLimit = 16;

    // Most names differ in length or first byte; only the rest goes to memcmp.
    static bool same(const std::string& a, const std::string& b) {
        return a.size() == b.size() && (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
    }

    static std::size_t hash(const std::string& name) { return std::hash<std::string_view>{}(name); }

    // Places members[0, count), whose names are known to differ, into a table of that size.
    void rebuild(const Members& members, std::size_t count, std::size_t size) {
        slots_.assign(size, 0);
        const std::size_t mask = size - 1;
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t s = hash(members[i].first) & mask;
            while (slots_[s] != 0) s = (s + 1) & mask;
            slots_[s] = i + 1;
        }
    }

    std::vector<std::size_t> slots_;  // member index + 1; 0 marks a free slot
};

}  // namespace voidhaul::json
