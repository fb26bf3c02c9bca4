#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "util/json.h"

namespace voidhaul::json {
namespace {

Value number_text(std::string text) {
    Value v;
    v.kind = Value::Kind::Number;
    v.text = std::move(text);
    return v;
}

std::vector<std::string> names_of(const Value& v) {
    std::vector<std::string> names;
    for (const auto& member : v.members) names.push_back(member.first);
    return names;
}

TEST(JsonValue, KindsAndDefault) {
    EXPECT_EQ(static_cast<int>(Value::Kind::Null), 0);
    EXPECT_EQ(static_cast<int>(Value::Kind::Bool), 1);
    EXPECT_EQ(static_cast<int>(Value::Kind::Number), 2);
    EXPECT_EQ(static_cast<int>(Value::Kind::String), 3);
    EXPECT_EQ(static_cast<int>(Value::Kind::Array), 4);
    EXPECT_EQ(static_cast<int>(Value::Kind::Object), 5);
    EXPECT_EQ(sizeof(Value::Kind), 4u);
    const Value v;
    EXPECT_EQ(v.kind, Value::Kind::Null);
    EXPECT_FALSE(v.flag);
    EXPECT_TRUE(v.text.empty() && v.items.empty() && v.members.empty());
    EXPECT_EQ(Value::array().kind, Value::Kind::Array);
    EXPECT_EQ(Value::object().kind, Value::Kind::Object);
    EXPECT_EQ(Value::boolean(true).kind, Value::Kind::Bool);
    EXPECT_TRUE(Value::boolean(true).flag);
    EXPECT_EQ(*Value::string("x").as_string(), "x");
}

TEST(JsonValue, IntegerText) {
    const struct { std::int64_t in; const char* text; } kCases[] = {
        {0, "0"},
        {-1, "-1"},
        {42, "42"},
        {1000000, "1000000"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const Value v = Value::integer(c.in);
        EXPECT_EQ(v.kind, Value::Kind::Number);
        EXPECT_EQ(v.text, c.text);
        EXPECT_EQ(v.as_int64(), c.in);
    }
}

TEST(JsonValue, ShortestFloatText) {
    const struct { float in; const char* text; } kCases[] = {
        {1.5f, "1.5"},       {0.1f, "0.1"},         {100.0f, "100"},     {1000.0f, "1000"},
        {10000.0f, "10000"}, {100000.0f, "1e+05"},  {0.001f, "0.001"},   {0.0001f, "1e-04"},
        {1e20f, "1e+20"},    {16777216.0f, "16777216"}, {3.0f, "3"},     {-0.0f, "-0"},
        {0.0f, "0"},         {-2.25f, "-2.25"},     {0.5f, "0.5"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const Value v = Value::number(c.in);
        EXPECT_EQ(v.kind, Value::Kind::Number);
        EXPECT_EQ(v.text, c.text);
        const std::optional<float> back = v.as_float();
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.in);
        EXPECT_EQ(std::signbit(*back), std::signbit(c.in));
    }
}

TEST(JsonValue, NonFiniteFloatGivesNull) {
    for (const float f : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
        const Value v = Value::number(f);
        EXPECT_EQ(v.kind, Value::Kind::Null);
        EXPECT_TRUE(v.text.empty());
    }
}

TEST(JsonValue, AsInt64) {
    const struct { const char* text; std::optional<std::int64_t> want; } kCases[] = {
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"007", 7},
        {"-0", 0},
        {"12", 12},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"1E3", std::nullopt},
        {"+1", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"1-", std::nullopt},
        {"Infinity", std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(number_text(c.text).as_int64(), c.want);
    }
    EXPECT_EQ(Value::string("12").as_int64(), std::nullopt);
    EXPECT_EQ(Value::boolean(true).as_int64(), std::nullopt);
    // A float's text in exponent form is not an integer, though the float is whole.
    EXPECT_EQ(Value::number(100000.0f).as_int64(), std::nullopt);
    EXPECT_EQ(Value::number(100000.0f).as_float(), 100000.0f);
}

TEST(JsonValue, AsFloat) {
    const struct { const char* text; std::optional<float> want; } kCases[] = {
        {"1.5", 1.5f},
        {"-2", -2.0f},
        {"1.50E+02", 150.0f},
        {"0.1", 0.1f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1e39", std::nullopt},            // beyond the float range
        {"-1e39", std::nullopt},
        {"1e-50", std::nullopt},           // underflows to zero
        {"0e-50", 0.0f},
        {"0.0e5", 0.0f},
        {"-0", -0.0f},
        {"0.000", 0.0f},
        {"1e-45", 1e-45f},                 // the smallest subnormal, not zero
        {"1e", std::nullopt},
        {"1.2.3", std::nullopt},
        {".5", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"Infinity", std::nullopt},
        {"NaN", std::nullopt},
        {"0x10", std::nullopt},
        {"1e5x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(number_text(c.text).as_float(), c.want);
    }
    EXPECT_TRUE(std::signbit(*number_text("-0").as_float()));
    EXPECT_EQ(Value::string("1.5").as_float(), std::nullopt);
}

TEST(JsonValue, AccessorsRefuseOtherKinds) {
    EXPECT_EQ(Value::boolean(false).as_bool(), false);
    EXPECT_EQ(number_text("1").as_bool(), std::nullopt);
    EXPECT_EQ(Value::string("true").as_bool(), std::nullopt);
    EXPECT_EQ(number_text("1").as_string(), nullptr);
    EXPECT_EQ(Value{}.as_string(), nullptr);
    Value arr = Value::array();
    arr.items.push_back(Value::string("a"));
    EXPECT_EQ(arr.find("a"), nullptr);
    EXPECT_EQ(Value::string("a").find("a"), nullptr);
}

TEST(JsonValue, FindTakesFirstMatchAndEmptyNames) {
    Value obj = Value::object();
    obj.members.emplace_back("", Value::integer(1));
    obj.members.emplace_back("k", Value::integer(2));
    obj.members.emplace_back("k", Value::integer(3));  // only builders can do this
    ASSERT_NE(obj.find(""), nullptr);
    EXPECT_EQ(obj.find("")->as_int64(), 1);
    EXPECT_EQ(obj.find("k")->as_int64(), 2);
    EXPECT_EQ(obj.find("K"), nullptr);
    EXPECT_EQ(obj.find(std::string_view("k\0", 2)), nullptr);
}

TEST(JsonValue, SetKeepsOrderAndReplacesInPlace) {
    Value obj = Value::object();
    EXPECT_TRUE(obj.set("a", Value::integer(1)));
    EXPECT_TRUE(obj.set("b", Value::integer(2)));
    EXPECT_TRUE(obj.set("c", Value::integer(3)));
    EXPECT_TRUE(obj.set("b", Value::string("x")));
    EXPECT_EQ(names_of(obj), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(*obj.find("b")->as_string(), "x");
    EXPECT_TRUE(obj.set("d", Value{}));
    EXPECT_EQ(names_of(obj), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// A member set on a value that is not an object would never be read or written; a Null
// turns into an object, every other kind refuses and stays as it was.
TEST(JsonValue, SetOnNonObject) {
    Value null;
    EXPECT_TRUE(null.set("a", Value::integer(1)));
    EXPECT_EQ(null.kind, Value::Kind::Object);
    EXPECT_EQ(serialize(null), "{\n  \"a\": 1\n}\n");

    Value arr = Value::array();
    arr.items.push_back(Value::integer(1));
    const Value kept[] = {Value::boolean(true), Value::integer(5), Value::string("s"), arr};
    for (const Value& original : kept) {
        SCOPED_TRACE(static_cast<int>(original.kind));
        Value v = original;
        EXPECT_FALSE(v.set("a", Value::integer(1)));
        EXPECT_EQ(v, original);
        EXPECT_TRUE(v.members.empty());
    }
}

TEST(JsonValue, CopiesAreDeepAndMovesEmptyTheSource) {
    Value obj = Value::object();
    Value inner = Value::array();
    inner.items.push_back(Value::string(std::string(40, 'x')));
    obj.set("list", inner);
    Value copy = obj;
    copy.members[0].second.items[0].text = "changed";
    EXPECT_EQ(obj.members[0].second.items[0].text, std::string(40, 'x'));

    Value s = Value::string(std::string(40, 'y'));
    Value moved = std::move(s);
    EXPECT_EQ(moved.text, std::string(40, 'y'));
    EXPECT_EQ(s.kind, Value::Kind::String);  // NOLINT(bugprone-use-after-move): the source keeps its kind
    EXPECT_TRUE(s.text.empty());

    Value b = Value::boolean(true);
    Value moved_b = std::move(b);
    EXPECT_TRUE(b.flag);  // NOLINT(bugprone-use-after-move)
    Value moved_obj = std::move(obj);
    EXPECT_EQ(obj.kind, Value::Kind::Object);  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(obj.members.empty());
    ASSERT_EQ(moved_obj.members.size(), 1u);
    EXPECT_EQ(moved_obj.members[0].second.items[0].text, std::string(40, 'x'));
}

}  // namespace
}  // namespace voidhaul::json
