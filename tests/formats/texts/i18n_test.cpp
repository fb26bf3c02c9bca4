#include "formats/texts/i18n.h"

#include "formats/texts/archive_text.h"
#include "formats/texts/text_codec.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace voidhaul::i18n {
namespace {

constexpr std::size_t kEnglishSet = 0;
constexpr std::size_t kSpanishSet = 1;

using Entries = std::unordered_map<std::string, std::string>;

TEST(ParseCatalog, LineRules) {
    const struct {
        const char* name;
        std::string text;
        Entries entries;
    } kCases[] = {
        {"byte-order mark before a comment", "\xEF\xBB\xBF# note\na=1\n", {{"a", "1"}}},
        {"byte-order mark before an entry", "\xEF\xBB\xBF" "a=1", {{"a", "1"}}},
        {"byte-order mark on a later line stays", "a=1\n\xEF\xBB\xBF" "b=2\n", {{"a", "1"}, {"\xEF\xBB\xBF" "b", "2"}}},
        {"short first line not examined", "\xEF\xBB\na=1\n", {{"a", "1"}}},
        {"blanks around the equals sign belong to key and value", "key = value \n", {{"key ", " value "}}},
        {"second equals sign is part of the value", "a=b=c\n", {{"a", "b=c"}}},
        {"leading equals sign gives the empty key", "=v\n", {{"", "v"}}},
        {"blank before a hash is an entry", " #x=1\n", {{" #x", "1"}}},
        {"CR LF reads like LF", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"lone CR line is skipped", "\r\na=1\n", {{"a", "1"}}},
        {"later line of a key wins", "a=1\na=2\n", {{"a", "2"}}},
        {"backslash n is a line feed", "a=x\\ny\n", {{"a", "x\ny"}}},
        {"other backslashes stay", "a=x\\ty\\\n", {{"a", "x\\ty\\"}}},
        {"backslash backslash n x", "a=\\\\nx\n", {{"a", "\\\nx"}}},
        {"empty value", "a=\n", {{"a", ""}}},
        {"line without equals sign", "just text\n\n", {}},
        {"partial last line", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
        {"NUL bytes are ordinary bytes", std::string("a\0b=c\0d\n", 8), {{std::string("a\0b", 3), std::string("c\0d", 3)}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_catalog(c.text), c.entries);
    }
}

// Each test runs in its own process; this only makes the starting state explicit.
class Lookup : public ::testing::Test {
protected:
    void SetUp() override {
        archive_text::reset();
        text_codec::set_active_charset(kEnglishSet);
        load_language(dir_.dir() + "none.i18n", "en");
    }

    std::string write(const std::string& text) { return dir_.write("voidhauler_xx.i18n", text).string(); }

    // A COMMTXT table whose price text is translated.
    static void install_translated_archive() {
        archive_text::ArchiveText text;
        auto defaults = archive_text::table_spec(archive_text::Table::CommTxt).defaults;
        text.tables[0].assign(defaults.begin(), defaults.end());
        text.tables[0][0] = "Precio: ";
        archive_text::install(std::move(text), false);
    }

    test::TempDir dir_;
};

TEST_F(Lookup, WithoutCatalogueEveryKeyGivesTheCallersEnglish) {
    archive_text::ArchiveText english;
    auto defaults = archive_text::table_spec(archive_text::Table::CommTxt).defaults;
    english.tables[0].assign(defaults.begin(), defaults.end());
    EXPECT_EQ(archive_text::install(std::move(english), false), 0u);
    EXPECT_EQ(get("commodityexchange_price", "Price: "), "Price: ");
    EXPECT_EQ(get("navroute_plotted", "Route: %d jumps to %s"), "Route: %d jumps to %s");
    EXPECT_EQ(get_raw("pauseplaque_gamepaused", "Game Paused"), "Game Paused");
}

TEST_F(Lookup, TranslationFileWinsAndAFailedLoadLeavesNone) {
    const std::string path = write("pauseplaque_gamepaused=Pause!\nempty=\n");
    load(path);
    EXPECT_EQ(get("pauseplaque_gamepaused", "Game Paused"), "Pause!");
    EXPECT_EQ(get("empty", "English"), "");
    EXPECT_EQ(get("missing", "English"), "English");
    load(dir_.dir() + "absent.i18n");
    EXPECT_EQ(get("pauseplaque_gamepaused", "Game Paused"), "Game Paused");
}

TEST_F(Lookup, TranslatedArchiveOutranksARepeatOfTheEnglish) {
    install_translated_archive();
    EXPECT_EQ(get("commodityexchange_price", "Price: "), "Precio: ");
    load(write("commodityexchange_price=Price: \n"));
    EXPECT_EQ(get("commodityexchange_price", "Price: "), "Precio: ");
    load(write("commodityexchange_price=Cost now: \n"));
    EXPECT_EQ(get("commodityexchange_price", "Price: "), "Cost now: ");
    // An empty translation stays empty, unless the caller's English is empty too.
    load(write("commodityexchange_price=\n"));
    EXPECT_EQ(get("commodityexchange_price", "Price: "), "");
    EXPECT_EQ(get("commodityexchange_price", ""), "Precio: ");
}

TEST_F(Lookup, SpanishBuiltInBelowTheArchive) {
    install_translated_archive();
    load_language(dir_.dir() + "none.i18n", "es");
    EXPECT_EQ(get("pauseplaque_gamepaused", "Game Paused"), "Juego en pausa");
    EXPECT_EQ(get("commodityexchange_price", "Price: "), "Precio: ");
    // Accented letters reach the fonts through the active character set.
    EXPECT_EQ(get("language_name", "English"), "Espanol");
    EXPECT_EQ(get_raw("language_name", "English"), "Espa\xC3\xB1ol");
}

TEST_F(Lookup, LanguageCodesAreComparedInLowerCase) {
    EXPECT_EQ(builtin_catalog("es").size(), builtin_catalog("ES").size());
    EXPECT_FALSE(builtin_catalog("Es").empty());
    EXPECT_TRUE(builtin_catalog("en").empty());
    EXPECT_TRUE(builtin_catalog("e").empty());
    EXPECT_EQ(builtin_languages(), std::vector<std::string>{"es"});
    load_language(dir_.dir() + "none.i18n", "ES");
    EXPECT_EQ(get_raw("navroute_plotted", "Route: %d jumps to %s"), "Ruta: %d saltos a %s");
}

TEST_F(Lookup, ConvertsForTheFonts) {
    text_codec::set_active_charset(kSpanishSet);
    EXPECT_EQ(get("k", "\xC3\xB1" "a\nb"), "\x5D" "a\nb");
    text_codec::set_active_charset(kEnglishSet);
    EXPECT_EQ(get("k", "\xC3\xB1" "a\nb"), "na\nb");
    EXPECT_EQ(for_fonts("\xEF\xBB\xBFx"), "x");
}

TEST_F(Lookup, GetRawDecodesTheArchiveString) {
    archive_text::ArchiveText text;
    auto defaults = archive_text::table_spec(archive_text::Table::CommTxt).defaults;
    text.tables[0].assign(defaults.begin(), defaults.end());
    text.tables[0][0] = "\x5D";  // the Spanish set's code of n with tilde
    archive_text::install(std::move(text), false);
    text_codec::set_active_charset(kSpanishSet);
    EXPECT_EQ(get("commodityexchange_price", "Price: "), "\x5D");
    EXPECT_EQ(get_raw("commodityexchange_price", "Price: "), "\xC3\xB1");
}

TEST_F(Lookup, TextWithOtherConversionsFallsBackAlone) {
    test::LogCapture log;
    load_language(write("navroute_plotted=Ruta: %s saltos a %s\n"
                        "navroute_cleared=Borrada %s\n"
                        "navroute_here=Ya en %s\n"),
                  "es");
    // The refused translation gives way to the built-in text, a plain text to the English.
    EXPECT_EQ(get_raw("navroute_plotted", "Route: %d jumps to %s"), "Ruta: %d saltos a %s");
    EXPECT_EQ(get_raw("other", "100% sure"), "100% sure");
    EXPECT_EQ(get_raw("navroute_here", "Already in %s"), "Ya en %s");
    load_language(write("navroute_cleared=Borrada %s\n"), "en");
    EXPECT_EQ(get_raw("navroute_cleared", "Route cleared"), "Route cleared");
    get_raw("navroute_cleared", "Route cleared");
    int warnings = 0;
    for (const auto& line : log.lines())
        if (line.find("navroute_cleared: the translated text has other printf conversions") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.contains("navroute_plotted: the translated text has other printf conversions"));
}

}  // namespace
}  // namespace voidhaul::i18n
