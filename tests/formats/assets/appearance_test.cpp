#include "formats/assets/appearance.h"

#include "fixtures/appearance_writer.h"
#include "fixtures/iff_writer.h"

#include <gtest/gtest.h>

namespace voidhaul {
namespace {

using fixtures::Bytes;
using fixtures::iff_chunk;
using fixtures::write_iff;

constexpr std::array<std::int8_t, 9> kRep{1, -2, 3, -4, 5, -6, 7, -128, 127};

std::uint8_t first_index(const shp::Image& img) { return img.pixels.empty() ? 0 : img.pixels.front().index; }

TEST(ShipAppearance, ReadsFramesAndGeometry) {
    const Bytes file = fixtures::ship_appearance_file({
        iff_chunk("VSHP", fixtures::vshp_frames(37, 10)),
        fixtures::bm3d_info(30, 30, 1, 60, 40),
        fixtures::skel_chunk(200),
        fixtures::scor_chunk(kRep),
    });
    const auto ship = appearance::parse_ship_appearance(file);
    ASSERT_EQ(ship.frames.size(), 37u);
    EXPECT_EQ(first_index(ship.frames[0]), 10);
    EXPECT_EQ(first_index(ship.frames[36]), 46);
    const auto& g = ship.geometry;
    EXPECT_EQ(g.frame_count, 37);
    EXPECT_EQ(g.pitch_step, 30);
    EXPECT_EQ(g.yaw_step, 30);
    EXPECT_EQ(g.layout, 1);
    EXPECT_EQ(g.size, 60);
    EXPECT_EQ(g.radius, 40);
    EXPECT_EQ(g.skeleton_index, 200);  // unsigned byte, not -56
    EXPECT_TRUE(g.has_kill_reputation);
    EXPECT_EQ(g.kill_reputation, kRep);
}

TEST(ShipAppearance, WithoutVshpNothingIsRead) {
    const Bytes file = fixtures::ship_appearance_file({
        fixtures::bm3d_info(30, 30, 1, 60, 40),
        fixtures::skel_chunk(7),
        fixtures::scor_chunk(kRep),
    });
    const auto ship = appearance::parse_ship_appearance(file);
    EXPECT_TRUE(ship.frames.empty());
    EXPECT_EQ(ship.geometry.pitch_step, 0);
    EXPECT_EQ(ship.geometry.skeleton_index, -1);
    EXPECT_FALSE(ship.geometry.has_kill_reputation);
}

TEST(ShipAppearance, FirstFullInfoCountsAndShortChunksAreSkipped) {
    Bytes short_scor(10, 5);
    const Bytes file = fixtures::ship_appearance_file({
        iff_chunk("VSHP", fixtures::vshp_frames(2)),
        iff_chunk("INFO", Bytes(8, 0x33)),
        fixtures::bm3d_info(45, 20, 9, 11, 12),
        fixtures::bm3d_info(90, 90, 8, 99, 99),
        iff_chunk("SCOR", short_scor),
        iff_chunk("SKEL", Bytes{}),
        fixtures::skel_chunk(3),
        fixtures::skel_chunk(4),
    });
    const auto g = appearance::parse_ship_appearance(file).geometry;
    EXPECT_EQ(g.pitch_step, 45);
    EXPECT_EQ(g.yaw_step, 20);
    EXPECT_EQ(g.layout, 9);
    EXPECT_EQ(g.size, 11);
    EXPECT_EQ(g.radius, 12);
    EXPECT_EQ(g.skeleton_index, 4);  // the last SKEL wins
    EXPECT_FALSE(g.has_kill_reputation);
}

TEST(ShipAppearance, GeometryComesFromTheFirstBm3dWithTheVshpFoundLater) {
    // The first APPR's BM3D has the INFO but no VSHP; the VSHP sits in a second APPR.
    const Bytes file = write_iff({
        fixtures::appr_form({fixtures::bm3d_form({fixtures::bm3d_info(30, 30, 1, 5, 6)})}),
        fixtures::appr_form({fixtures::bm3d_form({iff_chunk("VSHP", fixtures::vshp_frames(3)),
                                                  fixtures::bm3d_info(60, 60, 9, 7, 8)})}),
    });
    const auto ship = appearance::parse_ship_appearance(file);
    EXPECT_EQ(ship.geometry.frame_count, 3);
    EXPECT_EQ(ship.geometry.pitch_step, 30);
    EXPECT_EQ(ship.geometry.size, 5);
}

TEST(BodyAppearance, BmapAndShortBm3dInfoReadTheBmapWay) {
    const struct {
        const char* name;
        Bytes file;
        std::uint32_t size, radius, lead;
    } kCases[] = {
        {"bmap", write_iff(fixtures::appr_form({fixtures::bmap_form({fixtures::bmap_info(9, 100, 50)})})), 100, 50, 9},
        {"bm3d with 8-byte INFO",
         write_iff(fixtures::appr_form({fixtures::bm3d_form({fixtures::bmap_info(7, 300, 200)})})), 300, 200, 7},
        {"bm3d with 12-byte INFO",
         write_iff(fixtures::appr_form({fixtures::bm3d_form({fixtures::bm3d_info(30, 30, 1, 80, 90)})})), 80, 90, 0},
        {"no body", write_iff(fixtures::appr_form({iff_chunk("INFO", Bytes(6, 1))})), 0, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto body = appearance::parse_attached_body_appearance(c.file);
        EXPECT_EQ(body.size, c.size);
        EXPECT_EQ(body.radius, c.radius);
        EXPECT_EQ(body.lead_word, c.lead);
    }
}

TEST(BodyAppearance, LaterPictureChunkReplacesImages) {
    const Bytes shap = fixtures::shp_blob({{0, 0, {1}}, {0, 0, {2}}});
    const Bytes file = write_iff(fixtures::appr_form(
        {fixtures::bmap_form({iff_chunk("SHAP", shap), iff_chunk("VSHP", fixtures::vshp_frames(3, 20))})}));
    const auto body = appearance::parse_attached_body_appearance(file);
    ASSERT_EQ(body.images.size(), 3u);
    EXPECT_EQ(first_index(body.images[0]), 20);
}

TEST(SkeletonIndex, PrefersTheShipBodyThenTheFlatBody) {
    const Bytes bmap_first = write_iff({
        fixtures::appr_form({fixtures::bmap_form({fixtures::skel_chunk(5)})}),
        fixtures::appr_form({fixtures::bm3d_form({fixtures::skel_chunk(9)})}),
    });
    const Bytes bmap_only = write_iff(fixtures::appr_form({fixtures::bmap_form({fixtures::skel_chunk(5)})}));
    const Bytes bm3d_without = write_iff({
        fixtures::appr_form({fixtures::bmap_form({fixtures::skel_chunk(5)})}),
        fixtures::appr_form({fixtures::bm3d_form({iff_chunk("SKEL", Bytes{})})}),
    });
    const Bytes first_of_two = fixtures::ship_appearance_file({fixtures::skel_chunk(1), fixtures::skel_chunk(2)});
    EXPECT_EQ(appearance::parse_skeleton_index(bmap_first), 9);
    EXPECT_EQ(appearance::parse_skeleton_index(bmap_only), 5);
    EXPECT_EQ(appearance::parse_skeleton_index(bm3d_without), 5);
    EXPECT_EQ(appearance::parse_skeleton_index(first_of_two), 1);
    EXPECT_EQ(appearance::parse_skeleton_index(write_iff(fixtures::appr_form({}))), -1);
    EXPECT_EQ(appearance::parse_skeleton_index(Bytes{}), -1);
}

TEST(Afterburner, FramesOfTheFirstBurn) {
    const Bytes file = fixtures::ship_appearance_file(
        {iff_chunk("BURN", fixtures::vshp_frames(2, 40)), iff_chunk("BURN", fixtures::vshp_frames(5))});
    const auto flames = appearance::parse_afterburner_frames(file);
    ASSERT_EQ(flames.size(), 2u);
    EXPECT_EQ(first_index(flames[1]), 41);
    EXPECT_TRUE(appearance::parse_afterburner_frames(fixtures::ship_appearance_file({})).empty());
}

TEST(MfdPictures, TargetFramesAndSilhouette) {
    const Bytes file = write_iff(fixtures::appr_form({
        fixtures::bm3d_form({}),
        fixtures::mfds_holder({iff_chunk("TARG", fixtures::shp_blob({{0, 0, {3}}, {0, 0, {4}}})),
                               iff_chunk("WEAP", fixtures::shp_blob({{-5, -6, {8, 9}}}))}),
    }));
    const auto targ = appearance::parse_mfd_target_frames(file);
    ASSERT_EQ(targ.size(), 2u);
    EXPECT_EQ(first_index(targ[1]), 4);
    const auto sil = appearance::parse_mfd_weapons_silhouette(file);
    ASSERT_TRUE(sil.has_value());
    EXPECT_EQ(sil->left, -5);
    ASSERT_EQ(sil->pixels.size(), 2u);
    EXPECT_EQ(sil->pixels[1].x, -4);
    EXPECT_EQ(sil->pixels[1].y, -6);
}

TEST(MfdPictures, UnreadableFirstSilhouetteEndsTheSearch) {
    const Bytes file = write_iff(fixtures::appr_form({
        fixtures::mfds_holder({iff_chunk("WEAP", Bytes{1, 2, 3})}),
        fixtures::mfds_holder({iff_chunk("WEAP", fixtures::shp_blob({{0, 0, {8}}}))}),
    }));
    EXPECT_FALSE(appearance::parse_mfd_weapons_silhouette(file).has_value());
    EXPECT_TRUE(appearance::parse_mfd_target_frames(file).empty());
}

TEST(ShipAppearance, TruncatedFilesNeverReadPastTheEnd) {
    const Bytes file = fixtures::ship_appearance_file({
        iff_chunk("VSHP", fixtures::vshp_frames(4)),
        fixtures::bm3d_info(30, 30, 1, 60, 40),
        fixtures::skel_chunk(3),
        fixtures::scor_chunk(kRep),
    });
    for (std::size_t n = 0; n <= file.size(); ++n) {
        SCOPED_TRACE(n);
        const Bytes cut = fixtures::truncated(file, n);
        const auto ship = appearance::parse_ship_appearance(cut);
        EXPECT_LE(ship.geometry.frame_count, 4);
        (void)appearance::parse_attached_body_appearance(cut);
        (void)appearance::parse_skeleton_index(cut);
        (void)appearance::parse_afterburner_frames(cut);
        (void)appearance::parse_mfd_weapons_silhouette(cut);
    }
    // The whole file reads in full; cut inside the SCOR, the earlier fields still read.
    EXPECT_EQ(appearance::parse_ship_appearance(file).geometry.skeleton_index, 3);
    const auto cut = appearance::parse_ship_appearance(fixtures::truncated(file, file.size() - 3));
    EXPECT_EQ(cut.geometry.skeleton_index, 3);
    EXPECT_FALSE(cut.geometry.has_kill_reputation);
}

}  // namespace
}  // namespace voidhaul
