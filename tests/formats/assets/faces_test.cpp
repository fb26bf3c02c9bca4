#include "formats/assets/faces.h"

#include "fixtures/byte_writer.h"
#include "fixtures/faces_writer.h"
#include "fixtures/iff_writer.h"

#include <gtest/gtest.h>

namespace voidhaul::faces {
namespace {

using fixtures::Bytes;
using fixtures::eye_defs_chunk;
using fixtures::eye_info_chunk;
using fixtures::eye_poses_chunk;
using fixtures::face_random_form;
using fixtures::face_shap;
using fixtures::FaceCharacter;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::write_iff;

FaceCharacter pilot() {
    FaceCharacter c;
    c.name = "pilot";
    c.head = 3;
    c.eyes = 4;
    c.mouth = 5;
    c.uniform = 6;
    c.offsets = {{{-10, 2}, {3, 4}, {5, -6}, {70, 80}}};
    return c;
}

TEST(FacesIff, ReadsCharactersWithLayersAndOffsets) {
    FaceCharacter second = pilot();
    second.name = "trader";
    second.hand = 9;
    second.newf = true;
    const Bytes file = write_iff(iff_form("FACE", {face_shap(pilot()), iff_chunk("PALT", Bytes{1, 2, 3}),
                                                   face_shap(second)}));
    const auto chars = parse_faces_iff(file);
    ASSERT_EQ(chars.size(), 2u);
    const CharacterLayers& p = chars.at("pilot");
    EXPECT_EQ(p.name, "pilot");
    EXPECT_EQ(p.head, 3);
    EXPECT_EQ(p.eyes, 4);
    EXPECT_EQ(p.mouth, 5);
    EXPECT_EQ(p.uniform, 6);
    EXPECT_FALSE(p.hand.has_value());
    EXPECT_FALSE(p.newf);
    EXPECT_TRUE(p.has_offsets);
    EXPECT_EQ(p.offsets[kEyesLayer], (LayerOffset{-10, 2}));
    EXPECT_EQ(p.offsets[kMouthLayer], (LayerOffset{3, 4}));
    EXPECT_EQ(p.offsets[kUniformLayer], (LayerOffset{5, -6}));
    EXPECT_EQ(p.offsets[kHandLayer], (LayerOffset{70, 80}));
    const CharacterLayers& t = chars.at("trader");
    EXPECT_EQ(t.hand, std::optional<std::uint16_t>(9));
    EXPECT_TRUE(t.newf);
}

TEST(FacesIff, CharacterRules) {
    FaceCharacter no_head = pilot();
    no_head.head.reset();
    FaceCharacter no_name = pilot();
    no_name.name = "";
    FaceCharacter short_data = pilot();
    short_data.name = "short";
    short_data.data_size = 39;
    FaceCharacter again = pilot();
    again.head = 77;

    const auto chars = parse_faces_iff(write_iff(iff_form(
        "FACE", {face_shap(no_head), face_shap(no_name), face_shap(short_data), face_shap(pilot()), face_shap(again)})));
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars.at("pilot").head, 77);  // the later form of a name wins
    const CharacterLayers& s = chars.at("short");
    EXPECT_FALSE(s.has_offsets);
    for (const auto& o : s.offsets) EXPECT_EQ(o, (LayerOffset{0, 0}));
}

TEST(FacesIff, ShortLayerChunksAreIgnored) {
    IffNode shap = face_shap(pilot());
    shap.children.push_back(iff_chunk("MOTH", Bytes{0x7F}));
    IffNode headless = iff_form("SHAP", {iff_chunk("DATA", fixtures::bytes_of(std::string("odd\0", 4))),
                                         iff_chunk("HEAD", Bytes{1})});
    const auto chars = parse_faces_iff(write_iff(iff_form("FACE", {shap, headless})));
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars.at("pilot").mouth, 5);
}

TEST(FacesIff, WrongLeadingChunkGivesEmptyResults) {
    const Bytes wrong = write_iff({iff_form("FACX", {face_shap(pilot()), face_random_form("RNDM", Bytes(8, 1)),
                                                     face_random_form("RNDF", Bytes(8, 2)),
                                                     iff_chunk("PALT", Bytes{1})}),
                                   iff_form("FACE", {face_shap(pilot())})});
    EXPECT_TRUE(parse_faces_iff(wrong).empty());
    const RandomTemplates t = parse_faces_random_templates(wrong);
    EXPECT_FALSE(t.found);
    EXPECT_EQ(t.rndm, (std::array<std::uint8_t, 8>{}));
    EXPECT_TRUE(parse_faces_palt_bytes(wrong).empty());
    for (const Bytes& junk : {Bytes{}, Bytes{'F', 'O', 'R', 'M', 0, 0, 0, 2}, Bytes(7, 0xFF)}) {
        EXPECT_TRUE(parse_faces_iff(junk).empty());
        EXPECT_FALSE(parse_faces_random_templates(junk).found);
        EXPECT_TRUE(parse_faces_palt_bytes(junk).empty());
    }
}

