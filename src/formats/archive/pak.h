#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// PAK containers: a table of 24-bit offsets, then the entries' data; an entry is stored,
// LZW-compressed, or itself a whole PAK container.
namespace voidhaul::pak {

inline constexpr std::uint8_t kTypeLzw = 0x20;
inline constexpr std::uint8_t kTypePkware = 0x60;
// Largest decoded LZW entry.
inline constexpr std::uint64_t kMaxEntryOutput = 16 * 1024 * 1024;
// Deepest index path that is still descended into.
inline constexpr std::size_t kMaxPathDepth = 16;
// Budget of one reader that takes every entry of a container (a walk, a fixer pack, a
// playlist, the opening order): bytes read and decoded at every level plus a charge for each
// entry (kWalkEntryCharge in a walk). Entries may share data and nested containers may point
// back at themselves, so a few kilobytes could otherwise expand without end. A walk that passes
// it yields no leaves; the other readers throw BudgetExceeded.
inline constexpr std::uint64_t kMaxWalkOutput = 256ull * 1024 * 1024;
// What one entry costs beyond its bytes (table entry, path, leaf, decoder set-up): millions of
// tiny entries must spend the budget as surely as a few large ones.
inline constexpr std::uint64_t kWalkEntryCharge = 4096;

struct Entry {
    std::uint32_t index = 0;   // position in its table, from 0
    std::uint32_t offset = 0;  // 24-bit absolute offset
    std::uint8_t type = 0;     // type byte
    std::uint32_t size = 0;    // stored length
};

struct Leaf {
    std::vector<std::int32_t> path;  // caller's prefix, then one entry index per level
    std::vector<std::uint8_t> bytes;
};

// Reads the table. Throws std::out_of_range for a malformed table.
std::vector<Entry> parse(std::span<const std::uint8_t> container);

// One entry's decoded bytes. Throws std::out_of_range when the entry lies outside the
// container or decodes to more than kMaxEntryOutput, std::runtime_error for the PKWare type.
std::vector<std::uint8_t> extract(std::span<const std::uint8_t> container, const Entry& entry);

// Thrown once a reader's decode budget is spent.
struct BudgetExceeded : std::out_of_range {
    BudgetExceeded() : std::out_of_range("pak: entries decode to more than the size limit") {}
};

// What one reader of a container may still decode and keep.
class DecodeBudget {
public:
    explicit DecodeBudget(std::uint64_t limit = kMaxWalkOutput) : left_(limit) {}
    // Throws BudgetExceeded when `n` is more than is left.
    void charge(std::uint64_t n) {
        if (n > left_) throw BudgetExceeded();
        left_ -= n;
    }
    std::uint64_t left() const { return left_; }

private:
    std::uint64_t left_;
};

// extract, charging the decoded bytes to `budget`; an entry that would pass it is not decoded
// past what is left and throws BudgetExceeded.
std::vector<std::uint8_t> extract(std::span<const std::uint8_t> container, const Entry& entry, DecodeBudget& budget);

// Hands every entry's decoded bytes, in table order, to `take`, which returns how many bytes it
// keeps of them; decoding and keeping share `budget`. The errors of parse and extract
// (BudgetExceeded among them) reach the caller.
template <typename Take>
void for_each_entry(std::span<const std::uint8_t> container, Take&& take, DecodeBudget budget = DecodeBudget()) {
    const std::vector<Entry> entries = parse(container);
    budget.charge(entries.size() * sizeof(Entry));
    for (const Entry& entry : entries) budget.charge(take(extract(container, entry, budget)));
}

// Every leaf of the container and the containers nested in it, depth first in table order.
// Never throws for bad data: a top-level table that cannot be read gives no leaves.
std::vector<Leaf> walk(std::span<const std::uint8_t> container, const std::vector<std::int32_t>& prefix = {});

}  // namespace voidhaul::pak
