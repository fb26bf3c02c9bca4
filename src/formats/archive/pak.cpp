#include "formats/archive/pak.h"

#include "formats/archive/lzw.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <exception>
#include <map>
#include <stdexcept>
#include <tuple>

namespace voidhaul::pak {

namespace {

bool is_container(const std::vector<std::uint8_t>& bytes) {
    const std::optional<std::uint32_t> total = ByteCursor(bytes).u32_le();
    return bytes.size() >= 8 && total && *total == bytes.size();
}

// Entries with equal offset, size and type hold the same data.
using DataKey = std::tuple<std::uint32_t, std::uint32_t, std::uint8_t>;
DataKey data_key(const Entry& e) { return {e.offset, e.size, e.type}; }

// The entry's stored bytes that lie inside the container: what reading it costs. An entry past
// the end costs nothing here and fails as out of range when extracted.
std::uint64_t bytes_read(std::span<const std::uint8_t> container, const Entry& entry) {
    const std::uint64_t inside = entry.offset <= container.size() ? container.size() - entry.offset : 0;
    return std::min<std::uint64_t>(entry.size, inside);
}

class Walker {
public:
    explicit Walker(std::uint64_t budget) : budget_(budget) {}

    std::vector<Leaf> leaves;

    // Appends the leaves of `container` below `prefix`; out-of-range errors propagate.
    void walk(std::span<const std::uint8_t> container, const std::vector<std::int32_t>& prefix) {
        const std::vector<Entry> entries = parse(container);
        budget_.charge(entries.size() * sizeof(Entry));  // nested tables are held level by level
        // The leaves the first entry of each distinct data gave, [begin, end) of `leaves`.
        std::map<DataKey, std::pair<std::size_t, std::size_t>> given;
        for (const Entry& entry : entries) {
            const auto [first, fresh] = given.try_emplace(data_key(entry));
            if (!fresh) {
                budget_.charge(kWalkEntryCharge);
                copy_leaves(first->second, prefix.size(), static_cast<std::int32_t>(entry.index));
                continue;
            }
            const std::size_t mark = leaves.size();
            add_entry(container, entry, prefix);
            first->second = {mark, leaves.size()};
        }
    }

private:
    // Charged before decoding: a long LZW stream costs its length even when it yields nothing.
    void add_entry(std::span<const std::uint8_t> container, const Entry& entry, const std::vector<std::int32_t>& prefix) {
        budget_.charge(bytes_read(container, entry) + kWalkEntryCharge);
        std::vector<std::uint8_t> bytes;
        try {
            bytes = extract(container, entry, budget_);
        } catch (const BudgetExceeded&) {
            throw;
        } catch (const std::runtime_error&) {
            return;  // PKWare entries cannot be read; the rest of the container can
        }
        std::vector<std::int32_t> path = prefix;
        path.push_back(static_cast<std::int32_t>(entry.index));
        if (path.size() <= kMaxPathDepth && is_container(bytes)) {
            const std::size_t mark = leaves.size();
            try {
                walk(bytes, path);
                return;
            } catch (const BudgetExceeded&) {
                throw;
            } catch (const std::out_of_range&) {
                leaves.resize(mark);  // a broken nested table: keep the entry whole
            }
        }
        leaves.push_back(Leaf{std::move(path), std::move(bytes)});
    }

    // An entry with the same data as an earlier one of its table gets copies of that one's
    // leaves, its own index at `depth` of their paths.
    void copy_leaves(std::pair<std::size_t, std::size_t> range, std::size_t depth, std::int32_t index) {
        for (std::size_t i = range.first; i < range.second; ++i) {
            budget_.charge(leaves[i].bytes.size() + kWalkEntryCharge);
            Leaf copy = leaves[i];
            copy.path[depth] = index;
            leaves.push_back(std::move(copy));
        }
    }

