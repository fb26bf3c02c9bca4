#include "formats/texts/archive_text.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "formats/saves/savegame_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace voidhaul::archive_text {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::write_iff;

Bytes u16(std::uint16_t v) { return ByteWriter().u16_le(v).take(); }

Bytes nul_strings(const std::vector<std::string>& strings) {
    ByteWriter w;
    for (const auto& s : strings) w.str(s).u8(0);
    return w.take();
}

Bytes strg(const std::vector<std::string>& strings) {
    return write_iff(iff_form("STRG", {iff_chunk("SNUM", u16(static_cast<std::uint16_t>(strings.size()))),
                                       iff_chunk("DATA", nul_strings(strings))}));
}

std::vector<std::string> stock(Table table) {
    const auto& d = table_spec(table).defaults;
    return {d.begin(), d.end()};
}

IffNode base_info(const std::string& name) { return iff_chunk("INFO", ByteWriter().u16_le(7).str(name).u8(0).take()); }

Bytes bases(int count) {
    std::vector<IffNode> infos;
    for (int i = 0; i < count; ++i) infos.push_back(base_info("Base " + std::to_string(i)));
    return write_iff(iff_form("BASE", infos));
}

IffNode comm(std::uint16_t id, const std::string& label) {
    return iff_form("COMM", {iff_chunk("INFO", ByteWriter().u16_le(id).u16_le(99).take()),
                             iff_chunk("LABL", nul_strings({label}))});
}

Bytes commodities(const std::vector<std::uint16_t>& ids) {
    std::vector<IffNode> forms;
    for (auto id : ids) forms.push_back(comm(id, "C" + std::to_string(id)));
    return write_iff(iff_form("COMD", forms));
}

std::vector<std::uint16_t> ids(int from, int to) {
    std::vector<std::uint16_t> list;
    for (int i = from; i <= to; ++i) list.push_back(static_cast<std::uint16_t>(i));
    return list;
}

// FORM SYST { TABL, FORM CRGO x 50 }; `patch` may damage the index before it is written.
Bytes cargo(std::size_t table_size = 200, const std::function<void(std::vector<std::uint32_t>&)>& patch = {}) {
    std::vector<IffNode> crgo;
    for (int i = 0; i < 50; ++i)
        crgo.push_back(iff_form("CRGO", {iff_chunk("INFO", ByteWriter().u8(static_cast<std::uint8_t>(i))
                                                               .str("Cargo " + std::to_string(i)).u8(0).take())}));
    std::vector<std::uint32_t> index;
    std::uint32_t at = 12 + 8 + static_cast<std::uint32_t>(table_size + (table_size & 1));
    for (const auto& node : crgo) {
        index.push_back(at - 4);
        at += static_cast<std::uint32_t>(write_iff(node).size());
    }
    if (patch) patch(index);
    ByteWriter table;
    for (auto v : index) table.u32_le(v);
    table.fill(table_size - 200);
    std::vector<IffNode> children = {iff_chunk("TABL", table.take())};
    children.insert(children.end(), crgo.begin(), crgo.end());
    return write_iff(iff_form("SYST", children));
}

Bytes quadrants(const std::vector<std::string>& names) {
    std::vector<IffNode> quads;
    // An empty name stands for a QUAD whose INFO chunks hold 4 bytes or fewer.
    for (const auto& n : names)
        quads.push_back(n.empty() ? iff_form("QUAD", {iff_chunk("INFO", ByteWriter().u32_le(0).take()),
                                                      iff_chunk("INFO", Bytes{1, 2})})
                                  : iff_form("QUAD", {iff_chunk("INFO", ByteWriter().u32_le(0).str(n).u8(0).take())}));
    return write_iff(iff_form("UNIV", quads));
}

using Files = std::map<std::string, Bytes>;

ArchiveText read(const Files& files, std::vector<std::string>& warnings) {
    return read_archive(
        [&](const char* name) -> std::optional<std::vector<unsigned char>> {
            auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        },
        warnings);
}

Files full_archive() {
    return {{"COMMTXT.IFF", strg(stock(Table::CommTxt))},
            {"SOFTTXT.IFF", strg(stock(Table::SoftTxt))},
            {"SHIPMTXT.IFF", strg(stock(Table::ShipmTxt))},
            {"PCSTRING.IFF", strg(stock(Table::PcString))},
            {"BASES.IFF", bases(60)},
            {"COMODTYP.IFF", commodities(ids(0, 49))},
            {"TYPES\\CARGO.IFF", cargo()},
            {"QUADRANT.IFF", quadrants({"Cressmere", "Tavonne", "Quillan", "Morwen"})}};
}

