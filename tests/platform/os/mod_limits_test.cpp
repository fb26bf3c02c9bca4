#include "platform/os/mod_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace voidhaul::mod_limits {
namespace {

TEST(ModLimits, RefusalTextWritesSizesInKibOrMib) {
    const struct {
        const char* name;
        std::uint64_t size;
        std::uint64_t limit;
        const char* subject;
        const char* text;
    } kCases[] = {
        {"KiB rounded up", 65537, 65536, "a marks file", "is 65 KiB, larger than the 64 KiB limit for a marks file"},
        {"KiB of a 70,000-byte file", 70000, 65536, "a marks file",
         "is 69 KiB, larger than the 64 KiB limit for a marks file"},
        {"one decimal although it rounds to the limit", 8388609, 8388608, "a portrait",
         "is 8.0 MiB, larger than the 8 MiB limit for a portrait"},
        {"half MiB", 9961472, 8388608, "a portrait", "is 9.5 MiB, larger than the 8 MiB limit for a portrait"},
        {"whole MiB", 9437184, 8388608, "a mod's image or sound file",
         "is 9 MiB, larger than the 8 MiB limit for a mod's image or sound file"},
        {"a tie rounds as printf does", 1310720, 1000, "x", "is 1.2 MiB, larger than the 1 KiB limit for x"},
        {"nothing is 0 KiB", 0, 1, "x", "is 0 KiB, larger than the 1 KiB limit for x"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(too_large_text(c.size, c.limit, c.subject), c.text);
    }
}

TEST(ModLimits, ReadsAFileWithinTheLimitWhole) {
    test::TempDir dir;
    const std::string exact = dir.write("exact.bin", std::string(100, 'a')).string();
    const std::string empty = dir.write("empty.bin", std::string()).string();
    std::vector<std::uint8_t> out{1, 2, 3};
    std::string error = "untouched";
    ASSERT_TRUE(read_limited(exact, 100, "a test file", out, &error));
    EXPECT_EQ(out, std::vector<std::uint8_t>(100, 'a'));
    EXPECT_EQ(error, "untouched");
    ASSERT_TRUE(read_limited(empty, 100, "a test file", out, &error));
    EXPECT_TRUE(out.empty());
}

TEST(ModLimits, RefusesMissingFoldersAndTooLargeFilesLeavingTheBytes) {
    test::TempDir dir;
    const std::string big = dir.write("big.bin", std::string(101, 'a')).string();
    const struct {
        const char* name;
        std::string path;
        const char* error;
    } kCases[] = {
        {"missing", dir.dir() + "none.bin", "cannot be read"},
        {"a folder has no file size", dir.dir(), "cannot be read"},
        {"one byte over", big, "is 1 KiB, larger than the 1 KiB limit for a test file"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> out{7};
        std::string error;
        EXPECT_FALSE(read_limited(c.path, 100, "a test file", out, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(out, std::vector<std::uint8_t>{7});
        EXPECT_FALSE(read_limited(c.path, 100, "a test file", out, nullptr));
    }
}

}  // namespace
}  // namespace voidhaul::mod_limits
