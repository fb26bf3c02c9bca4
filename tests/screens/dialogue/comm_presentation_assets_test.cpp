#include "screens/dialogue/comm_presentation_assets.h"

#include <gtest/gtest.h>

#include "fixtures/aids_writer.h"
#include "fixtures/comm_archive_writer.h"
#include "fixtures/pak_writer.h"
#include "fixtures/shp_writer.h"
#include "fixtures/tre_writer.h"
#include "fixtures/voc_writer.h"
#include "screens/front/startup_loading.h"

namespace voidhaul::screens {
namespace {

using fixtures::Bytes;

// A face of `frames` solid frames; frame k has k + 1 pixels of colour 10 + k.
Bytes face_shape(int frames) {
    std::vector<fixtures::ShpImage> images;
    for (int k = 0; k < frames; ++k) images.push_back(fixtures::shp_solid_image(k + 1, static_cast<std::uint8_t>(10 + k)));
    return fixtures::write_shp(images);
}

// Table 1: 300 records, record n a face of (n % 3) + 1 frames except record 7, which has no
// shape, and record 8, whose shape does not decode. Table 2: record 0 of 4 frames.
struct Archive {
    Bytes image;
    std::vector<tre::Entry> entries;
};
Archive face_archive(bool speech = true) {
    std::vector<fixtures::FaceRecord> table_1;
    for (int n = 0; n < 300; ++n) {
        Bytes shape = n == 7 ? Bytes{} : n == 8 ? Bytes{1, 2, 3} : face_shape(n % 3 + 1);
        table_1.push_back({static_cast<std::int16_t>(n), std::move(shape)});
    }
    fixtures::TreWriter w;
    w.add("..\\DATA\\AIDS\\MFDFACES.IFF", fixtures::mfd_face_table(table_1));
    w.add("..\\DATA\\AIDS\\MFDFACE2.IFF", fixtures::mfd_face_table({{300, face_shape(4)}}));
    if (speech) w.add("..\\DATA\\SOUND\\SPEECH.PAK", fixtures::speech_pak({{fixtures::voc_clip(156, 10)}, {}}));
    Archive a;
    a.image = w.build();
    a.entries = tre::read_entries(a.image);
    return a;
}

TEST(CommPresentationAssets, LoadsBothFaceTablesAndTheVoiceBanks) {
    const Archive a = face_archive();
    CommPresentationAssets assets;
    assets.frame_cache[5] = {};
    assets.load(a.entries, a.image);
    EXPECT_EQ(assets.face_table_1.size(), 300u);
    EXPECT_EQ(assets.face_table_2.size(), 1u);
    EXPECT_EQ(assets.voice_banks.size(), 2u);
    EXPECT_FALSE(assets.speech_archive.empty());
    EXPECT_TRUE(assets.frame_cache.empty());  // a reload drops faces decoded before

    // Missing files only leave their parts empty; a reload clears what an earlier one held.
    const Archive none = face_archive(false);
    assets.load(none.entries, none.image);
    EXPECT_TRUE(assets.voice_banks.empty());
    EXPECT_TRUE(assets.speech_archive.empty());
    assets.load({}, {});
    EXPECT_TRUE(assets.face_table_1.empty());
    EXPECT_TRUE(assets.face_table_2.empty());
}

TEST(CommPresentationAssets, TheStartUpExtractionLoadsThem) {
    const Archive a = face_archive();
    CommPresentationAssets assets;
    ExtractContext context;
    context.archive = &a.image;
    context.entries = &a.entries;
    context.destinations.comm_presentation = &assets;
    extract_archive_files(context);
    EXPECT_EQ(assets.face_table_1.size(), 300u);
    EXPECT_EQ(assets.voice_banks.size(), 2u);
}

TEST(CommPresentationAssets, UnreadableSpeechArchiveLeavesNoVoiceBanks) {
    fixtures::TreWriter w;
    w.add("SPEECH.PAK", Bytes{0xFF, 0xFF, 0xFF, 0x00});
    const Bytes image = w.build();
    CommPresentationAssets assets;
    assets.load(tre::read_entries(image), image);
    EXPECT_TRUE(assets.voice_banks.empty());
}

TEST(CommPresentationAssets, FaceFramesByIdRange) {
    const Archive a = face_archive();
    CommPresentationAssets assets;
    assets.load(a.entries, a.image);
    assets.mod_comm_media.faces[1000] = {shp::Image{}, shp::Image{}};

    struct Case {
        std::int32_t id;
        std::size_t frames;  // 0: none
    };
    const Case cases[] = {
        {-1, 0},    // no face
        {0, 1},     // table 1, record 0
        {299, 3},   // table 1's last record
        {300, 4},   // table 2, record 0
        {301, 0},   // past table 2
        {999, 0},   // past table 2
        {7, 0},     // a record without a shape
        {8, 0},     // a shape that does not decode
        {1000, 2},  // a loaded mod face
        {1001, 0},  // a mod face not loaded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::vector<shp::Image>* frames = assets.face_frames(c.id);
        if (c.frames == 0) {
            EXPECT_EQ(frames, nullptr);
        } else {
            ASSERT_NE(frames, nullptr);
            EXPECT_EQ(frames->size(), c.frames);
        }
    }
    // Stock faces asked for are cached, those without frames as empty; mod faces are not.
    EXPECT_EQ(assets.frame_cache.size(), 7u);
    EXPECT_TRUE(assets.frame_cache.at(8).empty());
    EXPECT_FALSE(assets.frame_cache.contains(1000));
}

TEST(CommPresentationAssets, StockFaceDecodesOnce) {
    const Archive a = face_archive();
    CommPresentationAssets assets;
    assets.load(a.entries, a.image);
    const std::vector<shp::Image>* first = assets.face_frames(2);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->size(), 3u);
    EXPECT_EQ(first->at(2).pixels.size(), 3u);
    EXPECT_EQ(assets.face_frames(7), nullptr);
    // A second ask answers from the cache, not from the table; a face without frames is
    // cached as empty and still answers none.
    assets.face_table_1[2].shape.clear();
    assets.face_table_1[7].shape = face_shape(1);
    EXPECT_EQ(assets.face_frames(2), first);
    EXPECT_EQ(assets.face_frames(7), nullptr);
    EXPECT_EQ(assets.frame_cache.size(), 2u);
}

TEST(CommPresentationAssets, SpeechClipsByBankAndSlot) {
    // Bank 0 holds two clips, bank 1 is not a PAK, bank 2 has one clip that is not a VOC.
    const Bytes speech = fixtures::write_pak({
        fixtures::pak_stored(fixtures::write_pak(
            {fixtures::pak_stored(fixtures::voc_clip(156, 10)), fixtures::pak_stored(fixtures::voc_clip(56, 4))})),
        fixtures::pak_stored(Bytes{0xFF, 0xFF, 0xFF, 0x00}),
        fixtures::pak_stored(fixtures::write_pak({fixtures::pak_stored(fixtures::bytes_of("not a voice"))})),
    });
    fixtures::TreWriter w;
    w.add("..\\DATA\\SOUND\\SPEECH.PAK", speech);
    const Bytes image = w.build();
    CommPresentationAssets assets;
    assets.load(tre::read_entries(image), image);
    ASSERT_EQ(assets.voice_banks.size(), 3u);
    voc::Sample mod;
    mod.name = "mod";
    mod.rate = 22050;
    mod.data = {1, 2, 3};
    assets.mod_comm_media.clips[{-2, 3}] = mod;

    struct Case {
        std::int8_t bank;
        std::int32_t slot;
        std::uint32_t rate;  // 0: an empty sample
        std::size_t samples;
    };
    const Case cases[] = {
        {0, 0, 10000, 10},  // a stock clip
        {0, 1, 5000, 4},
        {0, 2, 0, 0},       // past the bank's clips
        {0, -1, 0, 0},      // a negative slot
        {1, 0, 0, 0},       // a bank that is not a PAK
        {2, 0, 0, 0},       // a clip that is not a VOC
        {3, 0, 0, 0},       // past the banks
        {-1, 0, 0, 0},      // no voice (255 as a byte)
        {-2, 3, 22050, 3},  // a loaded mod voice
        {-2, 4, 0, 0},      // a mod voice not loaded
        {-128, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.bank) << "/" << c.slot);
        const voc::Sample clip = assets.speech_clip(c.bank, c.slot);
        EXPECT_EQ(clip.rate, c.rate);
        EXPECT_EQ(clip.data.size(), c.samples);
    }
    EXPECT_EQ(assets.speech_clip(-2, 3).data, mod.data);
}

}  // namespace
}  // namespace voidhaul::screens