TEST(ReadArchive, NothingInTheArchive) {
    std::vector<std::string> warnings = {"earlier"};
    ArchiveText text = read({}, warnings);
    for (const auto& table : text.tables) EXPECT_TRUE(table.empty());
    EXPECT_TRUE(text.bases.empty() && text.commodities.empty() && text.catalog.empty() && text.quadrants.empty());
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "earlier",
                            "COMMTXT.IFF: not in the archive; its texts in English",
                            "SOFTTXT.IFF: not in the archive; its texts in English",
                            "SHIPMTXT.IFF: not in the archive; its texts in English",
                            "PCSTRING.IFF: not in the archive; its texts in English",
                            "BASES.IFF: not in the archive; the base names in English",
                            "COMODTYP.IFF: not in the archive; the manifest's commodity names in English",
                            "TYPES\\CARGO.IFF: not in the archive; the commodity catalog names in English",
                            "QUADRANT.IFF: not in the archive; the quadrant names in English",
                        }));
}

TEST(ReadArchive, StockLayoutReadsEverything) {
    std::vector<std::string> warnings;
    ArchiveText text = read(full_archive(), warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(text.tables[3], stock(Table::PcString));
    ASSERT_EQ(text.bases.size(), 60u);
    EXPECT_EQ(text.bases[59], "Base 59");
    ASSERT_EQ(text.commodities.size(), 50u);
    EXPECT_EQ(text.commodities[39], "C39");
    EXPECT_EQ(text.commodities[40], "C42");
    EXPECT_EQ(text.commodities[48], "C42");
    EXPECT_EQ(text.commodities[49], "C49");
    ASSERT_EQ(text.catalog.size(), 50u);
    EXPECT_EQ(text.catalog[0], "Cargo 0");
    EXPECT_EQ(text.catalog[49], "Cargo 49");
    EXPECT_EQ(text.quadrants, (std::vector<std::string>{"Cressmere", "Tavonne", "Quillan", "Morwen"}));
    // The tables and quadrants are the stock English; every commodity name differs. Base names
    // differ too but do not count: the built-in ones are invented.
    EXPECT_EQ(install(std::move(text), false), 50u + 50u);
}

TEST(ReadArchive, TableCountsAndConversions) {
    Files files = full_archive();
    auto comm = stock(Table::CommTxt);
    comm.push_back("extra");
    files["COMMTXT.IFF"] = strg(comm);
    auto pc = stock(Table::PcString);
    pc[4] = "Espacio: %s";
    pc[5] = "100%% listo";
    pc[6] = "Carga %d de %d:";
    files["PCSTRING.IFF"] = strg(pc);
    files["SOFTTXT.IFF"] = strg({});
    std::vector<std::string> warnings;
    ArchiveText text = read(files, warnings);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "COMMTXT.IFF: 10 strings, the stock 9; its texts in English",
                            "PCSTRING.IFF: string 4 has other printf conversions than the stock one; that text in English",
                        }));
    EXPECT_TRUE(text.tables[0].empty());
    EXPECT_TRUE(text.tables[1].empty());
    ASSERT_EQ(text.tables[3].size(), 48u);
    EXPECT_EQ(text.tables[3][4], "Space left: %d");
    EXPECT_EQ(text.tables[3][5], "100%% listo");
    EXPECT_EQ(text.tables[3][6], "Carga %d de %d:");
}

