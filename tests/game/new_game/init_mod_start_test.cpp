#include "game/new_game/init_mod_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state_guard.h"
#include "game/init_mod_fixtures.h"

namespace voidhaul::game::init_mods {
namespace {

InitMods mods_of(std::vector<std::pair<std::string, bool>> folders) {
    InitMods mods;
    for (const auto& [name, loaded] : folders) {
        ModReport r;
        r.mod_name = name;
        r.failed = !loaded;
        mods.reports.push_back(r);
        if (loaded) mods.mods.push_back({name, InitStart{}});
    }
    return mods;
}

TEST(SelectInitMod, Messages) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, bool>> folders;
        const char* wanted;
        const char* selected;  // null: none
        const char* message;
    } kCases[] = {
        {"nothing there", {}, "", nullptr, ""},
        {"one folder", {{"mystart", true}}, "", "mystart", ""},
        {"one folder that failed", {{"mystart", false}}, "", nullptr,
         "init mod mystart was not loaded (see its error); no init mod applies"},
        {"several", {{"a", true}, {"b", false}}, "", nullptr,
         "several init mods (a, b) and none selected; no init mod applies. Choose one with InitMod=<folder> in "
         "voidhauler.ini or the debug overlay's Init Mod list"},
        {"picked", {{"a", true}, {"b", true}}, "b", "b", ""},
        {"picked but failed", {{"a", true}, {"b", false}}, "b", nullptr,
         "init mod b was not loaded (see its error); no init mod applies"},
        {"picked in another letter case", {{"a", true}, {"b", true}}, "B", nullptr,
         "InitMod=B names no folder of content/mods/init with an init.json (found: a, b); no init mod applies"},
        {"picked with none found", {}, "mystart", nullptr,
         "InitMod=mystart names no folder of content/mods/init with an init.json (none found); no init mod "
         "applies"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const InitMods mods = mods_of(c.folders);
        const InitModSelection s = select_init_mod(mods, c.wanted);
        EXPECT_EQ(s.message, c.message);
        ASSERT_EQ(s.mod != nullptr, c.selected != nullptr);
        if (s.mod) {
            EXPECT_EQ(s.mod->mod_name, c.selected);
        }
    }
    const InitMods mods = mods_of({{"mystart", true}});
    EXPECT_EQ(mods.find("MyStart"), nullptr);
    EXPECT_EQ(mods.find("mystart"), &mods.mods.front());
}

TEST(ApplyNewGameInit, StartBaseNotes) {
    test::GameStateGuard guard;
    InitStart start;
    start.start_base = InitStartBase{-1, "orin#dock", "orin#dock"};
    InitApplyEnv env;
    env.resolve_base = [](const std::string& key) -> std::optional<std::uint8_t> {
        if (key == "orin#dock") return 44;
        return std::nullopt;
    };

    PlayerSession off = test::template_pilot();
    off.base = 3;
    EXPECT_EQ(apply_new_game_init(off, start, env),
              std::vector<std::string>{"start: the Dodi Duririru base \"orin#dock\" needs the Dodi Duririru on; the new "
                                       "pilot starts at the seed's base 3"});
    EXPECT_EQ(off.base, 3);

    env.open_universe = true;
    PlayerSession on = test::template_pilot();
    EXPECT_TRUE(apply_new_game_init(on, start, env).empty());
    EXPECT_EQ(on.base, 44);
    EXPECT_EQ(on.mod_base, "orin#dock");

    start.start_base = InitStartBase{-1, "orin#gate", "orin#gate"};
    PlayerSession unknown = test::template_pilot();
    EXPECT_EQ(apply_new_game_init(unknown, start, env),
              std::vector<std::string>{"start: the Dodi Duririru base \"orin#gate\" is not loaded; the new pilot starts "
                                       "at the seed's base 0"});

    start.start_base = InitStartBase{12, "", "Halden Yards"};
    apply_new_game_init(on, start, env);
    EXPECT_EQ(on.base, 12);
    EXPECT_EQ(on.mod_base, "");
}

TEST(ApplyNewGameInit, PilotValues) {
    test::GameStateGuard guard;
    PlayerSession s = test::template_pilot();
    s.credits.reset();
    InitStart start;
    start.credits = 0;
    start.reputation[2] = s.faction_standing[2];
    start.mercenaries_guild = true;
    start.quadrant_maps = 0;
    start.pilot_name = "Adam Quill";
    s.kill_rows.clear();  // a rebuild would fill them
    PlayerSession before = s;
    apply_new_game_init(s, start, InitApplyEnv{});
    EXPECT_EQ(s.credits, 0u);
    EXPECT_TRUE(s.mercenaries_guild);
    EXPECT_FALSE(s.quadrant_maps);  // an empty set already
    EXPECT_TRUE(s.kill_rows.empty());
    EXPECT_EQ(s.pilot_name, before.pilot_name);  // the registration offers it

    start.kills[5] = 20000;
    start.quadrant_maps = 5;
    apply_new_game_init(s, start, InitApplyEnv{});
    EXPECT_EQ(s.faction_kills[5], 20000);
    EXPECT_FALSE(s.kill_rows.empty());
    EXPECT_EQ(s.quadrant_maps, 5);
}

}  // namespace
}  // namespace voidhaul::game::init_mods
