#include "formats/missions/plotmsns.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/plot_table_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voidhaul::plotmsns {
namespace {

using fixtures::Bytes;
using fixtures::PlotRecord;
using fixtures::PlotTableSpec;
using fixtures::write_plot_table;

PlotRecord rec(std::string name, std::int16_t value = 0) {
    PlotRecord r;
    r.name = std::move(name);
    r.value = value;
    return r;
}

std::vector<std::string> names(const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.name);
    return out;
}

TEST(PlotMissions, ReadsEntriesInTableOrder) {
    PlotTableSpec spec;
    spec.records = {rec("s0ma", 3), rec("S1MB", -2), rec("s2mc", 0x1234)};
    spec.records[1].tail = Bytes{1, 2, 3};  // bytes past 10 are not read
    const std::vector<Entry> got = parse_plotmsns(write_plot_table(spec));
    EXPECT_EQ(got, (std::vector<Entry>{{"s0ma", 3}, {"S1MB", -2}, {"s2mc", 0x1234}}));
}

TEST(PlotMissions, SlotsThatFailTheirChecksTakeNoIndex) {
    const auto with = [](auto change) {
        PlotTableSpec spec;
        spec.records = {rec("first"), rec("middle"), rec("last")};
        change(spec.records[1]);
        return write_plot_table(spec);
    };
    const struct {
        const char* name;
        Bytes in;
        std::vector<std::string> want;
    } cases[] = {
        {"length 9", with([](PlotRecord& r) { r.declared_length = 9; }), {"first", "last"}},
        {"length 0", with([](PlotRecord& r) { r.declared_length = 0; }), {"first", "last"}},
        {"length 10 exactly", with([](PlotRecord& r) { r.declared_length = 10; }), {"first", "middle", "last"}},
        {"length past the file", with([](PlotRecord& r) { r.declared_length = 100000; }), {"first", "last"}},
        {"tag not MISN", with([](PlotRecord& r) { r.tag = "MISS"; }), {"first", "last"}},
        {"offset past the file", with([](PlotRecord& r) { r.slot = 0xFFFFFFF0u; }), {"first", "last"}},
        {"offset near the end", with([](PlotRecord& r) { r.slot = 0xFFFFFFFFu; }), {"first", "last"}},
        {"offset 0 ends the table", with([](PlotRecord& r) { r.slot = 0; }), {"first"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(parse_plotmsns(c.in)), c.want);
    }
}

TEST(PlotMissions, SecondOffsetZeroStopsWhateverTheThirdHolds) {
    PlotTableSpec spec;
    spec.records = {rec("one"), rec("two"), rec("three")};
    spec.records[1].slot = 0;
    EXPECT_EQ(names(parse_plotmsns(write_plot_table(spec))), (std::vector<std::string>{"one"}));
}

TEST(PlotMissions, NamesEndAtNulOrEightCharacters) {
    PlotTableSpec spec;
    spec.records = {rec("ABCDEFGH", 1), rec("abcd", 2), rec("", 3)};
    EXPECT_EQ(parse_plotmsns(write_plot_table(spec)), (std::vector<Entry>{{"ABCDEFGH", 1}, {"abcd", 2}, {"", 3}}));
}

TEST(PlotMissions, PartialSlotIsIgnored) {
    PlotTableSpec spec;
    spec.records = {rec("only", 5)};
    spec.table_tail = Bytes{0x10, 0x00, 0x00};  // TABL of 7 bytes: one slot
    EXPECT_EQ(parse_plotmsns(write_plot_table(spec)), (std::vector<Entry>{{"only", 5}}));
}

TEST(PlotMissions, SlotsMayNameOneRecordTwice) {
    PlotTableSpec spec;
    spec.records = {rec("again", 7)};
    const Bytes once = write_plot_table(spec);
    // The first slot's true offset is known from the layout: FORM 12 + TABL 8 + slots.
    spec.extra_slots = {12 + 8 + 8 - 4};
    const Bytes twice = write_plot_table(spec);
    EXPECT_EQ(parse_plotmsns(once).size(), 1u);
    EXPECT_EQ(parse_plotmsns(twice), (std::vector<Entry>{{"again", 7}, {"again", 7}}));
}

TEST(PlotMissions, NotATableGivesNothing) {
    PlotTableSpec other;
    other.records = {rec("a")};
    other.form_type = "MSNX";
    PlotTableSpec no_tabl;
    no_tabl.records = {rec("a")};
    no_tabl.write_tabl = false;
    const struct {
        const char* name;
        Bytes in;
    } cases[] = {
        {"empty", {}},
        {"other form type", write_plot_table(other)},
        {"no TABL", write_plot_table(no_tabl)},
        {"plain chunk first", fixtures::write_iff(fixtures::iff_chunk("TABL", Bytes{4, 0, 0, 0}))},
        {"TABL inside a nested form",
         fixtures::write_iff(fixtures::iff_form("MSNS", {fixtures::iff_form("TABL", {})}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(parse_plotmsns(c.in).empty());
    }
}

TEST(PlotMissions, EveryTruncationIsSafe) {
    PlotTableSpec spec;
    spec.records = {rec("s0ma", 1), rec("s0mb", 2), rec("s1ma", 3)};
    const Bytes file = write_plot_table(spec);
    for (std::size_t n = 0; n <= file.size(); ++n) {
        SCOPED_TRACE(n);
        const std::vector<Entry> got = parse_plotmsns(fixtures::truncated(file, n));
        EXPECT_LE(got.size(), 3u);
        if (n == file.size()) {
            EXPECT_EQ(got.size(), 3u);
        }
    }
}

}  // namespace
}  // namespace voidhaul::plotmsns
