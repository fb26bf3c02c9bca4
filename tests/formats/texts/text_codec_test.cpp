#include "formats/texts/text_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace voidhaul::text_codec {
namespace {

constexpr std::size_t kEnglish = 0;
constexpr std::size_t kSpanish = 1;
constexpr std::size_t kLatin1 = 2;

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (const int b : list) s.push_back(static_cast<char>(b));
    return s;
}

TEST(TextCodecEncode, Cases) {
    const Options none;
    const Options fold_on{.fold = true};
    const Options controls{.keep_controls = true};
    const Options newlines{.keep_newlines = true};
    const struct {
        const char* name;
        std::string text;
        std::size_t set;
        Options options;
        std::string out;
        std::size_t lost, folded;
    } kCases[] = {
        {"spanish letters into punctuation slots", "ñandú", kSpanish, none, bytes({0x5D, 'a', 'n', 'd', 0x5B}), 0, 0},
        {"spanish capital to the plain capital", "Ñ", kSpanish, none, "N", 0, 0},
        {"typed ASCII through the substitutes", "a<b", kSpanish, none, "a(b", 0, 0},
        {"every spanish substitute", "<[>]=@*^`", kSpanish, none, "(())-a+''", 0, 0},
        {"folded letter", "é", kEnglish, fold_on, "e", 1, 1},
        {"unfolded letter", "é", kEnglish, none, "?", 1, 0},
        {"latin1 high half", "é", kLatin1, none, bytes({0xE9}), 0, 0},
        {"bad byte copied in latin1", bytes({0xE9}), kLatin1, none, bytes({0xE9}), 0, 0},
        {"bad byte lost in english", bytes({0xE9}), kEnglish, none, "?", 1, 0},
        {"braces without keep_controls", "{a}", kEnglish, none, "?a?", 2, 0},
        {"braces with keep_controls", "{a}", kEnglish, controls, "{a}", 0, 0},
        {"line feed without options", "a\nb", kEnglish, none, "a?b", 1, 0},
        {"line feed with keep_newlines", "a\nb", kEnglish, newlines, "a\nb", 0, 0},
        {"tab with keep_newlines", "a\tb", kEnglish, newlines, "a?b", 1, 0},
        {"tab with keep_controls", "a\tb", kEnglish, controls, "a\tb", 0, 0},
        {"byte-order mark skipped with keep_controls", "\xEF\xBB\xBFhi", kEnglish, controls, "hi", 0, 0},
        {"byte-order mark is U+FEFF otherwise", "\xEF\xBB\xBFhi", kEnglish, none, "?hi", 1, 0},
        {"over-long C0 80 in english", bytes({0xC0, 0x80}), kEnglish, none, "?", 1, 0},
        {"over-long C0 80 in latin1", bytes({0xC0, 0x80}), kLatin1, none, bytes({0xC0, 0x80}), 0, 0},
        {"surrogate is one bad sequence", "\xED\xA0\x80x", kEnglish, none, "?x", 1, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", kEnglish, none, "?", 1, 0},
        {"cut-short sequence then ASCII", "\xE2\x82z", kEnglish, none, "?z", 1, 0},
        {"cut-short sequence copied in latin1", "\xE2\x82z", kLatin1, none, "\xE2\x82z", 0, 0},
        {"sequence cut by the end in latin1", "a\xE2\x82", kLatin1, none, "a\xE2\x82", 0, 0},
        {"four-byte emoji", "\xF0\x9F\x98\x80", kEnglish, fold_on, "?", 1, 0},
        {"fold goes through the substitutes", "\xC2\xAB", kSpanish, fold_on, "\"", 1, 1},
        {"folded ellipsis", "\xE2\x80\xA6", kEnglish, fold_on, "...", 1, 1},
        {"folded ligature", "Œ", kEnglish, fold_on, "OE", 1, 1},
        {"no-break space in latin1 is its byte", "\xC2\xA0", kLatin1, fold_on, bytes({0xA0}), 0, 0},
        {"U+0080 to U+009F in latin1 have no byte", "\xC2\x85", kLatin1, fold_on, "?", 1, 0},
        {"set index out of range is set 0", "é", 7, none, "?", 1, 0},
        {"DEL", "\x7F", kEnglish, none, "?", 1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::size_t lost = 99, folded = 99;
        EXPECT_EQ(encode(c.text, c.set, c.options, &lost, &folded), c.out);
        EXPECT_EQ(lost, c.lost);
        EXPECT_EQ(folded, c.folded);
        EXPECT_EQ(encode(c.text, c.set, c.options), c.out);
    }
    EXPECT_EQ(encoded_length("ñandú", kSpanish), 5u);
    EXPECT_EQ(encoded_length("\xE2\x80\xA6", kEnglish), 1u);
}

TEST(TextCodecDecode, Cases) {
    const struct {
        const char* name;
        std::string in;
        std::size_t set;
        std::string out;
    } kCases[] = {
        {"spanish round trip", bytes({0x5D, 'a', 'n', 'd', 0x5B}), kSpanish, "ñandú"},
        {"one-way capital stays the plain letter", "N", kSpanish, "N"},
        {"every two-way slot", bytes({0x3C, 0x3D, 0x3E, 0x40, 0x5B, 0x2A, 0x5D, 0x5E, 0x60}), kSpanish,
         "áéíóúüñ¡¿"},
        {"high byte in english", bytes({0xE9}), kEnglish, "?"},
        {"high byte in latin1", bytes({0xE9}), kLatin1, "é"},
        {"controls copied", "a\x01\n\x7F", kEnglish, "a\x01\n\x7F"},
        {"index out of range is set 0", bytes({0xE9}), 7, "?"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(c.in, c.set), c.out);
    }
}

TEST(TextCodecToAscii, FoldsAndCounts) {
    std::size_t count = 99;
    EXPECT_EQ(to_ascii("Œuvre – ‘ok’ …", &count), "OEuvre - 'ok' ...");
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(to_ascii("a\nb\x7F", &count), "a?b?");
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(to_ascii("\xC0\x80\xE9x€", &count), "??x?");
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(to_ascii("plain"), "plain");
}

TEST(TextCodecFold, Table) {
    const struct {
        std::uint32_t cp;
        const char* out;  // nullptr: none
    } kCases[] = {
        {0x41, nullptr},   {0x9F, nullptr},   {0xA0, " "},      {0xA1, "!"},     {0xA2, nullptr}, {0xAB, "\""},
        {0xBB, "\""},      {0xB4, "'"},       {0xB7, "."},      {0xBE, nullptr}, {0xBF, "?"},     {0xC0, "A"},
        {0xC5, "A"},       {0xC6, "AE"},      {0xC7, "C"},      {0xD0, "D"},     {0xD1, "N"},     {0xD7, "x"},
        {0xD8, "O"},       {0xDD, "Y"},       {0xDE, "TH"},     {0xDF, "ss"},    {0xE5, "a"},     {0xE6, "ae"},
        {0xF0, "d"},       {0xF7, "/"},       {0xFD, "y"},      {0xFE, "th"},    {0xFF, "y"},     {0x100, "A"},
        {0x107, "c"},      {0x141, "L"},      {0x151, "o"},     {0x152, "OE"},   {0x153, "oe"},   {0x17D, "Z"},
        {0x132, "I"},      {0x133, "i"},      {0x138, "k"},     {0x149, "n"},    {0x14A, "N"},    {0x14B, "n"},
        {0x17F, "s"},      {0x180, nullptr},  {0x2010, "-"},    {0x2015, "-"},   {0x2016, nullptr}, {0x2018, "'"},
        {0x201B, "'"},     {0x201C, "\""},    {0x201E, "\""},   {0x201F, nullptr}, {0x2026, "..."}, {0x20AC, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.cp);
        const auto got = fold(c.cp);
        if (c.out == nullptr) {
            EXPECT_FALSE(got.has_value());
        } else {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.out);
        }
    }
}

TEST(TextCodecTable, BuiltInSetsAndLookup) {
    EXPECT_EQ(charset_names().rfind("english, spanish, latin1", 0), 0u);
    ASSERT_GE(charsets().size(), 3u);
    EXPECT_EQ(charset(kSpanish).label, "Spanish");
    EXPECT_EQ(charset(kSpanish).mappings.size(), 16u);
    EXPECT_EQ(charset(kSpanish).substitutes.size(), 9u);
    EXPECT_EQ(charset(7).name, "english");
    EXPECT_EQ(find_charset("SpAnIsH"), kSpanish);
    EXPECT_EQ(find_charset("latin"), std::nullopt);
    EXPECT_EQ(find_charset(""), std::nullopt);
}

TEST(TextCodecTable, ActiveIndex) {
    EXPECT_EQ(active_charset(), 0u);
    set_active_charset(kLatin1);
    EXPECT_EQ(active_charset(), kLatin1);
    set_active_charset(7);
    EXPECT_EQ(active_charset(), 0u);
}

std::vector<std::uint64_t> font_drawing(std::initializer_list<int> slots) {
    std::vector<std::uint64_t> sample(256, 0);
    for (const int s : slots) sample[s] = 12;
    return sample;
}

TEST(TextCodecProbe, ChoosesTheSetWithTheBestDrawnShare) {
    using Samples = std::vector<std::vector<std::uint64_t>>;
    const struct {
        const char* name;
        Samples samples;
        std::size_t index;
    } kCases[] = {
        {"no samples", {}, kEnglish},
        {"nothing drawn", {font_drawing({'A', 'B'})}, kEnglish},
        {"spanish slots", {font_drawing({0x40, 0x5B, 0x5D})}, kSpanish},
        {"half of the spanish pairs", {font_drawing({0x40, 0x5B, 0x5D}), font_drawing({})}, kSpanish},
        {"under half of the spanish pairs", {font_drawing({0x40}), font_drawing({0x5B})}, kEnglish},
        {"latin1 slots", {font_drawing({0xE1, 0xE9})}, kLatin1},
        {"latin1 beats a lower spanish share", {font_drawing({0x40, 0x5B, 0xE1, 0xE9})}, kLatin1},
        {"tie keeps the lower index", {font_drawing({0x40, 0x5B, 0x5D, 0xE1, 0xE9})}, kSpanish},
        {"short samples count only slots they hold", {std::vector<std::uint64_t>(0x41, 1)}, kSpanish},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(probe_charset(c.samples), c.index);
    }
}

TEST(TextCodecProbe, Resolve) {
    const std::vector<std::vector<std::uint64_t>> latin_fonts = {font_drawing({0xE1, 0xE9})};
    const struct {
        const char* name;
        std::size_t index;
        bool from_probe, name_valid;
    } kCases[] = {
        {"", kLatin1, true, true},
        {"AUTO", kLatin1, true, true},
        {"auto", kLatin1, true, true},
        {"Spanish", kSpanish, false, true},
        {"english", kEnglish, false, true},
        {"cyrillic", kLatin1, true, false},
        {"autos", kLatin1, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const CharsetResolution r = resolve_charset(c.name, latin_fonts);
        EXPECT_EQ(r.index, c.index);
        EXPECT_EQ(r.probed, kLatin1);
        EXPECT_EQ(r.from_probe, c.from_probe);
        EXPECT_EQ(r.name_valid, c.name_valid);
    }
}

TEST(TextCodecTable, RegisterReplacesByNameOrAppends) {
    CharsetDef shouting = charset(kSpanish);
    shouting.name = "SPANISH";
    shouting.mappings.clear();
    EXPECT_EQ(register_charset(shouting), kSpanish);
    EXPECT_EQ(charset(kSpanish).name, "SPANISH");
    EXPECT_EQ(encode("ñ", kSpanish), "?");

    CharsetDef greek{"greek", "Greek", {{0x03B1, 0xE0, 1}}, {}, "\xE0", false};
    EXPECT_EQ(register_charset(greek), 3u);
    EXPECT_EQ(encode("α", 3), bytes({0xE0}));
    EXPECT_EQ(decode(bytes({0xE0}), 3), "α");
    EXPECT_EQ(charset_names(), "english, SPANISH, latin1, greek");
    set_active_charset(3);
    EXPECT_EQ(active_charset(), 3u);

    // Put the process-wide state back for tests that share this process.
    EXPECT_EQ(register_charset(builtin_charsets()[kSpanish]), kSpanish);
    set_active_charset(0);
}

TEST(TextCodecTable, ConcurrentReadersShareOneTable) {
    std::vector<std::thread> threads;
    std::vector<std::string> results(8);
    for (std::size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] {
            set_active_charset(i % 3);
            results[i] = encode("ñandú", kSpanish) + decode("\x5D", kSpanish);
            (void)active_charset();
        });
    }
    for (auto& t : threads) t.join();
    set_active_charset(0);
    for (const auto& r : results) EXPECT_EQ(r, bytes({0x5D, 'a', 'n', 'd', 0x5B}) + "ñ");
}

}  // namespace
}  // namespace voidhaul::text_codec
