#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/mod_records/shipstuff_mods.h"

// Base selectors of the mod files ("base:", "type:", "system:", "quadrant:", "modbase:",
// "faction:", "faction2:") and the allow/deny filters built from them.
namespace voidhaul::shipstuff_mods {

enum class SelectorKind : std::uint8_t { base = 0, type = 1, system = 2, quadrant = 3, modbase = 4, faction = 5, faction2 = 6 };

struct BaseSelector {
    SelectorKind kind = SelectorKind::base;
    std::string value;       // the text after the first ':'
    std::int32_t code = -1;  // base code, base type or faction; -1 when none

    bool operator==(const BaseSelector&) const = default;
};

struct BaseFilter {
    std::vector<BaseSelector> allow;
    std::vector<BaseSelector> deny;

    bool operator==(const BaseFilter&) const = default;
};

// Names compare without ASCII letter case; mod base keys byte for byte.
bool selector_matches(const BaseSelector& selector, const DealerBase& base);
// False when a deny selector matches; else true when the allow list is empty or one matches.
bool base_filter_allows(const BaseFilter& filter, const DealerBase& base);

}  // namespace voidhaul::shipstuff_mods
