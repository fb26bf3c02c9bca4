#include "formats/missions/misntext_catalog.h"

#include "fixtures/game_data_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/misntext_writer.h"
#include "formats/archive/tre.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace voidhaul::misntext {
namespace {

using fixtures::Bytes;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::write_iff;

Bytes raw(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(MisnTextCatalog, ReadsNamesAndCategoryTexts) {
    const Bytes file = write_iff(iff_form(
        "MISN", {
                    iff_form("ENMY", {iff_chunk("NAME", raw(std::string("\0Pirates\0\0Vorrakin\0", 20)))}),
                    iff_form("CORP", {iff_chunk("NAME", raw("Old\0")), iff_chunk("NAME", raw(std::string("Acme\0Brix", 9)))}),
                    iff_form("PTRL", {iff_chunk("SMRY", raw(std::string("Patrol $NN\0", 11))),
                                      iff_chunk("COPY", raw(std::string("one\r\nline\0", 10))),
                                      iff_chunk("COPY", raw(std::string("two\0\0", 5))), iff_chunk("XTRA", raw("x"))}),
                    iff_form("SPY ", {iff_chunk("SMRY", raw("first")), iff_chunk("SMRY", raw("spy"))}),
                    iff_form("ATAK", {iff_chunk("COPY", raw("lost"))}),
                    iff_form("ATAK", {iff_chunk("SMRY", raw("attack"))}),
                    iff_form("JUNK", {iff_chunk("SMRY", raw("never"))}),
                    iff_chunk("NOTE", raw("skipped")),
                }));
    const MisnTextCatalog c = parse_misntext(file);
    EXPECT_EQ(c.enemies, (std::vector<std::string>{"Pirates", "Vorrakin"}));
    EXPECT_EQ(c.clients, (std::vector<std::string>{"Acme", "Brix"}));
    EXPECT_EQ(c.entry(Category::patrol).summary, "Patrol $NN");
    EXPECT_EQ(c.entry(Category::patrol).copies, (std::vector<std::string>{"one\r\nline", std::string("two\0", 4)}));
    EXPECT_EQ(c.entry(Category::spy).summary, "spy");
    EXPECT_TRUE(c.entry(Category::spy).copies.empty());
    // A second form of a category replaces the first whole.
    EXPECT_EQ(c.entry(Category::attack).summary, "attack");
    EXPECT_TRUE(c.entry(Category::attack).copies.empty());
    EXPECT_EQ(c.entry(Category::cargo), MisnTextEntry{});
}

TEST(MisnTextCatalog, RefusesFilesOfAnotherForm) {
    const struct {
        const char* name;
        Bytes bytes;
    } kBad[] = {
        {"empty file", {}},
        {"other form", write_iff(iff_form("COMD", {iff_form("PTRL", {iff_chunk("SMRY", raw("x"))})}))},
        {"plain chunk", write_iff(iff_chunk("MISN", raw("abcd")))},
    };
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.name);
        try {
            parse_misntext(c.bytes);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "MISNTEXT.IFF: no top-level FORM MISN");
        }
    }
}

TEST(MisnTextCatalog, CutFileKeepsWhatWasRead) {
    Bytes file = write_iff(iff_form(
        "MISN", {iff_form("SCOU", {iff_chunk("SMRY", raw("scout"))}),
                 iff_form("CRGO", {iff_chunk("SMRY", raw("cargo")), iff_chunk("COPY", raw("a long board text"))}),
                 iff_form("ATAK", {iff_chunk("SMRY", raw("attack"))})}));
    file.resize(file.size() - 30);  // cuts the cargo copy text and loses the attack form
    const MisnTextCatalog c = parse_misntext(file);
    EXPECT_EQ(c.entry(Category::scout).summary, "scout");
    EXPECT_EQ(c.entry(Category::cargo).summary, "cargo");
    EXPECT_TRUE(c.entry(Category::attack).summary.empty());
}

TEST(MisnTextCatalog, SyntheticDataSetHoldsACatalogue) {
    const std::vector<unsigned char> image = fixtures::synthetic_archive();
    const std::vector<tre::Entry> entries = tre::read_entries(image);
    const tre::Entry* entry = tre::find_entry(entries, fixtures::kSyntheticMisnTextPath);
    ASSERT_NE(entry, nullptr);
    const std::vector<unsigned char> bytes = tre::extract(image, *entry);
    const MisnTextCatalog c = parse_misntext(bytes);
    EXPECT_EQ(c.clients, fixtures::small_misntext().clients);
    EXPECT_EQ(c.enemies.size(), 7u);
    for (const MisnTextEntry& e : c.entries) {
        EXPECT_FALSE(e.summary.empty());
        EXPECT_EQ(e.copies.size(), 1u);
    }
}

}  // namespace
}  // namespace voidhaul::misntext
