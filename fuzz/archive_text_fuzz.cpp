// The stock text files: the input is offered under every file name, the texts read are
// installed and every lookup is asked.
#include "formats/texts/archive_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace at = voidhaul::archive_text;
    const std::vector<unsigned char> bytes(data, data + size);
    std::vector<std::string> warnings;
    at::ArchiveText text = at::read_archive(
        [&](const char*) -> std::optional<std::vector<unsigned char>> { return bytes; }, warnings);
    for (std::size_t t = 0; t < at::kTableCount; ++t) {
        const auto& list = text.tables[t];
        check(list.empty() || list.size() == at::table_spec(static_cast<at::Table>(t)).defaults.size());
    }
    check(text.bases.empty() || text.bases.size() == at::kBaseCount);
    check(text.commodities.empty() || text.commodities.size() == at::kCommodityCount);
    check(text.catalog.empty() || text.catalog.size() == at::kCommodityCount);
    check(text.quadrants.empty() || text.quadrants.size() == at::kQuadrantCount);

    if (auto strings = at::parse_strg(bytes)) {
        std::size_t total = 0;
        for (const auto& s : *strings) total += s.size() + 1;
        check(total <= size);
    }

    at::install(std::move(text), size % 2 == 1);
    for (const auto& bridge : at::bridges()) at::bridged_text(bridge.key);
    for (int i = 0; i < 256; ++i) {
        const auto code = static_cast<std::uint8_t>(i);
        at::base_name(code, false);
        at::base_name(code, true);
        at::commodity_name(code);
        at::catalog_name(code);
    }
    for (auto name : at::kStockQuadrants) at::quadrant_name(name);
    at::reset();
    return 0;
}
