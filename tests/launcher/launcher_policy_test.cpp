#include "launcher/launcher_policy.h"

#include <gtest/gtest.h>

namespace voidhaul::launcher {
namespace {

TEST(LauncherPolicy, FirstMatchingRuleDecides) {
    // Flags in order: data, requested, refused, shift, ShowLauncher, direct start, skip request.
    const struct {
        const char* name;
        LauncherPolicyInputs in;
        int decision;
    } kCases[] = {
        {"refused with data: the game", {1, 1, 1, 1, 1, 0, 0}, kGoToGame},
        {"refused without data: stop", {0, 1, 1, 1, 1, 1, 1}, kNoGameData},
        {"no data: the launcher", {0, 0, 0, 0, 0, 1, 1}, kShowLauncher},
        {"requested beats the skip request", {1, 1, 0, 0, 0, 0, 1}, kShowLauncher},
        {"Shift beats a direct start", {1, 0, 0, 1, 0, 1, 1}, kShowLauncher},
        {"skip request", {1, 0, 0, 0, 1, 0, 1}, kGoToGame},
        {"direct start", {1, 0, 0, 0, 1, 1, 0}, kGoToGame},
        {"ShowLauncher on", {1, 0, 0, 0, 1, 0, 0}, kShowLauncher},
        {"ShowLauncher off", {1, 0, 0, 0, 0, 0, 0}, kGoToGame},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decide_launcher(c.in), c.decision);
    }
}

}  // namespace
}  // namespace voidhaul::launcher
