#include "mods/media/mod_sound.h"

#include <gtest/gtest.h>

#include "fixtures/byte_writer.h"
#include "fixtures/voc_writer.h"
#include "fixtures/wav_writer.h"
#include "mods/media/mod_media.h"
#include "support/temp_dir.h"

namespace voidhaul::mod_media {
namespace {

using fixtures::Bytes;

TEST(ModSound, DecodesWavAndVoc) {
    const struct {
        const char* name;
        Bytes bytes;
        std::uint32_t rate;
        std::vector<std::uint8_t> data;
    } kCases[] = {
        {"mono wav", fixtures::write_wav({0, 32767, -32768, 256}, 22050), 22050, {128, 255, 0, 129}},
        {"stereo wav is averaged", fixtures::write_wav({1024, 3072, -512, -512}, 11025, 2), 11025, {136, 126}},
        {"voc", fixtures::write_voc({fixtures::voc_sound(156, 3)}), 10000, {128, 129, 130}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto sample = decode_sound(c.bytes, &error);
        ASSERT_TRUE(sample) << error;
        EXPECT_EQ(sample->rate, c.rate);
        EXPECT_EQ(sample->data, c.data);
    }
}

TEST(ModSound, RefusesWhatIsNoSound) {
    Bytes truncated_voc = fixtures::write_voc({fixtures::voc_sound(156, 3)});
    truncated_voc.resize(26);
    Bytes aiff = {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F'};
    // A RIFF of another kind never reaches the WAV decoder.
    Bytes avi = fixtures::write_wav({0, 1, 2, 3}, 8000);
    std::copy_n("AVI ", 4, avi.begin() + 8);
    const struct {
        const char* name;
        Bytes bytes;
    } kCases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"voc without blocks", truncated_voc},
        {"wav without samples", fixtures::write_wav({}, 22050)},
        {"not a wav", aiff},
        {"riff of another kind", avi},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(decode_sound(c.bytes, &error));
        EXPECT_NE(error.find("not a decodable WAV or VOC sound"), std::string::npos) << error;
    }
}

TEST(ModSound, LoadChecksTheFileSizeFirst) {
    const test::TempDir dir;
    const std::string ok = dir.write("ok.wav", fixtures::write_wav({0, 0}, 8000)).string();
    const std::string big = dir.write("big.wav", Bytes(kMaxMediaFileBytes + 1, 0)).string();
    std::string error;
    const auto sample = load_sound_file(ok, &error);
    ASSERT_TRUE(sample) << error;
    EXPECT_EQ(sample->name, ok);
    EXPECT_FALSE(load_sound_file(big, &error));
    EXPECT_NE(error.find("larger than the 8 MiB limit"), std::string::npos) << error;
    EXPECT_FALSE(load_sound_file(dir.dir() + "none.wav", &error));
    EXPECT_EQ(error, "cannot be read");
}

TEST(ModSound, HalfVolumeRoundsTowardTheMiddle) {
    voc::Sample s{"x", 11025, {0, 1, 127, 128, 129, 130, 255}};
    const voc::Sample half = half_volume(s);
    EXPECT_EQ(half.rate, 11025u);
    EXPECT_EQ(half.name, "x");
    EXPECT_EQ(half.data, (std::vector<std::uint8_t>{64, 65, 128, 128, 128, 129, 191}));
}

}  // namespace
}  // namespace voidhaul::mod_media
