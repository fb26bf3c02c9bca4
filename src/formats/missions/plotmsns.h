#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// PLOTMSNS.IFF: the story's plot missions in index order.
namespace voidhaul::plotmsns {

struct Entry {
    std::string name;        // mission file name without folder or extension, case as stored
    std::int16_t value = 0;  // record bytes 20-21; no caller interprets it
    bool operator==(const Entry&) const = default;
};

// The whole file as bytes; an empty list when it is not a plot-mission table. Records that fail
// their checks are left out and take no index.
std::vector<Entry> parse_plotmsns(std::span<const std::uint8_t> bytes);

}  // namespace voidhaul::plotmsns
