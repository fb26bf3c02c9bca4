#include "app/frame/digest.h"

#include <gtest/gtest.h>

namespace voidhaul::app {
namespace {

TEST(FrameHarnessOptions, NoHarnessSwitchesLeaveEverythingEmpty) {
    const FrameHarnessParse parse = parse_frame_harness_options({"voidhauler", "--seed", "5", "--SEED=5", "-K"});
    EXPECT_FALSE(parse.options.any());
    EXPECT_TRUE(parse.errors.empty());
}

TEST(FrameHarnessOptions, ValuesAreTakenOrRefusedWithTheirReason) {
    struct Case {
        const char* argument;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {"--seed=0", ""},
        {"--seed=65535", ""},
        {"--seed=00042", ""},
        {"--seed=65536", "--seed: needs a whole number, 0 to 65535 (got \"65536\")"},
        {"--seed=", "--seed: needs a whole number, 0 to 65535 (got \"\")"},
        {"--seed=-1", "--seed: needs a whole number, 0 to 65535 (got \"-1\")"},
        {"--fixed-step-ns=10000000000", ""},
        {"--fixed-step-ns=10000000001",
         "--fixed-step-ns: needs a whole number of nanoseconds, 1 to 10000000000 (got \"10000000001\")"},
        {"--fixed-step-ns=0", "--fixed-step-ns: needs a whole number of nanoseconds, 1 to 10000000000 (got \"0\")"},
        {"--fixed-step-ns=100000000000000000000",
         "--fixed-step-ns: needs a whole number of nanoseconds, 1 to 10000000000 (got \"100000000000000000000\")"},
        {"--max-frames=1000000000", ""},
        {"--max-frames=1000000001", "--max-frames: needs a frame number, 1 to 1000000000 (got \"1000000001\")"},
        {"--digest-selftest-perturb=3", ""},
        {"--frame-digest=a=b", ""},
        {"--frame-digest=", "--frame-digest: needs a file (got \"\")"},
        {"--input-script=x", ""},
    };
    for (const Case& c : cases) {
        const FrameHarnessParse parse = parse_frame_harness_options({c.argument});
        if (c.error[0] == '\0') {
            EXPECT_TRUE(parse.errors.empty()) << c.argument;
            EXPECT_TRUE(parse.options.any()) << c.argument;
        } else {
            ASSERT_EQ(parse.errors.size(), 1u) << c.argument;
            EXPECT_EQ(parse.errors[0], c.error);
            EXPECT_FALSE(parse.options.any()) << c.argument;
        }
    }
}

TEST(FrameHarnessOptions, FieldsTakeTheirValuesAndLaterAcceptedOnesWin) {
    const FrameHarnessParse parse = parse_frame_harness_options(
            {"voidhauler", "--seed=3", "--seed=7", "--seed=70000", "--fixed-step-ns=16666667", "--max-frames=50",
             "--frame-digest-verbose=v.txt", "--frame-digest=a=b", "--bogus=1"});
    EXPECT_EQ(parse.options.seed, 7u);
    EXPECT_EQ(parse.options.fixed_step_ns, 16666667u);
    EXPECT_EQ(parse.options.max_frames, 50u);
    EXPECT_EQ(parse.options.frame_digest_verbose, "v.txt");
    EXPECT_EQ(parse.options.frame_digest, "a=b");
    ASSERT_EQ(parse.errors.size(), 1u);
    EXPECT_EQ(parse.errors[0], "--seed: needs a whole number, 0 to 65535 (got \"70000\")");
}

TEST(FrameHarnessOptions, TwoRefusedSwitchesGiveTwoErrorsInOrder) {
    const FrameHarnessParse parse = parse_frame_harness_options({"--max-frames=0", "--seed=x"});
    ASSERT_EQ(parse.errors.size(), 2u);
    EXPECT_EQ(parse.errors[0].rfind("--max-frames:", 0), 0u);
    EXPECT_EQ(parse.errors[1].rfind("--seed:", 0), 0u);
}

}  // namespace
}  // namespace voidhaul::app
