#include <gtest/gtest.h>

#include <string>

#include "util/json.h"
#include "util/json5.h"

namespace voidhaul::json {
namespace {

Value number_text(std::string text) {
    Value v;
    v.kind = Value::Kind::Number;
    v.text = std::move(text);
    return v;
}

TEST(JsonWriter, Scalars) {
    const struct { const char* name; Value in; const char* out; } kCases[] = {
        {"null", Value{}, "null\n"},
        {"true", Value::boolean(true), "true\n"},
        {"false", Value::boolean(false), "false\n"},
        {"read number", number_text("1.50E+02"), "1.50E+02\n"},
        {"float", Value::number(0.5f), "0.5\n"},
        {"integer", Value::integer(-12), "-12\n"},
        {"empty object", Value::object(), "{}\n"},
        {"empty array", Value::array(), "[]\n"},
        {"empty string", Value::string(""), "\"\"\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(serialize(c.in), c.out);
    }
}

TEST(JsonWriter, LayoutOfNestedContainers) {
    Value obj = Value::object();
    obj.set("a", Value::integer(1));
    obj.set("b", Value::array());
    Value c = Value::array();
    c.items.push_back(Value::boolean(true));
    obj.set("c", c);
    EXPECT_EQ(serialize(obj), "{\n  \"a\": 1,\n  \"b\": [],\n  \"c\": [\n    true\n  ]\n}\n");

    Value outer = Value::array();
    Value inner = Value::object();
    inner.set("k", Value::object());
    Value list = Value::array();
    list.items.push_back(Value::string("x"));
    list.items.push_back(Value{});
    inner.set("l", list);
    outer.items.push_back(inner);
    outer.items.push_back(Value::integer(2));
    EXPECT_EQ(serialize(outer),
              "[\n  {\n    \"k\": {},\n    \"l\": [\n      \"x\",\n      null\n    ]\n  },\n  2\n]\n");
}

TEST(JsonWriter, StringEscapes) {
    const struct { const char* name; std::string in; std::string out; } kCases[] = {
        {"tab, 0x01, slash, e acute", "\t\x01/\xC3\xA9", "\"\\t\\u0001/\xC3\xA9\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"short escapes", "\b\f\n\r", "\"\\b\\f\\n\\r\""},
        {"NUL and 0x1F", std::string("\0\x1F", 2), "\"\\u0000\\u001f\""},
        {"DEL and high bytes unchanged", "\x7F\xFF\xC3", "\"\x7F\xFF\xC3\""},
        {"four-byte UTF-8 unchanged", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(serialize(Value::string(c.in)), c.out + "\n");
    }
    Value obj = Value::object();
    obj.set("a\"\n", Value{});
    EXPECT_EQ(serialize(obj), "{\n  \"a\\\"\\n\": null\n}\n");
}

// Infinity and NaN come from JSON5 documents; JSON has no form for them, so they are written
// as null rather than as text no JSON reader accepts. The same holds for any hand-set text.
TEST(JsonWriter, NumbersWithoutJsonFormBecomeNull) {
    for (const char* text : {"Infinity", "-Infinity", "NaN", "", "1.", ".5", "+1", "01", "0x10", "1e", "abc"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(serialize(number_text(text)), "null\n");
    }
    const auto doc = json5::parse("{a: Infinity, b: -Infinity, c: NaN, d: [NaN, 1]}");
    ASSERT_TRUE(doc.has_value());
    const std::string written = serialize(*doc);
    EXPECT_EQ(written, "{\n  \"a\": null,\n  \"b\": null,\n  \"c\": null,\n  \"d\": [\n    null,\n    1\n  ]\n}\n");
    EXPECT_TRUE(parse(written).has_value());
    for (const char* text : {"0", "-0", "12.50", "1e5", "1E-05", "-0.0e+0"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(serialize(number_text(text)), std::string(text) + "\n");
    }
}

TEST(JsonWriter, RoundTripThroughTheReader) {
    Value doc = Value::object();
    doc.set("name", Value::string("Striker \"Mk II\"\t\xC3\xA9"));
    doc.set("mass", Value::number(1234.5f));
    doc.set("id", Value::integer(-9));
    doc.set("raw", number_text("1.50E+02"));
    Value list = Value::array();
    for (int i = 0; i < 3; ++i) {
        Value item = Value::object();
        item.set("i", Value::integer(i));
        item.set("on", Value::boolean(i % 2 == 0));
        item.set("none", Value{});
        item.set("nul", Value::string(std::string("a\0b", 3)));
        list.items.push_back(item);
    }
    doc.set("list", list);
    doc.set("", Value::array());
    const std::string text = serialize(doc);
    const auto back = parse(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, doc);
    EXPECT_EQ(serialize(*back), text);
}

}  // namespace
}  // namespace voidhaul::json
