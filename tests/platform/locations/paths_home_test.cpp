#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/locations/paths.h"
#include "support/env_guard.h"

namespace voidhaul::platform {
namespace {

class HomeTest : public ::testing::Test {
protected:
    test::TempHome home_;
};

using Notes = std::vector<std::string>;

HomeInputs base() {
    HomeInputs in;
    in.program_dir = "/prog/";
    in.program_writable = true;
    in.user_dir = "/user/Voidhauler/";
    return in;
}

TEST_F(HomeTest, ResolutionCases) {
    const struct Case {
        const char* name;
        HomeInputs in;
        const char* home;
        HomeSource source;
        Notes notes;
        bool ignored;
    } kCases[] = {
        {"user folder by default", base(), "/user/Voidhauler/", HomeSource::kUserFolder, {}, false},
        {"--home wins over --portable, without a note",
         [] { auto i = base(); i.home = "/data/x"; i.portable = true; i.program_writable = false;
              i.user_has_settings = true; return i; }(),
         "/data/x/", HomeSource::kHomeArg, {}, false},
        {"--home ending in a separator",
         [] { auto i = base(); i.home = "C:\\h\\"; return i; }(), "C:\\h\\", HomeSource::kHomeArg, {}, false},
        {"VOIDHAUL_HOME", [] { auto i = base(); i.home_env = "/env/h/"; i.portable = true; return i; }(),
         "/env/h/", HomeSource::kHomeEnv, {}, false},
        {"--portable on a read-only folder stays, with a note",
         [] { auto i = base(); i.portable = true; i.program_writable = false; return i; }(),
         "/prog/", HomeSource::kPortableArg,
         {"the program folder is not writable; settings will not be saved"}, false},
        {"--portable ignores per-user settings",
         [] { auto i = base(); i.portable = true; i.user_has_settings = true; return i; }(),
         "/prog/", HomeSource::kPortableArg, {}, true},
        {"marker in a writable folder",
         [] { auto i = base(); i.program_has_marker = true; i.home_override = "/o"; i.home_override_exists = true;
              return i; }(),
         "/prog/", HomeSource::kPortableMarker, {}, false},
        {"settings file in a read-only program folder",
         [] { auto i = base(); i.program_has_settings = true; i.program_writable = false; return i; }(),
         "/user/Voidhauler/", HomeSource::kUserFolder,
         {"portable install skipped: the program folder is not writable"}, false},
        {"portable marker with an empty program folder falls through",
         [] { auto i = base(); i.program_dir = ""; i.program_has_marker = true; return i; }(),
         "/user/Voidhauler/", HomeSource::kUserFolder, {}, false},
        {"HomeOverride that exists",
         [] { auto i = base(); i.home_override = "/chosen"; i.home_override_exists = true;
              i.user_has_settings = true; return i; }(),
         "/chosen/", HomeSource::kChosenFolder, {}, false},
        {"missing HomeOverride and no user folder",
         [] { auto i = base(); i.user_dir = ""; i.home_override = "/gone"; return i; }(),
         "/prog/", HomeSource::kProgramFallback,
         {"HomeOverride folder /gone does not exist; using the user folder",
          "no per-user folder is available; using the program folder"}, false},
        {"no user folder, read-only program folder",
         [] { auto i = base(); i.user_dir = ""; i.program_writable = false; return i; }(),
         "/prog/", HomeSource::kProgramFallback,
         {"no per-user folder is available; using the program folder"}, false},
        {"portable home that is the user folder itself ignores nothing",
         [] { auto i = base(); i.portable = true; i.program_dir = "/user/Voidhauler"; i.user_has_settings = true;
              return i; }(),
         "/user/Voidhauler/", HomeSource::kPortableArg, {}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const HomeResolution r = resolve_home(c.in);
        EXPECT_EQ(r.home, c.home);
        EXPECT_EQ(r.source, c.source);
        EXPECT_EQ(r.notes, c.notes);
        EXPECT_EQ(r.user_settings_ignored, c.ignored);
    }
}

TEST_F(HomeTest, SourceLabels) {
    const char* labels[] = {"set by --home",
                            "set by VOIDHAUL_HOME",
                            "portable: next to the program (--portable)",
                            "portable: next to the program",
                            "a folder you chose",
                            "your user folder",
                            "next to the program (no user folder available)"};
    for (int i = 0; i < 7; ++i) {
        const auto s = static_cast<HomeSource>(i);
        EXPECT_STREQ(home_source_label(s), labels[i]);
        EXPECT_EQ(home_source_is_user_changeable(s), i >= 3 && i <= 5);
    }
    EXPECT_STREQ(home_source_label(static_cast<HomeSource>(7)), "");
    EXPECT_FALSE(home_source_is_user_changeable(static_cast<HomeSource>(-1)));
}

TEST_F(HomeTest, RelaunchArgumentCases) {
    using Args = std::vector<std::string>;
    const struct Case {
        const char* name;
        Args in;
        RelaunchOptions options;
        Args want;
    } kCases[] = {
        {"drop positional and launcher", {"--data", "/d", "-K", "--launcher", "TESS.TRE"}, {true, true, false},
         {"--data", "/d", "-K"}},
        {"add launcher only once", {"--data", "/d", "-K", "--launcher", "TESS.TRE"}, {false, false, true},
         {"--data", "/d", "-K", "--launcher", "TESS.TRE"}},
        {"add launcher when absent", {"-K"}, {false, false, true}, {"-K", "--launcher"}},
        {"dropped launcher is added back at the end", {"--launcher", "-K"}, {false, true, true},
         {"-K", "--launcher"}},
        {"a value is copied whatever it looks like", {"--home", "--help"}, {}, {"--home", "--help"}},
        {"trailing value flag alone", {"-K", "--home"}, {}, {"-K", "--home"}},
        {"one-shot options are left out", {"--version", "--help", "-h", "--export-assets", "out"}, {},
         {"--export-assets", "out"}},
        {"value of a value flag survives drop_positional", {"--connect", "host:1", "--callsign", "Ace", "x"},
         {true, false, false}, {"--connect", "host:1", "--callsign", "Ace"}},
        {"empty positional", {""}, {}, {""}},
        {"empty positional dropped", {""}, {true, false, false}, {}},
        {"no =value forms", {"--home=/x", "--lang-data", "es=/e", "--net-delay", "5", "--ships-preview", "a"},
         {true, false, false}, {"--home=/x", "--lang-data", "es=/e", "--net-delay", "5", "--ships-preview", "a"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(relaunch_arguments(c.in, c.options), c.want);
    }
}

TEST_F(HomeTest, ValueFlags) {
    for (const char* f : {"--home", "--data", "--lang-data", "--connect", "--callsign", "--net-delay",
                          "--ships-preview"})
        EXPECT_TRUE(flag_takes_value(f)) << f;
    for (const char* f : {"--export-assets", "--home=", "--HOME", "-h", "", "--launcher"})
        EXPECT_FALSE(flag_takes_value(f)) << f;
}

}  // namespace
}  // namespace voidhaul::platform
