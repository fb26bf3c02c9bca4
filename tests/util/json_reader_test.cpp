#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "util/json.h"

namespace voidhaul::json {
namespace {

// Joins texts by appending (g++ 12 warns falsely about "literal" + std::string at -O3).
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (const std::string_view p : parts) s.append(p);
    return s;
}

std::string error_of(std::string_view text) {
    std::string error = "untouched";
    const auto v = parse(text, &error);
    EXPECT_FALSE(v.has_value()) << text;
    return error;
}

std::string nested_arrays(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonReader, ReadsEveryKind) {
    std::string error = "untouched";
    const auto v = parse(
        " {\"s\": \"a\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\", \"n\": -1.50E+02, \"z\": 0, \"t\": true, \"f\": false,"
        " \"nil\": null, \"arr\": [1, [], {}], \"obj\": {\"x\": \"y\"}, \"\": 7}\r\n\t",
        &error);
    ASSERT_TRUE(v.has_value()) << error;
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(v->kind, Value::Kind::Object);
    ASSERT_EQ(v->members.size(), 9u);
    EXPECT_EQ(*v->find("s")->as_string(), "a\"\\/\b\f\n\r\t\xC3\xA9");
    EXPECT_EQ(v->find("n")->kind, Value::Kind::Number);
    EXPECT_EQ(v->find("n")->text, "-1.50E+02");
    EXPECT_EQ(v->find("z")->as_int64(), 0);
    EXPECT_EQ(v->find("t")->as_bool(), true);
    EXPECT_EQ(v->find("f")->as_bool(), false);
    EXPECT_EQ(v->find("nil")->kind, Value::Kind::Null);
    const Value& arr = *v->find("arr");
    ASSERT_EQ(arr.items.size(), 3u);
    EXPECT_EQ(arr.items[1].kind, Value::Kind::Array);
    EXPECT_EQ(arr.items[2].kind, Value::Kind::Object);
    EXPECT_EQ(*v->find("obj")->find("x")->as_string(), "y");
    EXPECT_EQ(v->find("")->as_int64(), 7);
}

TEST(JsonReader, KeepsMemberOrderAndNumberSpelling) {
    const auto v = parse("{\"b\":1,\"a\":2.50,\"c\":1e+05,\"d\":-0}");
    ASSERT_TRUE(v.has_value());
    ASSERT_EQ(v->members.size(), 4u);
    EXPECT_EQ(v->members[0].first, "b");
    EXPECT_EQ(v->members[1].first, "a");
    EXPECT_EQ(v->members[1].second.text, "2.50");
    EXPECT_EQ(v->members[2].second.text, "1e+05");
    EXPECT_EQ(v->members[3].second.text, "-0");
    EXPECT_EQ(serialize(*v), "{\n  \"b\": 1,\n  \"a\": 2.50,\n  \"c\": 1e+05,\n  \"d\": -0\n}\n");
}

TEST(JsonReader, StringsAndEscapes) {
    const struct { const char* name; std::string in; std::string want; } kCases[] = {
        {"surrogate pair", "\"\\uD83D\\uDE00\"", "\xF0\x9F\x98\x80"},
        {"lower-case hex", "\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},
        {"NUL escape", "\"a\\u0000b\"", std::string("a\0b", 3)},
        {"three-byte", "\"\\u20AC\"", "\xE2\x82\xAC"},
        {"DEL and raw high bytes kept", "\"\x7F\xFF\xC3\"", "\x7F\xFF\xC3"},
        {"empty", "\"\"", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto v = parse(c.in, &error);
        ASSERT_TRUE(v.has_value()) << error;
        EXPECT_EQ(v->kind, Value::Kind::String);
        EXPECT_EQ(v->text, c.want);
    }
}

TEST(JsonReader, TopLevelScalarsAndByteOrderMark) {
    EXPECT_EQ(parse("42")->text, "42");
    EXPECT_EQ(parse(" true ")->as_bool(), true);
    EXPECT_EQ(parse("null")->kind, Value::Kind::Null);
    EXPECT_EQ(*parse("\"x\"")->as_string(), "x");
    const auto with_mark = parse("\xEF\xBB\xBF[1]");
    ASSERT_TRUE(with_mark.has_value());
    EXPECT_EQ(with_mark->items.size(), 1u);
    EXPECT_EQ(error_of("\xEF\xBB\xBF[1,]"), "invalid value (at byte 6)");
    EXPECT_EQ(error_of("\xEF\xBB"), "invalid value (at byte 0)");
    EXPECT_EQ(error_of("\xEF\xBB\xBF"), "unexpected end of document (at byte 3)");
}

TEST(JsonReader, ErrorMessagesAndOffsets) {
    const struct { const char* name; std::string in; const char* error; } kCases[] = {
        {"empty", "", "unexpected end of document (at byte 0)"},
        {"only space", " \t\r\n", "unexpected end of document (at byte 4)"},
        {"open array", "[", "unexpected end of document (at byte 1)"},
        {"trailing comma in array", "[1,]", "invalid value (at byte 3)"},
        {"trailing comma in object", "{\"a\":1,}", "expected a member name (at byte 7)"},
        {"duplicate member", "{\"a\":1,\"a\":2}", "duplicate member name (at byte 10)"},
        {"duplicate after escape", "{\"a\":1,\"\\u0061\":2}", "duplicate member name (at byte 15)"},
        {"unquoted name", "{a:1}", "expected a member name (at byte 1)"},
        {"name at end", "{\"a\":1,", "expected a member name (at byte 7)"},
        {"missing colon", "{\"a\" 1}", "expected ':' (at byte 5)"},
        {"colon at end", "{\"a\"", "expected ':' (at byte 4)"},
        {"missing comma in object", "{\"a\":1 \"b\":2}", "expected ',' or '}' (at byte 7)"},
        {"unterminated object", "{\"a\":1", "unterminated object (at byte 6)"},
        {"missing comma in array", "[1 2]", "expected ',' or ']' (at byte 3)"},
        {"unterminated array", "[1 ", "unterminated array (at byte 3)"},
        {"leading zero", "01", "unexpected data after the document (at byte 1)"},
        {"two values", "1 2", "unexpected data after the document (at byte 2)"},
        {"literal then letter", "trueX", "unexpected data after the document (at byte 4)"},
        {"minus alone", "-", "invalid value (at byte 1)"},
        {"minus letter", "-x", "invalid value (at byte 1)"},
        {"point at end", "1.", "invalid number (at byte 2)"},
        {"point letter", "1.e5", "invalid number (at byte 2)"},
        {"exponent sign at end", "1e+", "invalid number (at byte 3)"},
        {"exponent letter", "1ex", "invalid number (at byte 2)"},
        {"plus sign", "+1", "invalid value (at byte 0)"},
        {"leading point", ".5", "invalid value (at byte 0)"},
        {"bare word", "hello", "invalid value (at byte 0)"},
        {"short literal", "tru", "invalid literal (at byte 0)"},
        {"wrong literal", "[nul]", "invalid literal (at byte 1)"},
        {"capital literal", "fAlse", "invalid literal (at byte 0)"},
        {"unterminated string", "\"abc", "unterminated string (at byte 4)"},
        {"raw line feed", "\"a\nb\"", "control character in string (at byte 2)"},
        {"raw tab", "\"a\tb\"", "control character in string (at byte 2)"},
        {"backslash at end", "\"ab\\", "unterminated escape (at byte 4)"},
        {"unknown escape", "\"\\q\"", "invalid escape (at byte 3)"},
        {"JSON5 escape", "\"\\x41\"", "invalid escape (at byte 3)"},
        {"short \\u at end", "\"\\u12\"", "truncated \\u escape (at byte 3)"},
        {"bad hex digit", "\"\\u12G4\"", "invalid \\u escape (at byte 6)"},
        {"lone high surrogate", "\"\\uD800\"", "unpaired surrogate (at byte 7)"},
        {"lone low surrogate", "\"\\uDE00\"", "unpaired surrogate (at byte 7)"},
        {"high then other escape", "\"\\uD800\\n\"", "unpaired surrogate (at byte 7)"},
        {"high then non-surrogate", "\"\\uD800\\u0041\"", "unpaired surrogate (at byte 13)"},
        {"high then short escape", "\"\\uD800\\u00\"", "truncated \\u escape (at byte 9)"},
        {"high then bad digit", "\"\\uD800\\uDZ00\"", "invalid \\u escape (at byte 11)"},
        {"control in value", "[\x01]", "invalid value (at byte 1)"},
        {"nested error wins", "[[1,],", "invalid value (at byte 4)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of(c.in), c.error);
    }
}

TEST(JsonReader, NestingLimit) {
    EXPECT_TRUE(parse(nested_arrays(64)).has_value());
    EXPECT_EQ(error_of(nested_arrays(65)), "nesting too deep (at byte 64)");
    std::string objects;
    for (int i = 0; i < 64; ++i) objects += "{\"k\":";
    EXPECT_TRUE(parse(objects + "1" + std::string(64, '}')).has_value());
    const std::string deep_objects = objects + "{}" + std::string(64, '}');
    EXPECT_EQ(error_of(deep_objects), cat({"nesting too deep (at byte ", std::to_string(64 * 5), ")"}));
    // Hostile depth is refused at the limit, not by running out of stack.
    EXPECT_EQ(error_of(std::string(1'000'000, '[')), "nesting too deep (at byte 64)");
}

TEST(JsonReader, LongObjectsFindDuplicates) {
    std::string text = "{";
    for (int i = 0; i < 200; ++i) text += cat({"\"m", std::to_string(i), "\":", std::to_string(i), ","});
    const std::string good = text + "\"last\":0}";
    const auto v = parse(good);
    ASSERT_TRUE(v.has_value());
    ASSERT_EQ(v->members.size(), 201u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(v->members[static_cast<std::size_t>(i)].first, cat({"m", std::to_string(i)}));
    }
    const std::string dup = text + "\"m57\":0}";
    EXPECT_EQ(error_of(dup), cat({"duplicate member name (at byte ", std::to_string(text.size() + 5), ")"}));
}

TEST(JsonReader, NullErrorPointer) {
    EXPECT_FALSE(parse("[1,]", nullptr).has_value());
    EXPECT_FALSE(parse("").has_value());
}

}  // namespace
}  // namespace voidhaul::json