    DecodeBudget budget_;
};

}  // namespace

// Layout (little-endian): u32 declared total size; per entry u24 absolute offset + u8 type;
// then the data. The first offset also ends the table: count = (first - 4) / 4. An entry runs
// to the next offset (0 bytes when that is smaller), the last one to the declared total.
std::vector<Entry> parse(std::span<const std::uint8_t> container) {
    ByteCursor cur(container);
    const std::optional<std::uint32_t> total_field = cur.u32_le();
    // The first table word, read again with the others below.
    const std::optional<std::uint32_t> first_word = ByteCursor(cur).u32_le();
    if (!total_field || !first_word) throw std::out_of_range("pak: read past end of blob");
    const std::uint32_t total = *total_field;
    const std::uint32_t first = *first_word & 0xFFFFFFu;
    if (first < 4) throw std::out_of_range("pak: malformed table (first_offset < 4)");
    const std::size_t count = (first - 4) / 4;
    if (!cur.can_hold(count, 4)) throw std::out_of_range("pak: read past end of blob");
    std::vector<Entry> entries;
    if (count == 0) return entries;
    entries.reserve(count);
    for (std::size_t j = 0; j < count; ++j) {
        const std::uint32_t word = cur.u32_le().value_or(0);  // the count was checked above
        entries.push_back(Entry{static_cast<std::uint32_t>(j), word & 0xFFFFFFu,
                                static_cast<std::uint8_t>(word >> 24), 0});
    }
    for (std::size_t j = 0; j + 1 < count; ++j) {
        const std::uint32_t here = entries[j].offset;
        const std::uint32_t next = entries[j + 1].offset;
        entries[j].size = next >= here ? next - here : 0;
    }
    Entry& last = entries.back();
    if (total < last.offset) throw std::out_of_range("pak: malformed table (last entry past total size)");
    last.size = total - last.offset;
    return entries;
}

namespace {

// A compressed entry: u32 field (skipped), then the LZW stream. Gives at most `limit` bytes;
// `limit_is_budget` says whether passing it spends the reader's budget or the entry limit.
// What is decoded is charged to `budget` (when given) before it is judged: an entry refused
// for its length has cost its decoding all the same.
std::vector<std::uint8_t> extract_limited(std::span<const std::uint8_t> container, const Entry& entry,
                                          std::uint64_t limit, bool limit_is_budget, DecodeBudget* budget) {
    ByteCursor data = ByteCursor(container).range(entry.offset, entry.size);
    if (data.failed()) throw std::out_of_range("pak: entry data past end of blob");
    auto over = [&]() -> std::vector<std::uint8_t> {
        if (limit_is_budget) throw BudgetExceeded();
        throw std::out_of_range("pak: LZW entry decodes to more than the size limit");
    };
    if (entry.type == kTypeLzw) {
        if (!data.skip(4) || data.at_end()) return {};
        const std::span<const std::uint8_t> stream = data.rest();
        std::vector<std::uint8_t> out = lzw::decode(stream.data(), stream.size(), limit);
        if (budget) budget->charge(out.size());
        if (out.size() > limit) return over();
        return out;
    }
    if (entry.type == kTypePkware) {
        throw std::runtime_error("pak: PKWare (type 96) decompression not implemented");
    }
    if (limit_is_budget && entry.size > limit) return over();
    if (budget) budget->charge(entry.size);
    return std::vector<std::uint8_t>(data.bytes().begin(), data.bytes().end());
}

}  // namespace

std::vector<std::uint8_t> extract(std::span<const std::uint8_t> container, const Entry& entry) {
    return extract_limited(container, entry, kMaxEntryOutput, false, nullptr);
}

std::vector<std::uint8_t> extract(std::span<const std::uint8_t> container, const Entry& entry, DecodeBudget& budget) {
    const bool budget_binds = budget.left() < kMaxEntryOutput;
    return extract_limited(container, entry, budget_binds ? budget.left() : kMaxEntryOutput, budget_binds, &budget);
}

SharedEntries::SharedEntries(std::span<const std::uint8_t> container, const std::vector<Entry>& entries,
                             DecodeBudget& budget)
    : container_(container), entries_(entries), budget_(budget), first_(entries.size()), last_(entries.size()) {
    std::map<DataKey, std::size_t> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        first_[i] = seen.try_emplace(data_key(entries[i]), i).first->second;
        last_[first_[i]] = i;
    }
}

const std::vector<std::uint8_t>& SharedEntries::bytes(std::size_t i) {
    const std::size_t first = first_[i];
    const bool last = last_[first] == i;
    if (first == i) {
        const Entry& entry = entries_[i];
        try {
            if (entry.type == kTypeLzw) budget_.charge(bytes_read(container_, entry));
            std::vector<std::uint8_t> out = extract(container_, entry, budget_);
            if (last) {
                current_ = std::move(out);
                return current_;
            }
            return held_.emplace(i, std::move(out)).first->second;
        } catch (...) {
            if (!last) failed_.emplace(i, std::current_exception());  // its sharers fail alike, at no cost
            throw;
        }
    }
    if (const auto failed = failed_.find(first); failed != failed_.end()) {
        const std::exception_ptr error = failed->second;
        if (last) failed_.erase(failed);
        std::rethrow_exception(error);
    }
    const auto held = held_.find(first);
    budget_.charge(held->second.size());
    if (!last) return held->second;
    current_ = std::move(held->second);
    held_.erase(held);
    return current_;
}

std::vector<Leaf> walk(std::span<const std::uint8_t> container, const std::vector<std::int32_t>& prefix) {
    return walk(container, prefix, nullptr);
}

std::vector<Leaf> walk(std::span<const std::uint8_t> container, const std::vector<std::int32_t>& prefix,
                       std::string* refusal) {
    if (refusal) refusal->clear();
    Walker walker(archive_budget(container.size()));
    try {
        walker.walk(container, prefix);
    } catch (const BudgetExceeded& e) {
        if (refusal) *refusal = e.what();
        return {};
    } catch (const std::out_of_range&) {
        return {};  // a broken top-level table
    }
    return std::move(walker.leaves);
}

}  // namespace voidhaul::pak
