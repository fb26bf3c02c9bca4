#include "game/new_game/init_mod_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/game_state_guard.h"
#include "game/init_mod_fixtures.h"
#include "game/new_game/init_mods_readme.h"
#include "support/temp_dir.h"

namespace voidhaul::game::init_mods {
namespace {

namespace fs = std::filesystem;

struct Parsed {
    bool ok = false;
    InitStart start;
    std::vector<std::string> warnings;
    std::string error;
};

Parsed parse(std::string_view text, const InitModContext& ctx = test::stock_init_context()) {
    Parsed p;
    p.ok = parse_init_mod(text, ctx, p.start, p.warnings, p.error);
    return p;
}

TEST(ParseInitMod, Faults) {
    const struct {
        const char* name;
        const char* text;
        const char* error;
    } kCases[] = {
        {"not JSON5", "{", "(file): not valid JSON5: "},
        {"not an object", "[]", "(file): expected an object { tessarine: {...}, vow_fire: {...} }"},
        {"an unknown section", "{tessarine2: {}}", "tessarine2: unknown field"},
        {"a section that is no object", "{tessarine: 5}", "tessarine: expected an object { ... }"},
        {"an unknown key", "{tessarine: {credit: 5}}", "tessarine.credit: unknown field"},
        {"credits 5.0", "{tessarine: {credits: 5.0}}", "tessarine.credits: expected a whole number"},
        {"credits 1e3", "{tessarine: {credits: 1e3}}", "tessarine.credits: expected a whole number"},
        {"credits NaN", "{tessarine: {credits: NaN}}", "tessarine.credits: expected a whole number"},
        {"credits Infinity", "{tessarine: {credits: Infinity}}", "tessarine.credits: expected a whole number"},
        {"credits \"5\"", "{tessarine: {credits: \"5\"}}", "tessarine.credits: expected a whole number"},
        {"credits -1", "{tessarine: {credits: -1}}", "tessarine.credits: must be between 0 and 2147483647"},
        {"credits 2^31", "{tessarine: {credits: 2147483648}}", "tessarine.credits: must be between 0 and 2147483647"},
        {"start 300", "{tessarine: {start: 300}}", "tessarine.start: must be between 0 and 255"},
        {"start 1.5", "{tessarine: {start: 1.5}}", "tessarine.start: expected a whole number"},
        {"start \"\"", "{tessarine: {start: \"\"}}", "tessarine.start: expected a base name"},
        {"start \"#x\"", "{tessarine: {start: \"#x\"}}",
         "tessarine.start: expected \"<system key>#<nav key>\" for an Dodi Duririru base"},
        {"start \"x#\"", "{tessarine: {start: \"x#\"}}",
         "tessarine.start: expected \"<system key>#<nav key>\" for an Dodi Duririru base"},
        {"start true", "{tessarine: {start: true}}",
         "tessarine.start: expected a base name, a base code or \"<system key>#<nav key>\""},
        {"an unknown base code", "{tessarine: {start: 3}}", "tessarine.start: no base with code 3 in Tessarine"},
        {"an unknown base name", "{tessarine: {start: \"new veldane\"}}",
         "tessarine.start: no base named \"new veldane\" in Tessarine (names are BASES.IFF's, exact letter case)"},
        {"hunter and mercenary", "{tessarine: {reputation: {hunter: 5, mercenary: 6}}}",
         "tessarine.reputation.mercenary: the same faction as another entry"},
        {"an unknown faction", "{tessarine: {reputation: {quennari: 5}}}",
         "tessarine.reputation.quennari: unknown faction (merchant, hunter or mercenary, coalition, vorrakin, "
         "militia, pirate, purist)"},
        {"reputation 128", "{tessarine: {reputation: {pirate: 128}}}",
         "tessarine.reputation.pirate: must be between -128 and 127"},
        {"kills -1", "{tessarine: {kills: {pirate: -1}}}", "tessarine.kills.pirate: must be between 0 and 32767"},
        {"a name with a digit", "{tessarine: {pilot: {name: \"Adam 2\"}}}",
         "tessarine.pilot.name: only letters and spaces (the Register screen's rule)"},
        {"a name of 18 letters", "{tessarine: {pilot: {name: \"Abcdefghijklmnopqr\"}}}",
         "tessarine.pilot.name: must be 1 to 17 letters and spaces"},
        {"an empty name", "{tessarine: {pilot: {name: \"\"}}}", "tessarine.pilot.name: must be 1 to 17 letters and spaces"},
        {"a name of blanks", "{tessarine: {pilot: {name: \"   \"}}}",
         "tessarine.pilot.name: must be 1 to 17 letters and spaces"},
        {"a callsign of 15", "{tessarine: {pilot: {callsign: \"Abcdefghijklmno\"}}}",
         "tessarine.pilot.callsign: must be 1 to 14 letters and spaces"},
        {"a name that is no string", "{tessarine: {pilot: {name: 5}}}", "tessarine.pilot.name: expected a string"},
        {"an unknown pilot key", "{tessarine: {pilot: {age: 5}}}", "tessarine.pilot.age: unknown field"},
        {"a guild number", "{tessarine: {guilds: {merchants: 1}}}", "tessarine.guilds.merchants: expected true or false"},
        {"quadrant maps none", "{tessarine: {quadrant_maps: \"none\"}}",
         "tessarine.quadrant_maps: expected \"all\" or a list of quadrant names"},
        {"a quadrant twice", "{tessarine: {quadrant_maps: [\"Tavonne\", \"Tavonne\"]}}",
         "tessarine.quadrant_maps[1]: listed twice"},
        {"an unknown quadrant", "{tessarine: {quadrant_maps: [\"tavonne\"]}}",
         "tessarine.quadrant_maps[0]: unknown quadrant (Cressmere, Tavonne, Quillan, Morwen)"},
        {"a quadrant number", "{tessarine: {quadrant_maps: [1]}}", "tessarine.quadrant_maps[0]: expected a quadrant name"},
        {"a fault in the other section", "{tessarine: {}, vow_fire: {start: true}}",
         "vow_fire.start: expected a base name, a base code or \"<system key>#<nav key>\""},
        {"a ship fault", "{tessarine: {ship: {guns: {\"12\": \"laser\"}}}}",
         "tessarine.ship.guns[\"12\"]: a hardpoint is \"0\" to \"10\" (1-4 wing, 0 the Zaziz's centre bay, 5-10 "
         "turret bays)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Parsed p = parse(c.text);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error.substr(0, std::string_view(c.error).size()), c.error);
        EXPECT_EQ(p.start, InitStart{});
    }
}

TEST(ParseInitMod, Values) {
    const Parsed p = parse(R"({
        // the stock game's section
        tessarine: {
            start: "Port Sable",
            credits: 0x10,
            reputation: { mercenary: -128, purist: 127 },
            kills: { pirate: 20000, militia: 20000 },
            pilot: { name: "Adam Quill", callsign: "Quill" },
            guilds: { mercenaries: true, merchants: false },
            quadrant_maps: "all",
        },
        vow_fire: { start: "Nowhere At All", credits: 1, quadrant_maps: [] },
    })");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.start.start_base, (InitStartBase{7, "", "Port Sable"}));
    EXPECT_EQ(p.start.credits, 16);
    EXPECT_EQ(p.start.reputation[1], -128);
    EXPECT_EQ(p.start.reputation[8], 127);
    EXPECT_FALSE(p.start.reputation[0]);
    EXPECT_EQ(p.start.kills[4], 20000);
    EXPECT_EQ(p.start.kills[5], 20000);
    EXPECT_EQ(p.start.pilot_name, "Adam Quill");
    EXPECT_EQ(p.start.callsign, "Quill");
    EXPECT_EQ(p.start.mercenaries_guild, true);
    EXPECT_EQ(p.start.merchants_guild, false);
    EXPECT_EQ(p.start.quadrant_maps, 15);
    // The stock game adds kills in 16 bits and saves rely on it: kept, with the warning.
    EXPECT_EQ(p.warnings, std::vector<std::string>{"tessarine.kills: more than 32767 kills in all; the original adds "
                                                   "them in 16 bits, so the total wraps negative and no NPC pilot is "
                                                   "raised to a better skill by it"});

    const Parsed vf = parse("{tessarine: {start: 99}, vow_fire: {start: 12, quadrant_maps: []}}",
                            test::stock_init_context(true));
    ASSERT_TRUE(vf.ok) << vf.error;
    EXPECT_EQ(vf.start.start_base, (InitStartBase{12, "", "#12"}));
    EXPECT_EQ(vf.start.quadrant_maps, 0);

    EXPECT_EQ(parse("{vow_fire: {credits: 5}}").start, InitStart{});
    EXPECT_EQ(parse("{}").start, InitStart{});
    EXPECT_TRUE(parse("{}").warnings.empty());

    const Parsed universe = parse("{tessarine: {start: \"orin#gate\"}}");
    ASSERT_TRUE(universe.ok);
    EXPECT_EQ(universe.start.start_base, (InitStartBase{-1, "orin#gate", "orin#gate"}));
    EXPECT_EQ(universe.warnings,
              std::vector<std::string>{"tessarine.start: no Dodi Duririru base \"orin#gate\" is loaded (a base or "
                                       "station of content/mods/universe/navpoints.json or the built-in content); a "
                                       "New Game starts at the seed's base"});
}

TEST(ParseInitMod, TheStartIsTriedOnACopyOfTheTemplate) {
    test::GameStateGuard guard;
    const PlayerSession tmpl = test::template_pilot();
    const PlayerSession before = tmpl;
    InitModContext ctx = test::stock_init_context();
    ctx.template_session = &tmpl;

    const Parsed over = parse(R"({tessarine: {ship: {hull: "dazivazaz", launchers: {"2": "missile_launcher"},
                                                       missiles: {dumbfire: 21}}}})",
                              ctx);
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.error, "tessarine.ship.missiles: 21 missiles need 2 Missile Launchers, 20 each; the ship has 1");
    EXPECT_EQ(over.start, InitStart{});

    const Parsed fits = parse(R"({tessarine: {start: "orin#dock", ship: {hull: "dazivazaz",
                                  guns: {"2": "pack/rail"}, launchers: {"2": "missile_launcher"},
                                  missiles: {dumbfire: 20}}}})",
                              ctx);
    ASSERT_TRUE(fits.ok) << fits.error;
    EXPECT_EQ(fits.warnings,
              (std::vector<std::string>{
                  "tessarine.ship.guns[\"2\"]: the weapons-mod gun \"pack/rail\" is not loaded; the seed's Laser "
                  "there instead",
                  "tessarine.ship.missiles: 20 missiles are more than the original's 10 a Missile Launcher "
                  "(Enhanced/Modern's dealer allows 20)"}));

    const Parsed wing = parse(R"({tessarine: {ship: {hull: "zadave", guns: {"1": "laser"}}}})", ctx);
    EXPECT_EQ(wing.error,
              "tessarine.ship.guns[\"1\"]: hardpoint 1 is not a gun hardpoint of the Zadave (2, 3; turret gun bays "
              "need the turret)");
    EXPECT_EQ(tmpl, before);
}

