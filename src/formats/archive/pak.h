#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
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
// Budget of one reader that takes every entry of a container (a walk, a fixer pack, a playlist,
// the opening order, the speech clip table, the new-game seed): what it reads, decodes and
// keeps at every level,
// plus a charge for each entry (kWalkEntryCharge in a walk). It grows with the container:
// kArchiveBudgetFactor times its size, at least kArchiveBudgetFloor (one entry at the entry
// limit and what a reader keeps of it) and at most kMaxArchiveBudget. Stock archives use a small
// part of it; without it a few kilobytes of entries that share one LZW stream, or nested
// containers that point back at themselves, would expand to gigabytes. A walk that passes it
// yields no leaves (and says why when asked); the other readers throw BudgetExceeded. The
// caller that gives up on the file logs one WARNING naming it.
inline constexpr std::uint64_t kArchiveBudgetFloor = 32ull * 1024 * 1024;
inline constexpr std::uint64_t kArchiveBudgetFactor = 64;
inline constexpr std::uint64_t kMaxArchiveBudget = 256ull * 1024 * 1024;
// What one entry costs beyond its bytes (table entry, path, leaf, decoder set-up): millions of
// tiny entries must spend the budget as surely as a few large ones.
inline constexpr std::uint64_t kWalkEntryCharge = 4096;

// The budget of a reader of every entry of a container of `container_size` bytes.
constexpr std::uint64_t archive_budget(std::uint64_t container_size) {
    const std::uint64_t scaled = container_size > kMaxArchiveBudget / kArchiveBudgetFactor
                                     ? kMaxArchiveBudget
                                     : container_size * kArchiveBudgetFactor;
    return scaled < kArchiveBudgetFloor ? kArchiveBudgetFloor : scaled;
}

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
    explicit DecodeBudget(std::uint64_t limit) : left_(limit) {}
    // Throws BudgetExceeded when `n` is more than is left.
    void charge(std::uint64_t n) {
        if (n > left_) throw BudgetExceeded();
        left_ -= n;
    }
    std::uint64_t left() const { return left_; }

private:
    std::uint64_t left_;
};

// extract, charging the decoded bytes to `budget`, also when the entry is then refused for
// passing the entry limit; an entry that would pass the budget is not decoded past what is left
// and throws BudgetExceeded.
std::vector<std::uint8_t> extract(std::span<const std::uint8_t> container, const Entry& entry, DecodeBudget& budget);

// The decoded bytes of a container's entries, for a reader that takes them all. Entries that
// point at the same data (offset, size and type) are decoded once and the bytes shared; a shared
// copy is held only until the last entry that names it, and an entry that failed fails again
// for the others without being decoded again. Every hand-out spends its size from the budget, a
// shared one too (the reader works through it again), and a compressed entry also spends the
// length of its stream, which may be long and yield little, and what it decoded even when that
// was refused.
class SharedEntries {
public:
    SharedEntries(std::span<const std::uint8_t> container, const std::vector<Entry>& entries, DecodeBudget& budget);
    // The bytes of entries[i], valid until the next call. The errors of extract reach the caller.
    const std::vector<std::uint8_t>& bytes(std::size_t i);

private:
    std::span<const std::uint8_t> container_;
    const std::vector<Entry>& entries_;
    DecodeBudget& budget_;
    std::vector<std::size_t> first_;  // per entry, the first entry with the same data
    std::vector<std::size_t> last_;   // per entry, the last entry with the same data
    std::map<std::size_t, std::vector<std::uint8_t>> held_;  // by first entry, while later ones need it
    std::map<std::size_t, std::exception_ptr> failed_;        // by first entry, while later ones need it
    std::vector<std::uint8_t> current_;
};

// Hands every entry's decoded bytes, in table order, to `take`, which returns how many bytes it
// keeps of them; decoding and keeping share `budget` (by default the container's
// archive_budget). The errors of parse and extract (BudgetExceeded among them) reach the caller.
template <typename Take>
void for_each_entry(std::span<const std::uint8_t> container, Take&& take, DecodeBudget budget) {
    const std::vector<Entry> entries = parse(container);
    budget.charge(entries.size() * sizeof(Entry));
    SharedEntries shared(container, entries, budget);
    for (std::size_t i = 0; i < entries.size(); ++i) budget.charge(take(shared.bytes(i)));
}

template <typename Take>
void for_each_entry(std::span<const std::uint8_t> container, Take&& take) {
    for_each_entry(container, std::forward<Take>(take), DecodeBudget(archive_budget(container.size())));
}

// Every leaf of the container and the containers nested in it, depth first in table order.
// Never throws for bad data: a top-level table that cannot be read gives no leaves. Entries
// that point at the same data are decoded once; their leaves are copies. When `refusal` is
// given it is cleared, or set to the reason when the walk gave no leaves because the budget
// (archive_budget of the container) was spent.
std::vector<Leaf> walk(std::span<const std::uint8_t> container, const std::vector<std::int32_t>& prefix,
                       std::string* refusal);
std::vector<Leaf> walk(std::span<const std::uint8_t> container, const std::vector<std::int32_t>& prefix = {});

}  // namespace voidhaul::pak
