#include "game/mod_records/base_filter.h"

#include <gtest/gtest.h>

namespace voidhaul::shipstuff_mods {
namespace {

TEST(BaseFilter, SelectorsAndAllowDeny) {
    DealerBase base;
    base.code = 12;
    base.name = "Marisonde";
    base.type = 1;
    base.system = "Fyndor";
    base.quadrant = "Quillan";
    base.faction = 3;
    base.faction2 = 5;
    DealerBase added;
    added.mod_key = "sys#dock";
    const struct {
        const char* name;
        BaseSelector selector;
        bool matches_base;
        bool matches_added;
    } kCases[] = {
        {"base code", {SelectorKind::base, "#12", 12}, true, false},
        {"base name any case", {SelectorKind::base, "marisonde", -1}, true, false},
        {"type", {SelectorKind::type, "pleasure", 1}, true, false},
        {"system", {SelectorKind::system, "FYNDOR", -1}, true, false},
        {"quadrant", {SelectorKind::quadrant, "Tavonne", -1}, false, false},
        {"mod base", {SelectorKind::modbase, "sys#dock", -1}, false, true},
        {"faction", {SelectorKind::faction, "vorrakin", 3}, true, false},
        {"second faction", {SelectorKind::faction2, "pirate", 5}, true, false},
        {"faction is not the second", {SelectorKind::faction, "pirate", 5}, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(selector_matches(c.selector, base), c.matches_base);
        EXPECT_EQ(selector_matches(c.selector, added), c.matches_added);
    }
    BaseFilter filter;
    EXPECT_TRUE(base_filter_allows(filter, base));
    filter.allow = {{SelectorKind::type, "", 2}};
    EXPECT_FALSE(base_filter_allows(filter, base));
    filter.allow.push_back({SelectorKind::system, "Fyndor", -1});
    EXPECT_TRUE(base_filter_allows(filter, base));
    filter.deny = {{SelectorKind::base, "", 12}};
    EXPECT_FALSE(base_filter_allows(filter, base));
}

}  // namespace
}  // namespace voidhaul::shipstuff_mods
