#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/locations/paths.h"
#include "support/env_guard.h"

namespace voidhaul::platform {
namespace {

class LanguageDataTest : public ::testing::Test {
protected:
    test::TempHome home_;
};

TEST_F(LanguageDataTest, ValidCodes) {
    const struct {
        const char* code;
        bool valid;
    } kCases[] = {{"es", true},  {"EN", true},   {"deu", true}, {"e", false},
                  {"engl", false}, {"e1", false}, {"", false},   {"\xC3\xA9s", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(valid_language_code(c.code), c.valid);
    }
    EXPECT_EQ(normalized_language_code("DeU-\xC3\x89"), "deu-\xC3\x89");
}

TEST_F(LanguageDataTest, ParseOneRegistration) {
    const struct {
        const char* text;
        bool ok;
        const char* code;
        const char* dir;
    } kCases[] = {
        {"ES=/games/es", true, "es", "/games/es"},
        {"deu=/d=1", true, "deu", "/d=1"},
        {"fr= /with blank ", true, "fr", " /with blank "},
        {"es=", false, "", ""},
        {"=/games/es", false, "", ""},
        {"e1=/x", false, "", ""},
        {"\xC3\xA9s=/x", false, "", ""},
        {"es /x", false, "", ""},
        {"es =/x", false, "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parse_language_data_arg(c.text);
        ASSERT_EQ(parsed.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(parsed->code, c.code);
        EXPECT_EQ(parsed->dir, c.dir);
    }
}

TEST_F(LanguageDataTest, ParseListKeepsOrderAndRejects) {
    std::vector<std::string> rejected;
    const auto dirs = parse_language_data_list("es=/a:ES=/b::fr:de=/c", ':', &rejected);
    ASSERT_EQ(dirs.size(), 3u);
    EXPECT_EQ(dirs[0].code + dirs[0].dir, "es/a");
    EXPECT_EQ(dirs[1].code + dirs[1].dir, "es/b");
    EXPECT_EQ(dirs[2].code + dirs[2].dir, "de/c");
    EXPECT_EQ(rejected, std::vector<std::string>{"fr"});
    EXPECT_EQ(parse_language_data_list("x:es=/a", ':', nullptr).size(), 1u);
}

TEST_F(LanguageDataTest, QueriesOverTheThreeLists) {
    DataSearchInputs in;
    in.language_dirs = {{"es", "/x"}, {"it", ""}};
    in.lang_data_env = {{"es", "/y"}, {"de", "/z"}};
    in.lang_data_user = {{"FR", "/w"}, {"english", "/v"}};
    EXPECT_TRUE(has_language_data(in, "ES"));
    EXPECT_TRUE(has_language_data(in, "fr"));
    EXPECT_FALSE(has_language_data(in, "it"));  // its folder is empty
    EXPECT_FALSE(has_language_data(in, "english"));
    EXPECT_FALSE(has_language_data(in, "pt"));
    EXPECT_EQ(registered_languages(in), (std::vector<std::string>{"de", "es", "fr"}));
    EXPECT_TRUE(registered_languages(DataSearchInputs{}).empty());
}

}  // namespace
}  // namespace voidhaul::platform
