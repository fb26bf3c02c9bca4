#include "game/session/developer_switches.h"

#include <gtest/gtest.h>

#include <limits>

namespace voidhaul::game {
namespace {

TEST(DeveloperSwitches, TheStockSwitchesInEitherCase) {
    const struct {
        const char* name;
        const char* argument;
        bool taken;
        bool skip_intro;
        std::optional<std::int64_t> base;
        std::optional<std::int64_t> credits;
    } kCases[] = {
        {"skip intro", "-K", true, true, std::nullopt, std::nullopt},
        {"lower case, longer", "-kxyz", true, true, std::nullopt, std::nullopt},
        {"start base", "-B7", true, false, 7, std::nullopt},
        {"base without digits", "-b", true, false, 0, std::nullopt},
        {"credits with blanks and sign", "-D  -7500", true, false, std::nullopt, -7500},
        {"credits saturate", "-D99999999999999999999", true, false, std::nullopt,
         std::numeric_limits<std::int64_t>::max()},
        {"digits stop at the first other character", "-d12ab3", true, false, std::nullopt, 12},
        {"long option", "--no-launcher", false, false, std::nullopt, std::nullopt},
        {"another letter", "-h", false, false, std::nullopt, std::nullopt},
        {"too short", "-", false, false, std::nullopt, std::nullopt},
        {"no dash", "K", false, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DeveloperSwitches switches;
        EXPECT_EQ(parse_developer_switch(c.argument, switches), c.taken);
        EXPECT_EQ(switches.skip_intro, c.skip_intro);
        EXPECT_EQ(switches.start_base, c.base);
        EXPECT_EQ(switches.start_credits, c.credits);
    }
}

}  // namespace
}  // namespace voidhaul::game