TEST(InitModFolders, ReportsInFolderOrder) {
    test::GameStateGuard guard;
    test::TempDir home;
    const fs::path root = home.path() / "content" / "mods" / "init";
    home.write("content/mods/init/a_empty/init.json", "{}");
    home.write("content/mods/init/b_top/init.json", "{tessarine2: {}}");
    home.write("content/mods/init/c_credits/init.json", "{tessarine: {credits: 5.0}}");
    home.write("content/mods/init/d_start/init.json", "{tessarine: {start: 300}}");
    home.write("content/mods/init/e_hash/init.json", "{tessarine: {start: \"#x\"}}");
    home.write("content/mods/init/f_true/init.json", "{tessarine: {start: true}}");
    home.write("content/mods/init/g_hunter/init.json", "{tessarine: {reputation: {hunter: 1, mercenary: 2}}}");
    home.write("content/mods/init/h_kills/init.json", "{tessarine: {kills: {pirate: 20000, militia: 20000}}}");
    home.write("content/mods/init/i_name/init.json", "{tessarine: {pilot: {name: \"Abcdefghijklmnopqr\"}}}");
    home.write("content/mods/init/j_case/Init.json", "{}");
    home.write("content/mods/init/k_big/init.json", "");
    fs::resize_file(root / "k_big" / "init.json", 5u << 20);
    home.write("content/mods/init/l_late/init.json",
               "{tessarine: {kills: {pirate: 20000, militia: 20000}, pilot: {callsign: \"R2\"}}}");
    home.write("content/mods/init/init.json", "{}");

    const InitMods mods = load_init_mods(root.string(), test::stock_init_context());
    const std::string kills_warning =
        "tessarine.kills: more than 32767 kills in all; the original adds them in 16 bits, so the total wraps "
        "negative and no NPC pilot is raised to a better skill by it";
    const struct {
        const char* mod;
        const char* error;  // empty: loaded
        std::vector<std::string> lines;
    } kReports[] = {
        {"a_empty", "", {}},
        {"b_top", "b_top/init.json: tessarine2: unknown field", {}},
        {"c_credits", "c_credits/init.json: tessarine.credits: expected a whole number", {}},
        {"d_start", "d_start/init.json: tessarine.start: must be between 0 and 255", {}},
        {"e_hash", "e_hash/init.json: tessarine.start: expected \"<system key>#<nav key>\" for an Dodi Duririru base",
         {}},
        {"f_true",
         "f_true/init.json: tessarine.start: expected a base name, a base code or \"<system key>#<nav key>\"", {}},
        {"g_hunter", "g_hunter/init.json: tessarine.reputation.mercenary: the same faction as another entry", {}},
        {"h_kills", "", {"h_kills/init.json: " + kills_warning}},
        {"i_name", "i_name/init.json: tessarine.pilot.name: must be 1 to 17 letters and spaces", {}},
        {"k_big", "k_big/init.json: is 5 MiB, larger than the 4 MiB limit for a mod's JSON file", {}},
        {"l_late", "l_late/init.json: tessarine.pilot.callsign: only letters and spaces (the Register screen's rule)",
         {"l_late/init.json: " + kills_warning}},
    };
    ASSERT_EQ(mods.reports.size(), std::size(kReports));
    for (std::size_t i = 0; i < std::size(kReports); ++i) {
        SCOPED_TRACE(kReports[i].mod);
        const ModReport& r = mods.reports[i];
        EXPECT_EQ(r.mod_name, kReports[i].mod);
        EXPECT_EQ(r.failed, *kReports[i].error != '\0');
        EXPECT_EQ(r.error, kReports[i].error);
        EXPECT_EQ(r.lines, kReports[i].lines);
    }
    ASSERT_EQ(mods.mods.size(), 2u);
    EXPECT_EQ(mods.mods[0].mod_name, "a_empty");
    EXPECT_EQ(mods.mods[1].mod_name, "h_kills");
    EXPECT_EQ(mods.mods[1].start.kills[5], 20000);
    EXPECT_EQ(mods.layer_errors,
              (std::vector<std::string>{"init.json directly in content/mods/init is not read; put it in a folder named "
                                        "after your mod, e.g. content/mods/init/mymod/init.json",
                                        "j_case/Init.json is not read: init mod file names are lower case (rename it "
                                        "to init.json)"}));
}

