#include "game/mod_records/base_filter.h"

#include "util/ascii.h"

#include <algorithm>

namespace voidhaul::shipstuff_mods {

bool selector_matches(const BaseSelector& s, const DealerBase& base) {
    switch (s.kind) {
        case SelectorKind::base: return s.code >= 0 ? base.code == s.code : ascii::iequals(base.name, s.value);
        case SelectorKind::type: return base.type == s.code;
        case SelectorKind::system: return !base.system.empty() && ascii::iequals(base.system, s.value);
        case SelectorKind::quadrant: return !base.quadrant.empty() && ascii::iequals(base.quadrant, s.value);
        case SelectorKind::modbase: return !base.mod_key.empty() && base.mod_key == s.value;
        case SelectorKind::faction: return s.code >= 0 && base.faction == s.code;
        case SelectorKind::faction2: return s.code >= 0 && base.faction2 == s.code;
    }
    return false;
}

bool base_filter_allows(const BaseFilter& filter, const DealerBase& base) {
    const auto matches = [&](const BaseSelector& s) { return selector_matches(s, base); };
    if (std::any_of(filter.deny.begin(), filter.deny.end(), matches)) return false;
    return filter.allow.empty() || std::any_of(filter.allow.begin(), filter.allow.end(), matches);
}

}  // namespace voidhaul::shipstuff_mods
