#include "game/mod_records/mod_fields.h"

#include <gtest/gtest.h>

#include "util/json5.h"

namespace voidhaul::mod_fields {
namespace {

json::Value doc(std::string_view text) { return *json5::parse(text); }

TEST(ModFields, PathsAndFailures) {
    EXPECT_EQ(join("", "credits"), "credits");
    EXPECT_EQ(join("tessarine", "credits"), "tessarine.credits");
    EXPECT_EQ(key_path("tessarine.ship.guns", "4"), "tessarine.ship.guns[\"4\"]");
    EXPECT_EQ(key_path("", "Food Dispensers"), "[\"Food Dispensers\"]");
    EXPECT_EQ(key_path("tessarine.ship.cargo", "Food Dispensers"), "tessarine.ship.cargo[\"Food Dispensers\"]");
    EXPECT_EQ(key_path("x", "a\"b"), "x[\"a\"b\"]");  // nothing is escaped
    std::string error = "earlier";
    EXPECT_FALSE(fail(error, "(file)", "expected an object { ... }"));
    EXPECT_EQ(error, "(file): expected an object { ... }");
    EXPECT_FALSE(fail(static_cast<std::string*>(nullptr), "x", "y"));
    std::string other;
    EXPECT_FALSE(fail(&other, "x", "y"));
    EXPECT_EQ(other, "x: y");
}

TEST(ModFields, OnlyKeysReportsTheFirstUnknownKey) {
    std::string error;
    EXPECT_FALSE(only_keys(doc("{a: 1, zz: 2, yy: 3}"), {"a"}, "x", error));
    EXPECT_EQ(error, "x.zz: unknown field");
    std::string* none = nullptr;
    EXPECT_FALSE(only_keys(doc("{a: 1, zz: 2}"), {"a"}, "x", none));
    EXPECT_TRUE(only_keys(doc("{a: 1, zz: 2, yy: 3}"), {"a", "zz", "yy"}, "x", error));
    EXPECT_FALSE(only_keys(doc("{a: 1}"), {}, "", error));
    EXPECT_EQ(error, "a: unknown field");
    error.clear();
    EXPECT_TRUE(only_keys(doc("[1, 2]"), {}, "x", &error));
    EXPECT_TRUE(only_keys(doc("5"), {}, "x", &error));
    EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace voidhaul::mod_fields
