#include "util/ini_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "support/env_guard.h"

namespace voidhaul {
namespace {

class IniTextTest : public ::testing::Test {
protected:
    test::TempHome home_;
};

std::string set(const char* text, const char* key, const char* value) {
    std::unique_ptr<char, decltype(&std::free)> out(IniSetKey(text, key, value), &std::free);
    return out ? std::string(out.get()) : std::string("<null>");
}

TEST_F(IniTextTest, GetKeyCases) {
    const struct {
        const char* name;
        const char* text;
        const char* key;
        int found;
        const char* value;
    } kCases[] = {
        {"plain", "a=1\nb=2\n", "b", 1, "2"},
        {"case and blanks", "  Home Override \t=\t /x y \r\n", "home override", 1, "/x y"},
        {"first line wins", "k=1\nK=2\n", "k", 1, "1"},
        {"value keeps later '='", "k==a=b", "k", 1, "=a=b"},
        {"empty value", "k=\n", "k", 1, ""},
        {"comment", "#k=1\n ;k=2\n[k=3]\n", "k", 0, ""},
        {"line starting with '='", " =k=1\n", "k", 0, ""},
        {"no '='", "k\n", "k", 0, ""},
        {"no final line feed", "x=1\nk=last", "k", 1, "last"},
        {"missing", "a=1\n", "k", 0, ""},
        {"empty key never matches", "=1\n", "", 0, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        char out[64] = "junk";
        EXPECT_EQ(IniGetKey(c.text, c.key, out, sizeof out), c.found);
        EXPECT_STREQ(out, c.value);
    }
    char out[8] = "junk";
    EXPECT_EQ(IniGetKey(nullptr, "k", out, sizeof out), 0);
    EXPECT_STREQ(out, "");
}

TEST_F(IniTextTest, GetKeyCutsValueAndLimitsComparison) {
    char small[4];
    EXPECT_EQ(IniGetKey("k=abcdef\n", "k", small, sizeof small), 1);
    EXPECT_STREQ(small, "abc");

    // Keys compare on their first 255 bytes only.
    const std::string long_key(300, 'k');
    const std::string other_long_key = std::string(255, 'k') + "different";
    char out[16];
    EXPECT_EQ(IniGetKey((long_key + "=v\n").c_str(), other_long_key.c_str(), out, sizeof out), 1);
    EXPECT_STREQ(out, "v");

    // A '=' past the first 1023 bytes of a line gives the line no key.
    const std::string far = std::string(1030, 'k') + "=v\n";
    EXPECT_EQ(IniGetKey(far.c_str(), std::string(1030, 'k').c_str(), out, sizeof out), 0);
}

TEST_F(IniTextTest, SetKeyCases) {
    const struct {
        const char* name;
        const char* text;
        const char* key;
        const char* value;
        const char* want;
    } kCases[] = {
        {"replace in place", "a=1\r\nK=2\nb=3", "k", "9", "a=1\nk=9\nb=3\n"},
        {"duplicates dropped", "k=1\nx=2\n K = 3\n", "k", "9", "k=9\nx=2\n"},
        {"append", "a=1", "k", "9", "a=1\nk=9\n"},
        {"remove", "# c\nk=1\n\nK=2\n", "k", nullptr, "# c\n\n"},
        {"remove absent", "a=1\n", "k", nullptr, "a=1\n"},
        {"empty input", "", "k", "9", "k=9\n"},
        {"null input", nullptr, "k", "9", "k=9\n"},
        {"null input, no value", nullptr, "k", nullptr, ""},
        {"comment lines are not keys", "#k=1\n", "k", "2", "#k=1\nk=2\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(set(c.text, c.key, c.value), c.want);
    }
}

TEST_F(IniTextTest, TextWithNulBytesIsNeitherCutNorLost) {
    static constexpr char kText[] = "a=1\n\0bin\0ary\nK=2\nz=\0\n";
    const std::string text(kText, sizeof kText - 1);
    EXPECT_EQ(ini::set_key(text, "k", "9"), std::string("a=1\n\0bin\0ary\nk=9\nz=\0\n", 21));
    EXPECT_EQ(ini::set_key(text, "new", "1"), text + "new=1\n");
    ASSERT_TRUE(ini::find_value(text, "K").has_value());
    EXPECT_EQ(*ini::find_value(text, "K"), "2");
    EXPECT_EQ(*ini::find_value(text, "z"), std::string_view("\0", 1));
    EXPECT_FALSE(ini::find_value(text, "bin").has_value());
}

}  // namespace
}  // namespace voidhaul
