#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/stock_records.h"
#include "game/universe/jump_registry.h"
#include "util/sha256.h"

namespace voidhaul::game {
namespace {

std::vector<sectors::System> stock_systems() {
    sectors::System alpha = test::stock_system(0, "Alpha");
    alpha.spheres = {test::sphere(12, 0, 0, 0, 0, 3)};
    alpha.wanders = {test::wand(21, 2, 50), test::wand(25, 2, 100)};
    return {alpha, test::stock_system(1, "Beta"), test::stock_system(2, "Free"), test::stock_system(3, "Built")};
}

SyntheticNavPoint dock() {
    SyntheticNavPoint p;
    p.name = "Dock";
    p.kind = static_cast<std::uint8_t>(NavPointKind::base);
    p.category = static_cast<std::int32_t>(NavCategory::pirate);
    p.services = {"repair", "fuel"};
    p.position = {1.0f, 0.0f, -1.0f};
    p.start = true;
    p.no_fire = true;
    p.ship = NavPointHost{"mod/hauler", "Hauler", "ace", {1, 2, 3}, std::nullopt};
    p.interior = "bar1";
    p.comm_name = {{"", "Dock Control"}};
    p.type_label = {{"en", "Port"}, {"de", "Hafen"}};
    p.comm = comm_profile_mods::CommProfile{{2000}};
    p.destructible = universe::ModNavDestructible{};
    return p;
}

SyntheticNavPoint beacon() {
    SyntheticNavPoint p;
    p.name = "Light";
    p.key = "beacon";
    p.kind = static_cast<std::uint8_t>(NavPointKind::nav);
    p.like = 7;
    return p;
}

RegistryEncounterTable pirates() {
    RegistryEncounterTable t;
    t.key = "pirates";
    t.nav = "Nav 3";
    t.replace = true;
    t.remove = {25, 21};
    return t;
}

RegistryEncounterTable swap() {
    RegistryEncounterTable t;
    t.key = "swap";
    t.nav = "Nav 3";
    t.modify = {{25, 3, "X", "Y", "p"}, {21, 1, "S", "C", "q"}};
    return t;
}

RegistryEncounterTable raiders() {
    RegistryEncounterTable t;
    t.key = "raiders";
    t.zone = "belt";
    t.radius = 5000;
    t.rows = {{40, 2, "Talon", "A", "ace", true, ""}, {100, 1, "Drake", "", "rookie", false, "mod/red"}};
    return t;
}

// One synthetic universe, registered in the order given by `reversed`: every kind's entries
// forwards or backwards (dependencies kept).
std::string build(bool reversed, std::string* hex = nullptr) {
    std::vector<sectors::System> records = stock_systems();
    JumpRegistry registry(records);
    registry.set_real_system_keys({{0, "Quad/Alpha"}, {1, "Quad/Beta"}});
    auto in_order = [&](std::vector<std::function<bool()>> steps) {
        if (reversed) std::reverse(steps.begin(), steps.end());
        for (auto& step : steps) EXPECT_TRUE(step());
    };
    in_order({[&] { return registry.register_faction({"mod/red", "Red", {255, 0, 16}, 0}); },
              [&] { return registry.register_faction({"mod/blue", "Blue", {0, 0, 255}, -1}); }});
    in_order({[&] { return registry.register_sector({"mod/rim", "Rim", {3, 3}, {"Rimward", "Spinward"}}); }});
    in_order({[&] { return registry.register_system({150, "Rim/Far", "Far", "Rim", ""}); },
              [&] { return registry.register_engine_built_system({3, "Rim/Built", "Built", "Rim", "mod/red"}); }});
    in_order({[&] { return registry.register_jump(150, 0, {1.0f, 0.0f, -1.0f}); },
              [&] { return registry.register_jump({3, 0, 150, {}, false, "gate"}); },
              [&] { return registry.register_nav_point(150, dock()); },
              [&] { return registry.register_nav_point(3, beacon()); }});
    in_order({[&] { return registry.register_zone(150, {"belt", "asteroid_field", {2.0f, 0.0f, 0.0f}, 12000, 4, ""}); }});
    in_order({[&] { return registry.register_encounter_table(0, pirates()); },
              [&] { return registry.register_encounter_table(0, swap()); },
              [&] { return registry.register_encounter_table(150, raiders()); }});
    if (hex != nullptr) *hex = registry.fingerprint();
    return registry.fingerprint_text();
}

TEST(Fingerprint, GoldenLinesOfASmallUniverse) {
    const std::string expected =
        "F mod/blue\tBlue\t0000ff\n"
        "F mod/red\tRed\tff0010\tpilots like 0\n"
        "C mod/rim\tRim\t3,3\tRimward,Spinward\n"
        "S Rim/Built\tRim\tmod/red\n"
        "S Rim/Far\tRim\t-\n"
        "J Rim/Built#gate\tRim/Far\t00000000,00000000,00000000\n"
        "J Rim/Far#\tQuad/Alpha\t3f800000,00000000,bf800000\n"
        "N Rim/Built#beacon\tnav\t0\t7\t\t00000000,00000000,00000000\t0\n"
        "N Rim/Far#Dock\tbase\t5\t-\tfuel,repair\t3f800000,00000000,bf800000\t1\tno_fire\tship mod/hauler ace"
        "\tinterior bar1\tcomm_name Dock Control\ttype_label {en=Port|de=Hafen}\tcomm deny hostiles_within 2000"
        "\tdestructible never any - 0,0,0,0,0,0,0,0,0\n"
        "Z Rim/Far#belt\tasteroid_field\t40000000,00000000,00000000\t12000\t4\t-\n"
        "E Quad/Alpha#pirates\tNav 3\t-\t0\t\treplace\tremove 21,25\n"
        "E Quad/Alpha#swap\tNav 3\t-\t0\t\tmodify 21=1,S/C,q;25=3,X/Y,p\n"
        "E Rim/Far#raiders\t-\tbelt\t5000\t40,2,Talon/A,ace,strike player;100,1,Drake/,rookie,faction mod/red\n";
    std::string hex;
    EXPECT_EQ(build(false, &hex), expected);
    EXPECT_EQ(hex, sha256::hex_digest(reinterpret_cast<const unsigned char*>(expected.data()), expected.size()));
}

TEST(Fingerprint, TwoBuildsInDifferentOrdersGiveOneDigest) {
    std::string forwards, backwards;
    EXPECT_EQ(build(false, &forwards), build(true, &backwards));
    EXPECT_EQ(forwards, backwards);
    EXPECT_EQ(forwards.size(), 64u);
}

TEST(Fingerprint, EmptyRegistry) {
    std::vector<sectors::System> records = stock_systems();
    JumpRegistry registry(records);
    EXPECT_EQ(registry.fingerprint_text(), "");
    EXPECT_EQ(registry.fingerprint(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(registry.fingerprint_digest()[0], 0xe3);
}

TEST(Fingerprint, LinesSortAsUnsignedBytesWithTheirLineFeeds) {
    std::vector<sectors::System> records;
    JumpRegistry registry(records);
    for (const char* key : {"a b", "a", "B", "\xc3\xa9"}) ASSERT_TRUE(registry.register_faction({key, "n", {}, -1}));
    EXPECT_EQ(registry.fingerprint_text(),
              "F B\tn\t000000\nF a\tn\t000000\nF a b\tn\t000000\nF \xc3\xa9\tn\t000000\n");
}

// Registries that differ only in where a separator character stands must not share a text.
TEST(Fingerprint, SeparatorsInsideTextsAreEscaped) {
    using Setup = std::function<void(JumpRegistry&)>;
    auto text_of = [](const Setup& setup) {
        std::vector<sectors::System> records = stock_systems();
        JumpRegistry registry(records);
        EXPECT_TRUE(registry.register_system({150, "Sys", "Sys", "Q", ""}));
        setup(registry);
        return registry.fingerprint_text();
    };
    auto with_nav = [](std::function<void(SyntheticNavPoint&)> change) {
        return [change](JumpRegistry& r) {
            SyntheticNavPoint p;
            p.name = "P";
            change(p);
            EXPECT_TRUE(r.register_nav_point(150, p));
        };
    };
    auto with_row = [](std::string ship, std::string ship_class) {
        return [ship, ship_class](JumpRegistry& r) {
            EXPECT_TRUE(r.register_zone(150, {"z", "asteroid_field", {}, 1, 1, ""}));
            RegistryEncounterTable t;
            t.key = "t";
            t.zone = "z";
            t.rows = {{100, 1, ship, ship_class, "p", false, ""}};
            EXPECT_TRUE(r.register_encounter_table(150, t));
        };
    };
    const struct {
        const char* name;
        Setup a;
        Setup b;
        const char* a_line;  // a line of a's text, when it is worth pinning
    } kCases[] = {
        {"quadrant list", [](JumpRegistry& r) { r.register_sector({"s", "S", {}, {"a,b"}}); },
         [](JumpRegistry& r) { r.register_sector({"s", "S", {}, {"a", "b"}}); }, "C s\tS\t0,0\ta\\,b\n"},
        {"empty list item", [](JumpRegistry& r) { r.register_sector({"s", "S", {}, {""}}); },
         [](JumpRegistry& r) { r.register_sector({"s", "S", {}, {}}); }, "C s\tS\t0,0\t\\e\n"},
        {"empty first item", [](JumpRegistry& r) { r.register_sector({"s", "S", {}, {"", "a"}}); },
         [](JumpRegistry& r) { r.register_sector({"s", "S", {}, {"a"}}); }, nullptr},
        {"tab in a name", [](JumpRegistry& r) { r.register_faction({"k", "a\tb", {}, -1}); },
         [](JumpRegistry& r) { r.register_faction({"k", "a", {}, -1}); }, "F k\ta\\tb\t000000\n"},
        {"line feed in a name", [](JumpRegistry& r) { r.register_faction({"k", "a\nF z", {}, -1}); },
         [](JumpRegistry& r) { r.register_faction({"k", "a", {}, -1}); }, nullptr},
        {"backslash", [](JumpRegistry& r) { r.register_faction({"k", "a\\t", {}, -1}); },
         [](JumpRegistry& r) { r.register_faction({"k", "a\t", {}, -1}); }, "F k\ta\\\\t\t000000\n"},
        {"services", with_nav([](SyntheticNavPoint& p) { p.services = {"a,b"}; }),
         with_nav([](SyntheticNavPoint& p) { p.services = {"a", "b"}; }), nullptr},
        {"host words", with_nav([](SyntheticNavPoint& p) { p.ship = NavPointHost{"a b", "", "c", {}, {}}; }),
         with_nav([](SyntheticNavPoint& p) { p.ship = NavPointHost{"a", "", "b c", {}, {}}; }), nullptr},
        {"bare text that looks braced", with_nav([](SyntheticNavPoint& p) { p.comm_name = {{"", "{en=x}"}}; }),
         with_nav([](SyntheticNavPoint& p) { p.comm_name = {{"en", "x"}}; }), nullptr},
        {"language pairs", with_nav([](SyntheticNavPoint& p) { p.comm_name = {{"en", "x|de=y"}}; }),
         with_nav([](SyntheticNavPoint& p) { p.comm_name = {{"en", "x"}, {"de", "y"}}; }), nullptr},
        {"ruin named -",
         with_nav([](SyntheticNavPoint& p) { p.destructible = universe::ModNavDestructible{}; p.destructible->ruin = "-"; }),
         with_nav([](SyntheticNavPoint& p) { p.destructible = universe::ModNavDestructible{}; }), nullptr},
        {"faction named -", [](JumpRegistry& r) { r.register_system({151, "T", "T", "Q", "-"}); },
         [](JumpRegistry& r) { r.register_system({151, "T", "T", "Q", ""}); }, "S T\tQ\t\\-\n"},
        {"kind past the words", with_nav([](SyntheticNavPoint& p) { p.kind = 9; }),
         with_nav([](SyntheticNavPoint& p) { p.kind = 0; }), nullptr},
        {"row ship and class", with_row("a/b", "c"), with_row("a", "b/c"), nullptr},
        {"row with a comma", with_row("a,1", "c"), with_row("a", "c"), nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string a = text_of(c.a);
        EXPECT_NE(a, text_of(c.b));
        if (c.a_line != nullptr) {
            EXPECT_NE(a.find(c.a_line), std::string::npos) << a;
        }
    }
}

TEST(Fingerprint, ModifyEntriesOfOneRecordDoNotShowTheirOrder) {
    auto text_of = [](std::vector<RegistryEncounterModify> modify) {
        std::vector<sectors::System> records = stock_systems();
        JumpRegistry registry(records);
        RegistryEncounterTable t = swap();
        t.modify = std::move(modify);
        EXPECT_TRUE(registry.register_encounter_table(0, t));
        return registry.fingerprint_text();
    };
    const RegistryEncounterModify a{21, 1, "A", "", "p"};
    const RegistryEncounterModify b{21, 2, "B", "", "p"};
    EXPECT_EQ(text_of({a, b}), text_of({b, a}));
}

}  // namespace
}  // namespace voidhaul::game
