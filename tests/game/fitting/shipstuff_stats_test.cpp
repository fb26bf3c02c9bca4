#include "game/fitting/shipstuff_stats.h"

#include "game/mod_records/weapon_defs.h"
#include "util/json5.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voidhaul::shipstuff_mods {
namespace {

using C = StatCategory;

json::Value doc(std::string_view text) {
    std::string error;
    auto v = json5::parse(text, &error);
    EXPECT_TRUE(v) << error;
    return v ? std::move(*v) : json::Value{};
}

// Parses `{<stat>: <value>}` of the category at the path items["X"].stats.
struct Parsed {
    bool ok;
    StatList list;
    std::string error;
};
Parsed parse(C category, std::string_view text) {
    Parsed p{false, {}, "untouched"};
    p.ok = parse_stat_block(doc(text), "items[\"X\"].stats", category, p.list, &p.error);
    return p;
}

TEST(StatRules, TableAndLookups) {
    EXPECT_EQ(stat_rules().size(), 21u);
    const StatRule* capacity = stat_rule(C::shield_generator, "capacity");
    ASSERT_TRUE(capacity);
    EXPECT_EQ(capacity->max, 30000);
    EXPECT_TRUE(capacity->integer && capacity->four_facings);
    const StatRule* engine = stat_rule(C::engine_upgrade, "capacity");
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->min, 10);
    EXPECT_FALSE(engine->integer);
    EXPECT_EQ(stat_rule(C::turret, "yaw")->shape, StatShape::min_max_or_free);
    EXPECT_EQ(stat_rule(C::turret, "rest")->shape, StatShape::yaw_pitch);
    EXPECT_FALSE(stat_rule(C::armour, "Rating"));
    EXPECT_FALSE(stat_rule(C::armour, ""));
    EXPECT_FALSE(stat_rule(C::none, "capacity"));
    EXPECT_EQ(stat_keys_text(C::shield_generator), "capacity, regen, power, damage_factor, ramp_steps");
    EXPECT_EQ(stat_keys_text(C::none), "");
    EXPECT_STREQ(stat_category_name(C::ecm_package), "an ECM package");
    EXPECT_STREQ(stat_category_name(static_cast<C>(40)), "an item");
}

TEST(StatChange, Apply) {
    StatChange facings;
    facings.facings = {100, 200};
    facings.absolute = true;
    facings.value = 7;
    EXPECT_EQ(facings.apply(5, 1), 200);
    EXPECT_EQ(facings.apply(5, 3), 100);  // past the list: the first
    StatChange absolute;
    absolute.absolute = true;
    absolute.value = 42;
    absolute.mul = 3;
    absolute.add = 9;
    EXPECT_EQ(absolute.apply(5, 0), 42);
    StatChange scaled;
    scaled.mul = 1.5;
    scaled.add = -2;
    EXPECT_EQ(scaled.apply(10, 0), 13);
    EXPECT_EQ(StatChange{}.apply(17, 2), 17);
}

TEST(ParseStatBlock, Accepted) {
    Parsed p = parse(C::shield_generator, "{capacity: 500, regen: {mul: 1.5}, damage_factor: 0.5}");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.list.size(), 3u);
    EXPECT_EQ(p.list[0].first, "capacity");
    const StatChange& cap = *p.list[0].second.value;
    EXPECT_TRUE(cap.absolute);
    EXPECT_EQ(cap.value, 500);
    EXPECT_EQ(cap.apply(1, 3), 500);
    const StatChange& regen = *p.list[1].second.value;
    EXPECT_FALSE(regen.absolute);
    EXPECT_EQ(regen.mul, 1.5);
    EXPECT_EQ(regen.add, 0);
    EXPECT_TRUE(p.list[0].second.mod.empty() && cap.path.empty());

    p = parse(C::shield_generator, "{capacity: [100, 100, 250, 50]}");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.list[0].second.value->apply(0, 2), 250);
    EXPECT_EQ(p.list[0].second.value->apply(0, 7), 100);

    p = parse(C::shield_generator, "{capacity: 500.0}");
    EXPECT_TRUE(p.ok) << p.error;

    p = parse(C::engine_upgrade, "{recharge: {add: -2000}, capacity: {mul: 0}}");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.list[1].second.value->apply(500, 0), 0);

    p = parse(C::turret, "{yaw: null, rest: [90, -10], pitch: [-10, 10]}");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.list[0].second.value->free_turn);
    EXPECT_FALSE(p.list[0].second.value->range);
    EXPECT_EQ(p.list[1].second.value->range, (std::pair<double, double>{90, -10}));

    p = parse(C::armour, "{}");
    EXPECT_TRUE(p.ok);
    EXPECT_TRUE(p.list.empty());
}

