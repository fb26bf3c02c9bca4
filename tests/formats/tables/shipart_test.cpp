#include "formats/tables/shipart.h"

#include "fixtures/iff_writer.h"
#include "fixtures/shap_chunk_writer.h"
#include "fixtures/shipart_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace voidhaul::shipart {
namespace {

using fixtures::Bytes;
using fixtures::CatalogItem;
using fixtures::ShipArtCategory;
using fixtures::ShipArtIcon;

std::vector<int> colours_of(const std::vector<shp::Image>& images) {
    std::vector<int> out;
    for (const shp::Image& i : images) out.push_back(i.pixels.size() == 1 ? i.pixels[0].index : -1);
    return out;
}

// The text of the run-time error `f` throws; empty when it throws none.
std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

Bytes two_categories() {
    ShipArtCategory fighter{"FIGH", {}, {}, {}};
    fighter.appr = {std::nullopt, Bytes{7, 8}};
    fighter.guns = {{ShipArtIcon{3, Bytes{30, 31, 32, 33}}, ShipArtIcon{5, Bytes{50}}}, {ShipArtIcon{9, Bytes{90}}}};
    fighter.misc = {{ShipArtIcon{1, Bytes{11}}}};
    ShipArtCategory tug{"TUGS", {Bytes{4}}, {}, {}};
    return fixtures::write_shipart({fighter, tug});
}

TEST(ShipArt, HullArtOfACategory) {
    const Bytes file = two_categories();
    EXPECT_EQ(category_form_type(Category::kDazivazaz), "FIGH");
    // The first APPR holding a SHAP; its frame 0.
    EXPECT_EQ(colours_of({decode_appearance(file, Category::kDazivazaz)}), (std::vector<int>{7}));
    EXPECT_EQ(colours_of({decode_appearance(file, Category::kZaziz)}), (std::vector<int>{4}));

    const std::vector<GunIcon> guns = decode_guns(file, Category::kDazivazaz);
    ASSERT_EQ(guns.size(), 3u);
    EXPECT_EQ(guns[0].id, 3);
    EXPECT_EQ(colours_of(guns[0].frames), (std::vector<int>{30, 31, 32, 33}));
    EXPECT_EQ(guns[1].id, 5);
    EXPECT_EQ(guns[2].id, 9);  // from the second GUNS form

    const std::vector<ScannerIcon> scanners = decode_scanners(file, Category::kDazivazaz);
    ASSERT_EQ(scanners.size(), 1u);
    EXPECT_EQ(scanners[0].id, 1);
    EXPECT_EQ(colours_of(scanners[0].frames), (std::vector<int>{11}));
    EXPECT_TRUE(decode_guns(file, Category::kZaziz).empty());
}

TEST(ShipArt, IconsWithoutChunksAndWithRepeatedChunks) {
    ShipArtCategory c{"CLNK", {Bytes{1}}, {{ShipArtIcon{}}}, {}};
    const auto empty = decode_guns(fixtures::write_shipart({c}), Category::kDozeva);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].id, 0);
    EXPECT_TRUE(empty[0].frames.empty());

    // The last INFO of at least one byte and the last SHAP count.
    using fixtures::iff_chunk;
    using fixtures::iff_form;
    const Bytes repeated = fixtures::write_iff(iff_form(
        "SHPA", {iff_form("CLNK", {iff_form("MISC", {iff_form("SCAT", {iff_chunk("INFO", Bytes{4}), fixtures::shap_chunk({1}),
                                                                       iff_chunk("INFO", Bytes{}), fixtures::shap_chunk({2})})})})}));
    const auto scanners = decode_scanners(repeated, Category::kDozeva);
    ASSERT_EQ(scanners.size(), 1u);
    EXPECT_EQ(scanners[0].id, 4);
    EXPECT_EQ(colours_of(scanners[0].frames), (std::vector<int>{2}));
}

