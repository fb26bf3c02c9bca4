#include "util/control_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace voidhaul::text {
namespace {

TEST(ControlEscape, EscapesEveryControlByteAndNothingElse) {
    const struct {
        const char* name;
        std::string in;
        std::string out;
    } kCases[] = {
        {"plain text", "C:\\games\\TESS.TRE \"x\" 100%", "C:\\games\\TESS.TRE \"x\" 100%"},
        {"line ends and tab", "a\nb\rc\td", "a\\nb\\rc\\td"},
        {"terminal escape and delete", "\x1b[2J\x7f", "\\x1B[2J\\x7F"},
        {"NUL inside", std::string("a\0b", 3), "a\\x00b"},
        {"UTF-8 passes", "Dodi Dürirı", "Dodi Dürirı"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escape_controls(c.in), c.out);
    }
}

TEST(ControlEscape, BufferFormIsCutBeforeAnEscapeThatDoesNotFit) {
    char out[8];
    EXPECT_EQ(escape_controls("abc\ndef", out, sizeof out), 7u);
    EXPECT_STREQ(out, "abc\\nde");
    EXPECT_EQ(escape_controls("abcdef\x01", out, sizeof out), 6u);
    EXPECT_STREQ(out, "abcdef");  // "\x01" needs four bytes, one is left
    EXPECT_EQ(escape_controls(nullptr, out, sizeof out), 0u);
    EXPECT_STREQ(out, "");
}

}  // namespace
}  // namespace voidhaul::text
