// PAK: parse, extract every entry, and walk with and without a prefix.
#include "formats/archive/pak.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace pak = voidhaul::pak;
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const auto entries = pak::parse(bytes);
        check(entries.size() <= size / 4);
        // Every entry under one budget, as the readers of every entry take them.
        pak::DecodeBudget budget(pak::archive_budget(size));
        pak::SharedEntries shared(bytes, entries, budget);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            try {
                check(shared.bytes(i).size() <= pak::kMaxEntryOutput);
            } catch (const pak::BudgetExceeded&) {
                break;
            } catch (const std::out_of_range&) {
            } catch (const std::runtime_error&) {
            }
        }
        check(budget.left() <= pak::archive_budget(size));
    } catch (const std::out_of_range&) {
    }
    std::string refusal;
    const auto leaves = pak::walk(bytes, {}, &refusal);
    check(refusal.empty() || leaves.empty());
    std::uint64_t held = 0;
    for (const auto& leaf : leaves) {
        check(!leaf.path.empty() && leaf.path.size() <= pak::kMaxPathDepth + 1);
        held += leaf.bytes.size();
    }
    check(held <= pak::archive_budget(size));
    const std::vector<std::int32_t> deep(15, 0);
    const auto deep_leaves = pak::walk(bytes, deep);
    for (const auto& leaf : deep_leaves) check(leaf.path.size() <= pak::kMaxPathDepth + 1);
    return 0;
}
