#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "util/json.h"
#include "util/json5.h"

namespace voidhaul::json5 {
namespace {

using json::Value;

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

Value parsed(std::string_view text) {
    std::string error;
    auto v = parse(text, &error);
    EXPECT_TRUE(v.has_value()) << text << ": " << error;
    return v.value_or(Value{});
}

TEST(Json5, ReadsAHandWrittenDocument) {
    const std::string doc =
        "\xEF\xBB\xBF// weapons of the mod\n"
        "{\n"
        "  name: 'Laser \"Mk II\"',  /* single quotes */\n"
        "  $id: 0x1F, _speed: +.5, damage: [1, 2., 3e2,],\n"
        "  \"quoted key\": null, 'other': true, off: false,\n"
        "  nested: {deep: {x: -Infinity}},\n"
        "}\n"
        "// end without a line break";
    std::string error = "untouched";
    const auto v = parse(doc, &error);
    ASSERT_TRUE(v.has_value()) << error;
    EXPECT_EQ(error, "untouched");
    std::vector<std::string> names;
    for (const auto& m : v->members) names.push_back(m.first);
    EXPECT_EQ(names, (std::vector<std::string>{"name", "$id", "_speed", "damage", "quoted key", "other", "off",
                                               "nested"}));
    EXPECT_EQ(*v->find("name")->as_string(), "Laser \"Mk II\"");
    EXPECT_EQ(v->find("$id")->as_int64(), 31);
    EXPECT_EQ(v->find("_speed")->text, "0.5");
    const Value& damage = *v->find("damage");
    ASSERT_EQ(damage.items.size(), 3u);
    EXPECT_EQ(damage.items[1].text, "2");
    EXPECT_EQ(damage.items[2].text, "3e2");
    EXPECT_EQ(v->find("quoted key")->kind, Value::Kind::Null);
    EXPECT_EQ(v->find("other")->as_bool(), true);
    EXPECT_EQ(v->find("off")->as_bool(), false);
    EXPECT_TRUE(is_non_finite(*v->find("nested")->find("deep")->find("x")));
}

TEST(Json5, NumberTexts) {
    const std::string max_hex(256, 'F');
    const struct { std::string in; const char* text; } kCases[] = {
        {"42", "42"}, {"+42", "42"}, {"-0", "-0"}, {".5", "0.5"}, {"-.5", "-0.5"}, {"5.", "5"},
        {"5.e3", "5e3"}, {"1.50E+03", "1.50E+03"}, {"1e-007", "1e-007"}, {"0", "0"}, {"0.0", "0.0"},
        {"0x1F", "31"}, {"+0X1f", "31"}, {"-0x10", "-16"}, {"0x0000", "0"}, {"0xFFFFFFFFFFFFFFFF", "18446744073709551615"},
        {"0x10000000000000000", "18446744073709551616"}, {"0x3B9ACA00", "1000000000"},
        {"Infinity", "Infinity"}, {"+Infinity", "Infinity"}, {"-Infinity", "-Infinity"},
        {"NaN", "NaN"}, {"+NaN", "NaN"}, {"-NaN", "NaN"},
        {cat({"0x", max_hex}),
         "17976931348623159077293051907890247336179769789423065727343008115773267580550096313270847732240753602112011"
         "38798713933576587897688144166224928474306394741243777678934248654852763022196012460941194530829520850057688"
         "38150682342462881473913110540827237163350510684586298239947245938479716304835356329624224137215"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.in);
        const Value v = parsed(c.in);
        EXPECT_EQ(v.kind, Value::Kind::Number);
        EXPECT_EQ(v.text, c.text);
    }
}

TEST(Json5, Strings) {
    const struct { const char* name; std::string in; std::string want; } kCases[] = {
        {"other quote stands for itself", "'a\"b'", "a\"b"},
        {"single inside double", "\"a'b\"", "a'b"},
        {"continuation LF", "'a\\\nb'", "ab"},
        {"continuation CR", "'a\\\rb'", "ab"},
        {"continuation CR LF", "'a\\\r\nb'", "ab"},
        {"continuation U+2028", "'a\\\xE2\x80\xA8" "b'", "ab"},
        {"continuation U+2029", "'a\\\xE2\x80\xA9" "b'", "ab"},
        {"raw U+2028 is a character", "'a\xE2\x80\xA8" "b'", "a\xE2\x80\xA8" "b"},
        {"x escape is a code point", "'\\xE9'", "\xC3\xA9"},
        {"x escape lower case", "'\\x41\\x7f'", "A\x7F"},
        {"surrogate pair", "'\\uD83D\\uDE00'", "\xF0\x9F\x98\x80"},
        {"u escape", "'\\u00e9\\u20AC'", "\xC3\xA9\xE2\x82\xAC"},
        {"NUL escapes", "'\\0\\u0000'", std::string("\0\0", 2)},
        {"short escapes", "'\\b\\f\\n\\r\\t\\v\\\\\\'\\\"'", "\b\f\n\r\t\v\\'\""},
        {"identity escapes", "'\\q\\/\\ '", "q/ "},
        {"escaped non-ASCII", "'\\\xC3\xA9'", "\xC3\xA9"},
        {"raw control bytes", std::string("'\t\0\x01'", 5), std::string("\t\0\x01", 3)},
        {"four-byte UTF-8", "\"\xF0\x9F\x98\x80\"", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Value v = parsed(c.in);
        EXPECT_EQ(v.kind, Value::Kind::String);
        EXPECT_EQ(v.text, c.want);
    }
}

TEST(Json5, MemberNames) {
    const struct { const char* name; std::string in; std::string want; } kCases[] = {
        {"letters and digits", "{a1_$:0}", "a1_$"},
        {"non-ASCII start", "{\xC3\xA9t\xC3\xA9:0}", "\xC3\xA9t\xC3\xA9"},
        {"escaped start", "{\\u0061bc:0}", "abc"},
        {"escaped digit later", "{a\\u0031:0}", "a1"},
        {"escaped non-ASCII", "{\\u00E9:0}", "\xC3\xA9"},
        {"ends at space", "{abc :0}", "abc"},
        {"quoted empty", "{'':0}", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Value v = parsed(c.in);
        ASSERT_EQ(v.members.size(), 1u);
        EXPECT_EQ(v.members[0].first, c.want);
    }
}

TEST(Json5, WhiteSpaceAndComments) {
    const struct { const char* name; std::string in; } kCases[] = {
        {"line comment at the end", "1 // done"},
        {"line comment then CR", "// a\r1"},
        {"line comment then U+2028", "// a\xE2\x80\xA8 1"},
        {"block comment", "/* a * / b **/1"},
        {"vertical tab and form feed", "\v\f1"},
        {"no-break space and U+3000", "\xC2\xA0\xE3\x80\x80" "1"},
        {"U+FEFF between tokens", "[\xEF\xBB\xBF" "1]"},
        {"U+2028 between tokens", "[1,\xE2\x80\xA8" "1]"},
        {"non-ASCII in comments", "/* \xC3\xA9 */ // \xF0\x9F\x98\x80\n1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        parsed(c.in);
    }
    EXPECT_EQ(parsed("{b:1,a:2}").members[0].first, "b");
    EXPECT_EQ(parsed("{a:1,}").members.size(), 1u);
    EXPECT_EQ(parsed("[1,]").items.size(), 1u);
    EXPECT_EQ(parsed("[]").kind, Value::Kind::Array);
    EXPECT_EQ(parsed("{}").kind, Value::Kind::Object);
    EXPECT_EQ(parsed("'x'").text, "x");
    EXPECT_EQ(parsed("42").text, "42");
}

TEST(Json5, ErrorMessages) {
    const struct { const char* name; std::string in; std::string error; } kCases[] = {
        // Document and structure.
        {"empty", "", "expected a value but found end of input (line 1, column 1)"},
        {"only comments", "  // c\n /* x */ ", "expected a value but found end of input (line 2, column 10)"},
        {"only a byte order mark", "\xEF\xBB\xBF", "expected a value but found end of input (line 1, column 1)"},
        {"two values", "1 2", "expected the end of the document but found '2' (line 1, column 3)"},
        {"lone comma in object", "{,}", "expected a member name or '}' but found ',' (line 1, column 2)"},
        {"lone comma in array", "[,]", "expected a value or ']' but found ',' (line 1, column 2)"},
        {"double comma", "[1,,2]", "expected a value or ']' but found ',' (line 1, column 4)"},
        {"open array", "[1,", "expected a value or ']' but found end of input (line 1, column 4)"},
        {"missing comma in array", "[1 2]", "expected ',' or ']' but found '2' (line 1, column 4)"},
        {"array at end", "[1", "expected ',' or ']' but found end of input (line 1, column 3)"},
        {"open object", "{", "expected a member name or '}' but found end of input (line 1, column 2)"},
        {"missing comma in object", "{a:1 b:2}", "expected ',' or '}' but found 'b' (line 1, column 6)"},
        {"object at end", "{a:1", "expected ',' or '}' but found end of input (line 1, column 5)"},
        {"dash in name", "{my-key:1}", "expected ':' after the member name but found '-' (line 1, column 4)"},
        {"digit starts name", "{1a:1}", "expected a member name or '}' but found '1' (line 1, column 2)"},
        {"missing value", "{a:}", "expected a value but found '}' (line 1, column 4)"},
        {"control character", "[\x01]", "expected a value but found U+0001 (line 1, column 2)"},
        {"DEL", "\x7F", "expected a value but found U+007F (line 1, column 1)"},
        {"emoji", "\xF0\x9F\x98\x80", "expected a value but found U+1F600 (line 1, column 1)"},
        {"lone slash", "/", "expected a value but found '/' (line 1, column 1)"},
        {"duplicate quoted then bare", "{\"a\":1, a:2}", "duplicate member name \"a\" (line 1, column 9)"},
        {"duplicate after escape", "{\"\\u0061\":1,a:2}", "duplicate member name \"a\" (line 1, column 13)"},
        // Words.
        {"bare word", "hello", "expected a value but found the word 'hello' (text values need quotes)"
                                " (line 1, column 1)"},
        {"word with a literal prefix", "[trueish]", "expected a value but found the word 'trueish' (text values need"
                                                    " quotes) (line 1, column 2)"},
        {"literal then non-ASCII letter", "true\xC3\xA9",
         "expected the end of the document but found U+00E9 (line 1, column 5)"},
        // Numbers.
        {"leading zero", "00", "invalid number (a leading zero must not be followed by digits) (line 1, column 1)"},
        {"signed leading zero", "[-01]", "invalid number (a leading zero must not be followed by digits) (line 1,"
                                         " column 2)"},
        {"0x alone", "0x", "invalid number (0x needs hex digits) (line 1, column 1)"},
        {"0x then G", "0xG", "invalid number (0x needs hex digits) (line 1, column 1)"},
        {"257 hex digits", cat({"-0x", std::string(257, 'a')}), "hexadecimal number longer than 256 digits (line 1, column 1)"},
        {"exponent at end", "1e", "invalid number (the exponent needs digits) (line 1, column 1)"},
        {"exponent sign at end", "1e+", "invalid number (the exponent needs digits) (line 1, column 1)"},
        {"exponent letter", "[1ex]", "invalid number (the exponent needs digits) (line 1, column 2)"},
        {"letters after digits", "123abc", "invalid number (unexpected 'a' directly after it) (line 1, column 4)"},
        {"underscore after digits", "1_000", "invalid number (unexpected '_' directly after it) (line 1, column 2)"},
        {"second point", "1.5.3", "invalid number (unexpected '.' directly after it) (line 1, column 4)"},
        {"letter after hex", "0x1fg", "invalid number (unexpected 'g' directly after it) (line 1, column 5)"},
        {"non-ASCII after number", "1\xC3\xA9", "invalid number (unexpected U+00E9 directly after it) (line 1, column 2)"},
        {"digit after Infinity word", "-Infinity1", "invalid number (a sign must be followed by digits, Infinity or NaN)"
                                                    " (line 1, column 1)"},
        {"lone minus", "-", "invalid number (no digits) (line 1, column 1)"},
        {"lone plus", "+", "invalid number (no digits) (line 1, column 1)"},
        {"lone point", ".", "invalid number (no digits) (line 1, column 1)"},
        {"sign and point", "-.e1", "invalid number (no digits) (line 1, column 1)"},
        {"sign and letter", "+x", "invalid number (no digits) (line 1, column 1)"},
        {"short Infinity", "-Inf", "invalid number (a sign must be followed by digits, Infinity or NaN) (line 1, column 1)"},
        {"wrong NaN", "+Nan", "invalid number (a sign must be followed by digits, Infinity or NaN) (line 1, column 1)"},
        // Strings.
        {"raw line feed", "'a\nb'", "line break inside a string (write \\n, or end the line with a backslash to"
                                     " continue) (line 1, column 3)"},
        {"raw carriage return", "'a\rb'", "line break inside a string (write \\n, or end the line with a backslash"
                                           " to continue) (line 1, column 3)"},
        {"unterminated", "[\"abc", "unterminated string (no closing quote) (line 1, column 2)"},
        {"ends in a backslash", "'ab\\", "unterminated string (no closing quote) (line 1, column 4)"},
        {"lone low surrogate", "'\\uDE00'", "unpaired surrogate in a \\u escape (line 1, column 2)"},
        {"lone high surrogate", "'\\uD83D'", "unpaired surrogate in a \\u escape (line 1, column 2)"},
        {"high then non-surrogate", "'\\uD83D\\u0041'", "unpaired surrogate in a \\u escape (line 1, column 2)"},
        {"high then short escape", "'\\uD83D\\u00'", "invalid \\u escape (needs four hex digits) (line 1, column 8)"},
        {"short u escape", "'\\u00'", "invalid \\u escape (needs four hex digits) (line 1, column 2)"},
        {"short x escape", "'\\x4'", "invalid \\x escape (needs two hex digits) (line 1, column 2)"},
        {"digit escape", "'\\8'", "invalid escape \\8 (line 1, column 2)"},
        {"NUL then digit", "'\\01'", "invalid escape: \\0 must not be followed by a digit (line 1, column 2)"},
        // Member names.
        {"x escape in a name", "{\\x61:1}", "invalid escape in a member name (only \\uXXXX is allowed) (line 1, column 2)"},
        {"backslash ends a name", "{a\\", "invalid escape in a member name (only \\uXXXX is allowed) (line 1, column 3)"},
        {"short u escape in a name", "{\\u00:1}", "invalid \\u escape (needs four hex digits) (line 1, column 2)"},
        {"escaped digit first", "{\\u0031:1}", "this \\u escape stands for a character not allowed in an unquoted"
                                               " member name (line 1, column 2)"},
        {"escaped dash", "{a\\u002D:1}", "this \\u escape stands for a character not allowed in an unquoted member"
                                         " name (line 1, column 3)"},
        {"escaped surrogate", "{\\uD83D\\uDE00:1}", "this \\u escape stands for a character not allowed in an"
                                                    " unquoted member name (line 1, column 2)"},
        {"escaped space", "{a\\u00A0:1}", "this \\u escape stands for a character not allowed in an unquoted member"
                                          " name (line 1, column 3)"},
        // Comments.
        {"unterminated block comment", "1 /* x", "unterminated /* comment (no closing */) (line 1, column 3)"},
        {"slash star slash", "/*/", "unterminated /* comment (no closing */) (line 1, column 1)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of(c.in), c.error);
    }
}

TEST(Json5, IllFormedUtf8) {
    const struct { const char* name; std::string in; const char* error; } kCases[] = {
        {"overlong in a string", "'\xC0\x80'", "invalid UTF-8 (line 1, column 2)"},
        {"encoded surrogate", "'a\xED\xA0\x80'", "invalid UTF-8 (line 1, column 3)"},
        {"F5 byte", "'\xF5\x80\x80\x80'", "invalid UTF-8 (line 1, column 2)"},
        {"above U+10FFFF", "'\xF4\x90\x80\x80'", "invalid UTF-8 (line 1, column 2)"},
        {"truncated at the end", "'\xE2\x82", "invalid UTF-8 (line 1, column 2)"},
        {"truncated before quote", "'\xE2\x82'", "invalid UTF-8 (line 1, column 2)"},
        {"lone continuation", "\x80", "invalid UTF-8 (line 1, column 1)"},
        {"between tokens", "[1, \xFF]", "invalid UTF-8 (line 1, column 5)"},
        {"after a number", "[1\xFF]", "invalid UTF-8 (line 1, column 3)"},
        {"in a line comment", "1 // \xC3", "invalid UTF-8 (line 1, column 6)"},
        {"in a block comment", "/* \xE0\x80\x80 */ 1", "invalid UTF-8 (line 1, column 4)"},
        {"after a backslash", "'\\\xC3('", "invalid UTF-8 (line 1, column 3)"},
        {"in a member name", "{ab\xC3:1}", "invalid UTF-8 (line 1, column 4)"},
        {"starting a member name", "{\xC3:1}", "invalid UTF-8 (line 1, column 2)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of(c.in), c.error);
    }
}

TEST(Json5, LineAndColumn) {
    const struct { const char* name; std::string in; const char* error; } kCases[] = {
        {"CR LF pairs", "{\r\n\"a\":1,\r\n\"a\":2}", "duplicate member name \"a\" (line 3, column 1)"},
        {"lone CRs", "\r\r1 2", "expected the end of the document but found '2' (line 3, column 3)"},
        {"multi-byte characters", "['\xC3\xA9\xF0\x9F\x98\x80', x]",
         "expected a value but found the word 'x' (text values need quotes) (line 1, column 8)"},
        {"tabs", "\t\tx", "expected a value but found the word 'x' (text values need quotes) (line 1, column 3)"},
        {"U+2028 ends a line", "[1,\xE2\x80\xA8x]",
         "expected a value but found the word 'x' (text values need quotes) (line 2, column 1)"},
        {"byte order mark takes no column", "\xEF\xBB\xBFx",
         "expected a value but found the word 'x' (text values need quotes) (line 1, column 1)"},
        {"line feeds", "[\n1,\n\n  x]", "expected a value but found the word 'x' (text values need quotes) (line 4,"
                                        " column 3)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of(c.in), c.error);
    }
}

TEST(Json5, NestingLimit) {
    const auto arrays = [](std::size_t n) { return std::string(n, '[') + std::string(n, ']'); };
    EXPECT_TRUE(parse(arrays(64)).has_value());
    EXPECT_EQ(error_of(arrays(65)), "nesting too deep (more than 64 levels) (line 1, column 65)");
    std::string objects;
    for (int i = 0; i < 64; ++i) objects += "{a:";
    EXPECT_TRUE(parse(objects + "1" + std::string(64, '}')).has_value());
    EXPECT_EQ(error_of(objects + "{}" + std::string(64, '}')),
              "nesting too deep (more than 64 levels) (line 1, column 193)");
    EXPECT_EQ(error_of(std::string(1'000'000, '[')), "nesting too deep (more than 64 levels) (line 1, column 65)");
}

TEST(Json5, HexadecimalLengthLimit) {
    const Value v = parsed(cat({"0x1", std::string(255, '0')}));
    EXPECT_EQ(v.text.substr(0, 12), "112355820928");
    EXPECT_EQ(v.text.size(), 308u);
    EXPECT_FALSE(parse(cat({"0x1", std::string(256, '0')})).has_value());
}

TEST(Json5, LongObjectsFindDuplicates) {
    std::string text = "{";
    for (int i = 0; i < 300; ++i) text += cat({"k", std::to_string(i), ":", std::to_string(i), ",\n"});
    const Value v = parsed(text + "}");
    ASSERT_EQ(v.members.size(), 300u);
    EXPECT_EQ(v.members[299].first, "k299");
    EXPECT_EQ(error_of(text + "'k150':1}"), "duplicate member name \"k150\" (line 301, column 1)");
}

TEST(Json5, SizeLimit) {
    std::string text(16'777'215, ' ');
    text += '1';
    EXPECT_TRUE(parse(text).has_value());
    text.replace(text.size() - 1, 1, " 1");
    EXPECT_EQ(error_of(text), "the document is larger than the 16 MiB limit (line 1, column 16777217)");
}

TEST(Json5, NullErrorPointerAndUntouchedOnSuccess) {
    EXPECT_FALSE(parse("[1,,]", nullptr).has_value());
    std::string error = "untouched";
    EXPECT_TRUE(parse("[1]", &error).has_value());
    EXPECT_EQ(error, "untouched");
}

TEST(Json5, NonFinite) {
    for (const char* text : {"Infinity", "-Infinity", "NaN", "+NaN", "-NaN", "+Infinity"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(is_non_finite(parsed(text)));
    }
    for (const char* text : {"1e999", "'Infinity'", "'NaN'", "null", "0", "[NaN]"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(is_non_finite(parsed(text)));
    }
}

// What the JSON5 reader accepts, the writer turns into strict JSON that reads back the same,
// but for Infinity and NaN, which become null.
TEST(Json5, WrittenAsStrictJson) {
    const Value v = parsed("{a: .5, b: 0x10, c: 'x\\u0001', d: [+1, NaN], e: 5.e-3}");
    const auto back = json::parse(json::serialize(v));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->find("a")->text, "0.5");
    EXPECT_EQ(back->find("b")->text, "16");
    EXPECT_EQ(*back->find("c")->as_string(), "x\x01");
    EXPECT_EQ(back->find("d")->items[0].text, "1");
    EXPECT_EQ(back->find("d")->items[1].kind, Value::Kind::Null);
    EXPECT_EQ(back->find("e")->text, "5e-3");
}

}  // namespace
}  // namespace voidhaul::json5
