#include "audio/sample_mixer.h"

#include <gtest/gtest.h>

namespace voidhaul::audio {
namespace {

TEST(SampleMixer, SlotsGenerationsAndStops) {
    digi_reset_mixer();
    const std::uint8_t bytes[] = {1, 2, 3};
    DigiSample sample;
    EXPECT_EQ(DIGISampleStart(sample), -1);  // no data
    sample.data = bytes;
    sample.length = sizeof bytes;
    const int first = DIGISampleStart(sample);
    ASSERT_EQ(first, 0);
    const int generation = DIGISampleGeneration(first);
    EXPECT_FALSE(DIGISampleDone(first));
    digi_sample_finished(first);
    EXPECT_TRUE(DIGISampleDone(first));
    EXPECT_EQ(DIGISampleStart(sample), first);  // reused
    EXPECT_NE(DIGISampleGeneration(first), generation);
    for (int i = 1; i < kSampleSlots; ++i) EXPECT_EQ(DIGISampleStart(sample), i);
    EXPECT_EQ(DIGISampleStart(sample), -1);  // all busy
    DIGIStopSample(5);
    EXPECT_TRUE(DIGISampleDone(5));
    DIGIStopSample(kSampleSlots);  // logged, nothing else
    EXPECT_EQ(DIGISampleGeneration(-1), -1);
    EXPECT_EQ(DIGISampleGeneration(kSampleSlots), -1);
    EXPECT_TRUE(DIGISampleDone(-1));
    EXPECT_EQ(digi_pitch_for_rate(11025), 0x10000u);
    EXPECT_EQ(digi_pitch_for_rate(22050), 0x20000u);
    EXPECT_EQ(digi_pitch_for_rate(0), 0x10000u);
    digi_reset_mixer();
}

}  // namespace
}  // namespace voidhaul::audio