TEST(ShipArt, MissingStructureFailsWithTheFileAndReason) {
    const Bytes file = two_categories();
    const Bytes plain_first = fixtures::concat({fixtures::write_iff(fixtures::iff_chunk("SHPA", "x")), file});
    ShipArtCategory no_shap{"MRCH", {std::nullopt}, {}, {}};
    ShipArtCategory empty_shap{"MRCH", {Bytes{}}, {}, {}};
    const struct {
        const char* name;
        std::function<void()> call;
        const char* error;
    } cases[] = {
        {"category 7", [&] { decode_appearance(file, static_cast<Category>(7)); }, "SHIPART.IFF: category not found: "},
        {"category absent", [&] { decode_guns(file, Category::kZadave); }, "SHIPART.IFF: category not found: MRCH"},
        {"scanners of an absent category", [&] { decode_scanners(file, Category::kDozeva); },
         "SHIPART.IFF: category not found: CLNK"},
        {"plain first chunk", [&] { decode_appearance(plain_first, Category::kZaziz); }, "SHIPART.IFF: no top-level FORM"},
        {"empty file", [] { decode_guns(Bytes{}, Category::kZaziz); }, "SHIPART.IFF: no top-level FORM"},
        {"no APPR with SHAP", [&] { decode_appearance(fixtures::write_shipart({no_shap}), Category::kZadave); },
         "SHIPART.IFF: no APPR/SHAP for category: MRCH"},
        {"APPR SHAP without pictures", [&] { decode_appearance(fixtures::write_shipart({empty_shap}), Category::kZadave); },
         "SHIPART.IFF: empty APPR SHAP"},
        {"catalogue under another form", [] { decode_equipment_catalog(fixtures::write_shipstuf({}, "SHPX")); },
         "SHIPSTUF.IFF: no top-level FORM SHPM"},
        {"catalogue form SHPM second",
         [] {
             decode_software_catalog(
                 fixtures::concat({fixtures::write_shipstuf({}, "SHPX"), fixtures::write_shipstuf({CatalogItem{}})}));
         },
         "SHIPSTUF.IFF: no top-level FORM SHPM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of(c.call), c.error);
    }
}

TEST(ShipArt, CatalogueItems) {
    CatalogItem laser;
    laser.info = Bytes{0x21, 0x00, 0x05};
    laser.label = fixtures::bytes_of(std::string_view("Laser\0\0", 7));
    laser.cost = fixtures::cost_bytes(1500, -20);
    laser.colours = Bytes{5, 6};
    CatalogItem bare;
    CatalogItem short_cost;
    short_cost.cost = Bytes(7, 0x11);
    short_cost.label = Bytes{};
    CatalogItem software;
    software.form_type = "SOFT";
    software.label = fixtures::bytes_of(std::string_view("Nav map\0", 8));
    software.cost = fixtures::cost_bytes(100, 50);
    const Bytes file = fixtures::write_shipstuf({laser, bare, software, short_cost});

    const std::vector<EquipmentCatalogEntry> items = decode_equipment_catalog(file);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].info, (std::vector<std::uint8_t>{0x21, 0x00, 0x05}));
    EXPECT_EQ(items[0].label, std::string("Laser\0", 6));  // one trailing zero dropped
    EXPECT_EQ(items[0].cost[0], 1500);
    EXPECT_EQ(items[0].cost[1], -20);
    EXPECT_EQ(colours_of(items[0].frames), (std::vector<int>{5, 6}));
    EXPECT_TRUE(items[1].info.empty());
    EXPECT_TRUE(items[1].label.empty());
    EXPECT_EQ(items[2].cost[0], 0);  // a COST of 7 bytes is not read
    EXPECT_EQ(items[2].cost[1], 0);
    EXPECT_EQ(items[2].label, "");

    const std::vector<EquipmentCatalogEntry> soft = decode_software_catalog(file);
    ASSERT_EQ(soft.size(), 1u);
    EXPECT_EQ(soft[0].label, "Nav map");
    EXPECT_EQ(soft[0].cost[1], 50);
}

TEST(ShipArt, GunFrameForHardpoint) {
    const struct {
        std::uint64_t frames;
        std::uint8_t mount;
        bool fallback;
        int want;
    } cases[] = {
        {0, 1, true, -1}, {4, 1, false, 3}, {4, 4, false, 0}, {4, 5, false, -1}, {4, 5, true, 0},
        {9, 2, false, 2}, {1, 0, false, 0}, {1, 1, false, -1}, {1, 1, true, 0},  {2, 2, false, 1},
        {2, 1, false, 1}, {2, 3, false, 0}, {2, 4, false, 0}, {2, 0, false, -1}, {3, 2, false, -1},
        {3, 2, true, 0},  {4, 0, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, mount " << int{c.mount} << ", fallback " << c.fallback);
        EXPECT_EQ(gunt_frame_for_hardpoint(c.frames, c.mount, c.fallback), c.want);
    }
}

TEST(ShipArt, DamagedFilesEitherFailCleanlyOrDecode) {
    const Bytes art = two_categories();
    CatalogItem item;
    item.info = Bytes{1};
    item.label = Bytes{'A', 0};
    item.cost = fixtures::cost_bytes(1, 2);
    item.colours = Bytes{3};
    const Bytes stuf = fixtures::write_shipstuf({item, item});
    for (std::size_t n = 0; n <= art.size(); ++n) {
        const Bytes cut = fixtures::truncated(art, n);
        for (const auto& call : std::vector<std::function<void()>>{
                 [&] { decode_appearance(cut, Category::kDazivazaz); }, [&] { decode_guns(cut, Category::kDazivazaz); },
                 [&] { decode_scanners(cut, Category::kZaziz); }}) {
            try {
                call();
            } catch (const std::runtime_error&) {
            }
        }
    }
    for (std::size_t n = 0; n <= stuf.size(); ++n) {
        try {
            (void)decode_equipment_catalog(fixtures::truncated(stuf, n));
        } catch (const std::runtime_error&) {
        }
    }
    EXPECT_EQ(decode_equipment_catalog(stuf).size(), 2u);
}

}  // namespace
}  // namespace voidhaul::shipart
