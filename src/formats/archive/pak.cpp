#include "formats/archive/pak.h"

#include "formats/archive/lzw.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <stdexcept>

namespace voidhaul::pak {

namespace {

bool is_container(const std::vector<std::uint8_t>& bytes) {
    const std::optional<std::uint32_t> total = ByteCursor(bytes).u32_le();
    return bytes.size() >= 8 && total && *total == bytes.size();
}


class Walker {
public:
    std::vector<Leaf> leaves;

    // Appends the leaves of `container` below `prefix`; out-of-range errors propagate.
    void walk(std::span<const std::uint8_t> container, const std::vector<std::int32_t>& prefix) {
        const std::vector<Entry> entries = parse(container);
        budget_.charge(entries.size() * sizeof(Entry));  // nested tables are held level by level
        for (const Entry& entry : entries) {
            // Charged before decoding: a long LZW stream costs its length even when it yields
            // nothing, and many entries may share it. Only bytes inside the container count, so
            // an entry past its end still fails as out of range.
            const std::uint64_t inside = entry.offset <= container.size() ? container.size() - entry.offset : 0;
            budget_.charge(std::min<std::uint64_t>(entry.size, inside) + kWalkEntryCharge);
            std::vector<std::uint8_t> bytes;
            try {
                bytes = extract(container, entry, budget_);
            } catch (const BudgetExceeded&) {
                throw;
            } catch (const std::runtime_error&) {
                continue;  // PKWare entries cannot be read; the rest of the container can
            }
            std::vector<std::int32_t> path = prefix;
            path.push_back(static_cast<std::int32_t>(entry.index));
            if (path.size() <= kMaxPathDepth && is_container(bytes)) {
                const std::size_t mark = leaves.size();
                try {
                    walk(bytes, path);
                    continue;
                } catch (const BudgetExceeded&) {
                    throw;
                } catch (const std::out_of_range&) {
                    leaves.resize(mark);  // a broken nested table: keep the entry whole
                }
            }
            leaves.push_back(Leaf{std::move(path), std::move(bytes)});
        }
    }

private:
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
std::vector<std::uint8_t> extract_limited(std::span<const std::uint8_t> container, const Entry& entry,
                                          std::uint64_t limit, bool limit_is_budget) {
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
        if (out.size() > limit) return over();
        return out;
    }
    if (entry.type == kTypePkware) {
        throw std::runtime_error("pak: PKWare (type 96) decompression not implemented");
    }
    if (limit_is_budget && entry.size > limit) return over();
    return std::vector<std::uint8_t>(data.bytes().begin(), data.bytes().end());
}

}  // namespace

std::vector<std::uint8_t> extract(std::span<const std::uint8_t> container, const Entry& entry) {
    return extract_limited(container, entry, kMaxEntryOutput, false);
}

std::vector<std::uint8_t> extract(std::span<const std::uint8_t> container, const Entry& entry, DecodeBudget& budget) {
    const bool budget_binds = budget.left() < kMaxEntryOutput;
    std::vector<std::uint8_t> out =
        extract_limited(container, entry, budget_binds ? budget.left() : kMaxEntryOutput, budget_binds);
    budget.charge(out.size());
    return out;
}

std::vector<Leaf> walk(std::span<const std::uint8_t> container, const std::vector<std::int32_t>& prefix) {
    Walker walker;
    try {
        walker.walk(container, prefix);
    } catch (const std::out_of_range&) {
        return {};  // a broken top-level table, or the budget spent
    }
    return std::move(walker.leaves);
}

}  // namespace voidhaul::pak