TEST(InitModFolders, SourcesCarryTheReadError) {
    std::vector<mod_loader::LayerEntry> entries{{"gone", "/nonexistent/voidhauler/gone", "", ""},
                                                {"", "", "a problem", "x"}};
    std::vector<std::string> errors;
    const std::vector<ModSource> sources = read_init_mod_sources(entries, &errors);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].error, "cannot be read");
    EXPECT_EQ(errors, std::vector<std::string>{"a problem"});
    EXPECT_EQ(read_init_mod_sources(entries).size(), 1u);
    const InitMods mods = build_init_mods(test::stock_init_context(), sources);
    EXPECT_EQ(mods.reports[0].error, "gone/init.json: cannot be read");
    EXPECT_TRUE(mods.mods.empty());
}

// The README's example file, between its introduction and the paragraph after it.
std::string readme_example(const std::string& readme) {
    const std::string intro = "Example, content/mods/init/mystart/init.json:\n\n";
    const std::size_t start = readme.find(intro) + intro.size();
    return readme.substr(start, readme.find("\n\nGuns are named") - start);
}

TEST(InitModsReadme, TextAndExample) {
    test::GameStateGuard guard;
    const std::string readme = init_mods_readme_text();
    EXPECT_EQ(readme.size(), 3190u);
    EXPECT_EQ(readme.substr(0, 58), "content/mods/init -- how a NEW game starts (experimental)\n");
    EXPECT_EQ(readme.substr(58, 60), std::string(59, '=') + "\n");
    EXPECT_EQ(readme.back(), '\n');
    EXPECT_EQ(readme.find('\r'), std::string::npos);

    const PlayerSession tmpl = test::template_pilot();
    InitModContext ctx = test::stock_init_context();
    ctx.template_session = &tmpl;
    const Parsed p = parse(readme_example(readme), ctx);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.warnings.empty());
    EXPECT_EQ(p.start.ship.hull, savegame::HullClass::dazivazaz);
    EXPECT_EQ(p.start.ship.guns->size(), 4u);
}

}  // namespace
}  // namespace voidhaul::game::init_mods