TEST(FacesIff, RandomTemplates) {
    const Bytes m = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    {
        SCOPED_TRACE("RNDM only");
        const auto t = parse_faces_random_templates(write_iff(iff_form("FACE", {face_random_form("RNDM", m)})));
        EXPECT_FALSE(t.found);
        EXPECT_EQ(t.rndm, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    }
    {
        SCOPED_TRACE("short RNDF changes its first bytes; RNDF after FACE counts");
        IffNode rndf = iff_form("RNDF", {iff_chunk("DATA", Bytes(8, 9)), iff_chunk("DATA", Bytes{1, 2, 3})});
        const auto t = parse_faces_random_templates(
            write_iff({iff_form("FACE", {face_shap(pilot()), face_random_form("RNDM", m)}), rndf}));
        EXPECT_TRUE(t.found);
        EXPECT_EQ(t.rndf, (std::array<std::uint8_t, 8>{1, 2, 3, 9, 9, 9, 9, 9}));
    }
}

TEST(FacesIff, PaletteBytesAreTheFirstPaltChunk) {
    const Bytes file = write_iff(iff_form("FACE", {face_shap(pilot()), iff_chunk("PALT", Bytes{1, 0, 1, 0, 63, 0, 7}),
                                                   iff_chunk("PALT", Bytes{9})}));
    EXPECT_EQ(parse_faces_palt_bytes(file), (Bytes{1, 0, 1, 0, 63, 0, 7}));
    EXPECT_TRUE(parse_faces_palt_bytes(write_iff(iff_form("FACE", {face_shap(pilot())}))).empty());
}

TEST(EyesIff, ChunksClaimingBytesPastTheirFormStopAtTheForm) {
    // DEFS and EYES declare more bytes than their forms hold; the next top-level chunk holds
    // bytes that would read as further records.
    IffNode defs = eye_defs_chunk({{"open", 10, 1}});
    defs.declared_size = 13 * 3;
    IffNode poses = eye_poses_chunk({{"open", 1, 2}}, 3);
    poses.declared_size = 2 + 12 * 3;
    const Bytes file = write_iff({iff_form("FACE", {iff_form("XPRS", {poses})}), iff_form("EYES", {defs}),
                                  iff_chunk("JUNK", Bytes(80, 'z'))});
    const auto exprs = parse_eye_expressions(file);
    ASSERT_EQ(exprs.size(), 1u);
    EXPECT_EQ(exprs[0].entries.size(), 1u);
    EXPECT_EQ(parse_eyes_defs(file).size(), 1u);
}

Bytes eyes_file() {
    return write_iff({iff_form("FACE", {iff_form("XPRS", {eye_info_chunk("happy", 15),
                                                          eye_poses_chunk({{"open", 60, 1}, {"left", 40, 2}})}),
                                        iff_form("XPRS", {iff_chunk("INFO", Bytes(9, 'a'))}), iff_form("XPRS", {})}),
                      iff_form("EYES", {eye_defs_chunk({{"open", 10, 1}, {"closed", 11, 2}}),
                                        eye_defs_chunk({{"lookingup", 12, 3}, {"Open", 13, 4}})}),
                      iff_form("FACE", {iff_form("XPRS", {eye_info_chunk("angry123X", 5)})})});
}

TEST(EyesIff, ReadsExpressionsInFileOrder) {
    const auto exprs = parse_eye_expressions(eyes_file());
    ASSERT_EQ(exprs.size(), 4u);
    EXPECT_EQ(exprs[0].name, "happy");
    EXPECT_EQ(exprs[0].blink_chance, 15);
    ASSERT_EQ(exprs[0].entries.size(), 2u);
    EXPECT_EQ(exprs[0].entries[1].name, "left");
    EXPECT_EQ(exprs[0].entries[1].chance, 40);
    EXPECT_EQ(exprs[0].entries[1].pose_value, 2);
    // An INFO of 9 bytes is ignored; a form without chunks still counts.
    EXPECT_EQ(exprs[1].name, "");
    EXPECT_EQ(exprs[1].blink_chance, 0);
    EXPECT_TRUE(exprs[2].entries.empty());
    EXPECT_EQ(exprs[3].name, "angry123");
}

TEST(EyesIff, PoseCountLargerThanItsChunkStopsAtTheChunk) {
    const Bytes file = write_iff(iff_form(
        "FACE", {iff_form("XPRS", {eye_poses_chunk({{"open", 1, 2}}, 1000)}), iff_form("XPRS", {eye_info_chunk("next", 1)}),
                 iff_form("XPRS", {eye_poses_chunk({}, 0), iff_chunk("EYES", Bytes{5})})}));
    const auto exprs = parse_eye_expressions(file);
    ASSERT_EQ(exprs.size(), 3u);
    ASSERT_EQ(exprs[0].entries.size(), 1u);
    EXPECT_EQ(exprs[0].entries[0].name, "open");
    EXPECT_EQ(exprs[1].name, "next");
    EXPECT_TRUE(exprs[2].entries.empty());
}

TEST(EyesIff, ReadsDefinitionsAndLooksThemUp) {
    const auto defs = parse_eyes_defs(eyes_file());
    ASSERT_EQ(defs.size(), 4u);
    EXPECT_EQ(defs[0].name, "open");
    EXPECT_EQ(defs[0].key, 10);
    EXPECT_EQ(defs[0].frame, 1);
    EXPECT_EQ(defs[2].name, "lookingup");  // nine letters, no NUL

    EXPECT_EQ(eye_frame_for_name(defs, "closed"), 2);
    EXPECT_EQ(eye_frame_for_name(defs, "Open"), 4);
    EXPECT_EQ(eye_frame_for_name(defs, "Closed"), 0);
    EXPECT_EQ(eye_frame_for_name(defs, "clos"), 0);
    EXPECT_EQ(eye_frame_for_key(defs, 12), 3);
    EXPECT_EQ(eye_frame_for_key(defs, 99), 0);
}

TEST(EyesIff, DefsKeepOnlyWholeRecords) {
    for (const std::size_t size : {0u, 12u, 13u, 26u, 27u, 38u}) {
        SCOPED_TRACE(size);
        const Bytes file = write_iff(iff_form("EYES", {iff_chunk("DEFS", Bytes(size, 'x'))}));
        EXPECT_EQ(parse_eyes_defs(file).size(), size / 13);
    }
}

}  // namespace
}  // namespace voidhaul::faces