TEST(ParseStrg, Layouts) {
    const Bytes snum9 = u16(9);
    const auto nine = nul_strings({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    Bytes nine_and_more = nine;
    nine_and_more.push_back('x');
    Bytes cut = nine;
    cut.pop_back();
    const struct {
        const char* name;
        Bytes file;
        std::optional<std::size_t> count;
    } kCases[] = {
        {"nine strings then other bytes", write_iff(iff_form("STRG", {iff_chunk("SNUM", snum9), iff_chunk("DATA", nine_and_more)})), 9},
        {"last string without NUL", write_iff(iff_form("STRG", {iff_chunk("SNUM", snum9), iff_chunk("DATA", cut)})), std::nullopt},
        {"one-byte SNUM counts as missing", write_iff(iff_form("STRG", {iff_chunk("SNUM", Bytes{9}), iff_chunk("DATA", nine)})), std::nullopt},
        {"no DATA", write_iff(iff_form("STRG", {iff_chunk("SNUM", snum9)})), std::nullopt},
        {"count 0 with data", write_iff(iff_form("STRG", {iff_chunk("SNUM", u16(0)), iff_chunk("DATA", nine)})), 0},
        {"later SNUM and DATA win", write_iff(iff_form("STRG", {iff_chunk("SNUM", u16(1)), iff_chunk("DATA", nul_strings({"x", "y"})), iff_chunk("SNUM", u16(2))})), 2},
        {"other FORM type", write_iff(iff_form("STRX", {iff_chunk("SNUM", snum9), iff_chunk("DATA", nine)})), std::nullopt},
        {"not IFF", fixtures::bytes_of("hello"), std::nullopt},
        {"empty", Bytes{}, std::nullopt},
        {"truncated", fixtures::truncated(strg({"abc", "def"}), 22), std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto strings = parse_strg(c.file);
        ASSERT_EQ(strings.has_value(), c.count.has_value());
        if (strings) {
            EXPECT_EQ(strings->size(), *c.count);
        }
    }
}

TEST(ReadArchive, NameFilesRefused) {
    auto with_bad_info = bases(59);
    {
        std::vector<IffNode> infos;
        for (int i = 0; i < 60; ++i) {
            infos.push_back(base_info("B" + std::to_string(i)));
            if (i == 5) infos.push_back(iff_chunk("INFO", u16(1)));  // two bytes: no base code
        }
        std::vector<std::string> warnings;
        Files files = full_archive();
        files["BASES.IFF"] = write_iff(iff_form("BASE", infos));
        ArchiveText text = read(files, warnings);
        EXPECT_TRUE(warnings.empty());
        ASSERT_EQ(text.bases.size(), 60u);
        EXPECT_EQ(text.bases[6], "B6");
    }
    auto no42 = ids(0, 49);
    no42.erase(no42.begin() + 42);
    auto no49 = ids(0, 48);
    auto no7 = ids(0, 49);
    no7.erase(no7.begin() + 7);
    const struct {
        const char* file;
        Bytes bytes;
        const char* warning;
    } kCases[] = {
        {"BASES.IFF", with_bad_info, "BASES.IFF: not the stock layout; the base names in English"},
        {"BASES.IFF", bases(61), "BASES.IFF: not the stock layout; the base names in English"},
        {"COMODTYP.IFF", commodities(no49), "COMODTYP.IFF: not the stock layout; the manifest's commodity names in English"},
        {"COMODTYP.IFF", commodities(no7), "COMODTYP.IFF: not the stock layout; the manifest's commodity names in English"},
        {"TYPES\\CARGO.IFF", cargo(204), "TYPES\\CARGO.IFF: not the stock layout; the commodity catalog names in English"},
        {"TYPES\\CARGO.IFF", cargo(200, [](auto& index) { index[3] = 0xFFFFFFF0u; }),
         "TYPES\\CARGO.IFF: not the stock layout; the commodity catalog names in English"},
        {"TYPES\\CARGO.IFF", cargo(200, [](auto& index) { index[3] = index[2] + 12; }),
         "TYPES\\CARGO.IFF: not the stock layout; the commodity catalog names in English"},
        {"TYPES\\CARGO.IFF", cargo(200, [](auto& index) { index[3] = index[4]; }),
         "TYPES\\CARGO.IFF: not the stock layout; the commodity catalog names in English"},
        {"QUADRANT.IFF", quadrants({"A", "B", "C", ""}), "QUADRANT.IFF: not the stock layout; the quadrant names in English"},
        {"QUADRANT.IFF", quadrants({"A", "B", "C", "D", "E"}), "QUADRANT.IFF: not the stock layout; the quadrant names in English"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.warning);
        Files files = full_archive();
        files[c.file] = c.bytes;
        std::vector<std::string> warnings;
        read(files, warnings);
        EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    }

    Files files = full_archive();
    files["COMODTYP.IFF"] = commodities(no42);
    std::vector<std::string> warnings;
    ArchiveText text = read(files, warnings);
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(text.commodities.size(), 50u);
    for (int id = 40; id <= 48; ++id) EXPECT_EQ(text.commodities[id], "");
    EXPECT_EQ(text.commodities[49], "C49");
}

TEST(PrintfConversions, Cases) {
    const struct {
        const char* text;
        std::vector<std::string> conversions;
    } kCases[] = {
        {"Cargo page %d of %d:", {"%d", "%d"}},
        {"%.20s (%d)", {"%.20s", "%d"}},
        {"100%% sure %%", {}},
        {"end %", {"%"}},
        {"%-5lu and %+ #08.3hf", {"%-5lu", "%+ #08.3hf"}},
        {"cut %08", {"%08"}},
        {"%%%d", {"%d"}},
        {"", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(printf_conversions(c.text), c.conversions);
    }
}

}  // namespace
}  // namespace voidhaul::archive_text
