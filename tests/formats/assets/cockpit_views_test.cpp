#include "formats/assets/cockpit_views.h"

#include "fixtures/cockpit_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/shap_chunk_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voidhaul::cockpit {
namespace {

using fixtures::Bytes;
using fixtures::CockpitSpec;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::PageInfo;
using fixtures::shap_chunk;

int colour_of(const shp::Image& image) { return image.pixels.size() == 1 ? image.pixels[0].index : -1; }

Bytes cockpit_of(std::vector<IffNode> children) { return fixtures::write_iff(iff_form("COCK", std::move(children))); }

TEST(CockpitViews, WholeCockpitViewsRegionsOffsetsAndSlots) {
    const CockpitSpec spec;
    const Bytes file = fixtures::write_cockpit(spec);
    const View views[] = {View::front, View::right, View::back, View::left, View::turret1, View::turret2};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto v = decode_view(file, views[i]);
        ASSERT_TRUE(v);
        EXPECT_EQ(colour_of(v->picture), spec.view_colours[i]);
        EXPECT_EQ(v->spans.empty(), i != 0);
    }
    EXPECT_EQ(decode_view(file, View::front)->spans, (std::vector<TpltSpan>{{0, 0, 319}, {1, 4, 315}}));
    EXPECT_FALSE(decode_view(file, static_cast<View>(6)));

    EXPECT_EQ(decode_hud_regions(file), (std::vector<HudRegion>{{0, 0, 319, 130}, {20, 130, 300, 140}}));
    EXPECT_EQ(decode_view_projection_offsets(file), (std::vector<std::int16_t>{-12, 0, 8}));
    EXPECT_EQ(decode_mfd_slots(file),
              (std::vector<MfdSlot>{{{100, 140, 150, 190}, 0, 0x1A, 'l'}, {{170, 140, 220, 190}, 1, 0x1B, 'r'}}));
    EXPECT_EQ(decode_mfd_boxes(file), (std::vector<GaugeBox>{{100, 140, 150, 190}, {170, 140, 220, 190}}));
}

TEST(CockpitViews, ASHAPWithoutPicturesRemovesTheView) {
    const Bytes later_empty = cockpit_of({iff_form("FRNT", {shap_chunk({1}), shap_chunk({})})});
    EXPECT_FALSE(decode_view(later_empty, View::front));
    const Bytes later_full = cockpit_of({iff_form("BACK", {shap_chunk({1}), shap_chunk({2})})});
    EXPECT_EQ(colour_of(decode_view(later_full, View::back)->picture), 2);
    const Bytes spans_only = cockpit_of({iff_form("LEFT", {iff_chunk("TPLT", fixtures::tplt_bytes({{1, 2, 3}}))})});
    EXPECT_FALSE(decode_view(spans_only, View::left));
}