TEST(ParseStatBlock, Refused) {
    const struct {
        const char* name;
        C category;
        const char* text;
        const char* error;
    } kCases[] = {
        {"three facings", C::shield_generator, "{capacity: [100, 100, 250]}",
         "items[\"X\"].stats.capacity: expected four values (left, right, front, back)"},
        {"facings without four", C::shield_generator, "{regen: [1, 2, 3, 4]}",
         "items[\"X\"].stats.regen: expected a number or { mul, add }"},
        {"fraction", C::shield_generator, "{capacity: 500.5}", "items[\"X\"].stats.capacity: expected a whole number"},
        {"facing out of range", C::shield_generator, "{capacity: [1, 2, 30001, 4]}",
         "items[\"X\"].stats.capacity[2]: must be between 1 and 30000"},
        {"below minimum", C::shield_generator, "{damage_factor: 0.05}",
         "items[\"X\"].stats.damage_factor: must be between 0.1 and 4"},
        {"text", C::shield_generator, "{capacity: 'x'}",
         "items[\"X\"].stats.capacity: expected a number, { mul, add } or four values (left, right, front, back)"},
        {"add too large", C::engine_upgrade, "{recharge: {add: -2001}}",
         "items[\"X\"].stats.recharge.add: must be between -2000 and 2000"},
        {"mul too large", C::engine_upgrade, "{recharge: {mul: 1001}}",
         "items[\"X\"].stats.recharge.mul: must be between 0 and 1000"},
        {"empty object", C::engine_upgrade, "{recharge: {}}",
         "items[\"X\"].stats.recharge: needs \"mul\", \"add\" or both"},
        {"unknown member", C::engine_upgrade, "{recharge: {scale: 2}}",
         "items[\"X\"].stats.recharge.scale: unknown field"},
        {"infinity", C::engine_upgrade, "{capacity: Infinity}",
         "items[\"X\"].stats.capacity: must be a finite number"},
        {"nan mul", C::engine_upgrade, "{capacity: {mul: NaN}}",
         "items[\"X\"].stats.capacity.mul: must be a finite number"},
        {"overflowing text", C::improver, "{multiplier: 1e999}",
         "items[\"X\"].stats.multiplier: must be a finite number"},
        {"pitch null", C::turret, "{pitch: null}", "items[\"X\"].stats.pitch: expected [min, max] in degrees"},
        {"yaw backwards", C::turret, "{yaw: [30, -30]}",
         "items[\"X\"].stats.yaw: the first value (min) is above the second (max)"},
        {"yaw three", C::turret, "{yaw: [1, 2, 3]}",
         "items[\"X\"].stats.yaw: expected [min, max] in degrees, or null for a free turn"},
        {"rest pitch", C::turret, "{rest: [0, 100]}", "items[\"X\"].stats.rest[1]: must be between -90 and 90"},
        {"rest null", C::turret, "{rest: null}", "items[\"X\"].stats.rest: expected [yaw, pitch] in degrees"},
        {"not an object", C::engine_upgrade, "5",
         "items[\"X\"].stats: expected an object of stats (capacity, recharge)"},
        {"unknown stat", C::shield_generator, "{capacity: 5, speed: 2}",
         "items[\"X\"].stats.speed: unknown stat for a shield generator (capacity, regen, power, damage_factor, "
         "ramp_steps)"},
        {"no stats of its own", C::none, "{rating: 5}", "items[\"X\"].stats.rating: unknown stat for an item ()"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Parsed p = parse(c.category, c.text);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, c.error);
    }
    // The pairs read before the fault stay.
    const Parsed p = parse(C::shield_generator, "{capacity: 5, speed: 2}");
    EXPECT_EQ(p.list.size(), 1u);
}

TEST(StatLists, LayerAndFind) {
    StatList base;
    ASSERT_TRUE(parse_stat_block(doc("{capacity: 100, regen: 5}"), "a", C::shield_generator, base, nullptr));
    layer_stat_changes(base, StatList{}, "first");
    EXPECT_TRUE(base[0].second.mod.empty());
    StatList over;
    ASSERT_TRUE(parse_stat_block(doc("{power: 7, capacity: {mul: 2}}"), "b", C::shield_generator, over, nullptr));
    over[0].second.mod = "ignored";
    layer_stat_changes(base, over, "later");
    ASSERT_EQ(base.size(), 3u);
    EXPECT_EQ(base[0].first, "capacity");
    EXPECT_FALSE(base[0].second.value->absolute);
    EXPECT_EQ(base[0].second.value->mul, 2);
    EXPECT_EQ(base[0].second.mod, "later");
    EXPECT_EQ(base[1].first, "regen");
    EXPECT_TRUE(base[1].second.mod.empty());
    EXPECT_EQ(base[2].first, "power");
    EXPECT_EQ(base[2].second.mod, "later");
    EXPECT_EQ(find_stat(base, "regen"), &base[1].second);
    EXPECT_EQ(find_stat(base, "Regen"), nullptr);
}

TEST(WeaponsMods, DisplayName) {
    using Names = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* name;
        Names names;
        const char* language;
        const char* text;
    } kCases[] = {
        {"the language", {{"", "Plain"}, {"de", "Deutsch"}}, "de", "Deutsch"},
        {"plain before en", {{"en", "English"}, {"", "Plain"}}, "fr", "Plain"},
        {"en", {{"de", "Deutsch"}, {"en", "English"}}, "fr", "English"},
        {"the first", {{"de", "Deutsch"}, {"es", "Español"}}, "fr", "Deutsch"},
        {"empty language asked", {{"de", "Deutsch"}, {"", "Plain"}}, "", "Plain"},
        {"none", {}, "en", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(weapons_mods::display_name(c.names, c.language), c.text);
    }
}

}  // namespace
}  // namespace voidhaul::shipstuff_mods