TEST(CockpitViews, TemplateSpanCountFollowsTheChunkSize) {
    Bytes chunk(40);
    for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<std::uint8_t>(i);
    const struct {
        std::size_t size;
        std::size_t spans;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {19, 0}, {20, 1}, {25, 1}, {26, 2}, {32, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const Bytes file = cockpit_of(
            {iff_form("FRNT", {shap_chunk({1}), iff_chunk("TPLT", fixtures::truncated(chunk, c.size))})});
        const auto v = decode_view(file, View::front);
        ASSERT_TRUE(v);
        ASSERT_EQ(v->spans.size(), c.spans);
        if (c.spans > 0) {
            EXPECT_EQ(v->spans[0], (TpltSpan{0x0D0C, 0x0F0E, 0x1110}));  // bytes 12-17
        }
    }
    // A TPLT under 2 bytes leaves the spans of an earlier one.
    const Bytes file = cockpit_of({iff_form(
        "FRNT", {shap_chunk({1}), iff_chunk("TPLT", fixtures::tplt_bytes({{7, 8, 9}})), iff_chunk("TPLT", Bytes{1})})});
    EXPECT_EQ(decode_view(file, View::front)->spans, (std::vector<TpltSpan>{{7, 8, 9}}));
}

TEST(CockpitViews, RegionsAndOffsetsBySize) {
    Bytes hinf(17);
    for (std::size_t i = 0; i < hinf.size(); ++i) hinf[i] = static_cast<std::uint8_t>(i);
    const auto regions = [&](std::size_t n) {
        return decode_hud_regions(cockpit_of({iff_form("CHUD", {iff_chunk("HINF", fixtures::truncated(hinf, n))})}));
    };
    EXPECT_EQ(regions(17), (std::vector<HudRegion>{{0x0201, 0x0403, 0x0605, 0x0807}, {0x0A09, 0x0C0B, 0x0E0D, 0x100F}}));
    EXPECT_EQ(regions(16).size(), 1u);
    EXPECT_TRUE(regions(8).empty());
    EXPECT_TRUE(regions(0).empty());
    EXPECT_TRUE(decode_hud_regions(cockpit_of({})).empty());

    const Bytes offsets = cockpit_of({iff_chunk("OFFS", Bytes{1}), iff_form("OFFS", {}),
                                      iff_chunk("OFFS", Bytes{0xFF, 0xFF, 2, 0, 9}), iff_chunk("OFFS", Bytes{5, 0})});
    EXPECT_EQ(decode_view_projection_offsets(offsets), (std::vector<std::int16_t>{-1, 2}));
    EXPECT_TRUE(decode_view_projection_offsets(fixtures::write_iff(iff_chunk("OFFS", Bytes{1, 0}))).empty());
}

TEST(CockpitViews, ShortSlotChunksTakeTheDefaults) {
    Bytes info = fixtures::box_bytes({1, 2, 3, 4});
    info.insert(info.end(), {5, 6, 'r', 99});
    const struct {
        std::size_t size;
        std::size_t slots;
        MfdSlot want;
    } cases[] = {
        {7, 0, {}},
        {8, 1, {{1, 2, 3, 4}, 0, 0, 'l'}},
        {10, 1, {{1, 2, 3, 4}, 0, 0, 'l'}},
        {11, 1, {{1, 2, 3, 4}, 5, 6, 'r'}},
        {12, 1, {{1, 2, 3, 4}, 5, 6, 'r'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto slots = decode_mfd_slots(
            cockpit_of({iff_form("CMFD", {iff_form("AMFD", {iff_chunk("INFO", fixtures::truncated(info, c.size))})})}));
        ASSERT_EQ(slots.size(), c.slots);
        if (c.slots == 1) {
            EXPECT_EQ(slots[0], c.want);
        }
    }
    // Every INFO of every AMFD form, in order; other forms are passed over.
    const Bytes many = cockpit_of({iff_form(
        "CMFD", {iff_form("AMFD", {iff_chunk("INFO", fixtures::box_bytes({1, 1, 1, 1})),
                                   iff_chunk("INFO", fixtures::box_bytes({2, 2, 2, 2}))}),
                 iff_form("XMFD", {iff_chunk("INFO", fixtures::box_bytes({9, 9, 9, 9}))}),
                 iff_form("AMFD", {iff_chunk("INFO", fixtures::box_bytes({3, 3, 3, 3}))})})});
    EXPECT_EQ(decode_mfd_boxes(many), (std::vector<GaugeBox>{{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}}));
}

SoftwarePage page(std::string tag, bool optional, char side, std::vector<std::uint8_t> keys, bool f1, bool f2, bool f3,
                  std::vector<std::uint8_t> tail) {
    return SoftwarePage{std::move(tag), optional, side, std::move(keys), f1, f2, f3, std::move(tail)};
}

TEST(CockpitViews, SoftwarePagesOfBothGroups) {
    fixtures::SoftwareSpec spec;
    PageInfo cams;
    cams.side = 'r';
    cams.keys = {0x2E, 0x2F};
    cams.flags = {1, 0, 7};
    cams.tail = {45, 0};
    spec.standard = {{"CAMS", cams}};
    PageInfo trak;
    trak.keys = {0x14};
    spec.optional = {{"TRAK", trak}, {"CAMS", cams}};
    EXPECT_EQ(decode_software_pages(fixtures::write_software(spec)),
              (std::vector<SoftwarePage>{page("CAMS", false, 'r', {0x2E, 0x2F}, true, false, true, {45, 0}),
                                         page("TRAK", true, 'l', {0x14}, false, false, false, {}),
                                         page("CAMS", true, 'r', {0x2E, 0x2F}, true, false, true, {45, 0})}));
}

TEST(CockpitViews, PageInfoEdges) {
    const auto read = [](const Bytes& info) {
        return decode_software_pages(fixtures::write_iff(
            iff_form("SOFT", {iff_form("STND", {iff_form("DMGD", {iff_chunk("INFO", info)})})})));
    };
    const struct {
        const char* name;
        Bytes info;
        std::vector<SoftwarePage> want;
    } cases[] = {
        {"3 bytes, no keys", Bytes{'l', 0, 0}, {page("DMGD", false, 'l', {}, false, false, false, {})}},
        {"2 bytes: no page", Bytes{'l', 0}, {}},
        // Count 5 in 8 bytes: keys at 3 and 5, then the flags from byte 7.
        {"count past the chunk", Bytes{'l', 5, 0, 0x10, 0, 0x11, 0, 0x12},
         {page("DMGD", false, 'l', {0x10, 0x11}, true, false, false, {})}},
        {"flags then tail", Bytes{'r', 1, 0, 0x10, 0, 0, 2, 0, 0xAA, 0xBB},
         {page("DMGD", false, 'r', {0x10}, false, true, false, {0xAA, 0xBB})}},
        {"count 65535 in a short chunk", Bytes{'l', 0xFF, 0xFF, 1, 2, 3},
         {page("DMGD", false, 'l', {1}, true, false, false, {})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.info), c.want);
    }
}

TEST(CockpitViews, PagesNeedAnInfoOfThreeBytesAndALeadingSoftForm) {
    const Bytes pages = fixtures::write_iff(iff_form(
        "SOFT", {iff_form("STND", {iff_form("COMM", {iff_chunk("INFO", Bytes{1, 2}), iff_chunk("INFO", Bytes{'l', 0, 0})}),
                                   iff_form("RECV", {iff_chunk("DATA", Bytes{'l', 0, 0})}), iff_chunk("INFO", Bytes{'l', 0, 0})}),
                 iff_form("XTRA", {iff_form("CRGO", {iff_chunk("INFO", Bytes{'l', 0, 0})})})}));
    const auto got = decode_software_pages(pages);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].tag, "COMM");
    EXPECT_TRUE(decode_software_pages(fixtures::concat({fixtures::write_iff(iff_chunk("SOFT", Bytes{})), pages})).empty());
}

TEST(CockpitViews, EveryPrefixDecodesWithoutFault) {
    const Bytes file = fixtures::write_cockpit(CockpitSpec{});
    fixtures::SoftwareSpec spec;
    spec.standard = {{"WEAP", {}}, {"CAMS", {}}};
    const Bytes software = fixtures::write_software(spec);
    for (const Bytes* whole : {&file, &software}) {
        for (std::size_t n = 0; n <= whole->size(); ++n) {
            const Bytes cut = fixtures::truncated(*whole, n);
            for (int v = 0; v < 6; ++v) (void)decode_view(cut, static_cast<View>(v));
            (void)decode_hud_regions(cut);
            (void)decode_view_projection_offsets(cut);
            (void)decode_mfd_slots(cut);
            (void)decode_software_pages(cut);
        }
    }
    EXPECT_EQ(decode_software_pages(software).size(), 2u);
}

}  // namespace
}  // namespace voidhaul::cockpit
