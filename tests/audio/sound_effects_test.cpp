#include "audio/sound_effects.h"

#include "audio/sample_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace voidhaul::audio {
namespace {

TEST(LoopingSfx, HandlesAreTheThirtyTwoStreams) {
    digi_reset_mixer();
    std::vector<voc::Sample> samples(kLoopStreams + 1);
    for (voc::Sample& sample : samples) sample.data = {0x80, 0x80};
    std::vector<int> handles;
    for (int i = 0; i < kLoopStreams; ++i) handles.push_back(start_looping_sfx(samples[static_cast<std::size_t>(i)]));
    for (int i = 0; i < kLoopStreams; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(handles[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(looping_sfx(i), &samples[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(start_looping_sfx(samples.back()), -1);  // all busy

    stop_looping_sfx(-1);  // ignored
    stop_looping_sfx(kLoopStreams + 8);  // logged, ignored
    stop_looping_sfx(5);
    EXPECT_EQ(looping_sfx(5), nullptr);
    EXPECT_EQ(start_looping_sfx(samples.back()), 5);
    for (int i = 0; i < kLoopStreams; ++i) stop_looping_sfx(i);
    EXPECT_EQ(looping_sfx(0), nullptr);
    EXPECT_EQ(looping_sfx(kLoopStreams), nullptr);
}

TEST(PhaseDecodeMusic, FollowsTheLastUpdate) {
    phase_decode_music_update(true, 42);
    EXPECT_TRUE(phase_decode_music().on);
    EXPECT_EQ(phase_decode_music().target, 42u);
    phase_decode_music_update(false, 42);
    EXPECT_FALSE(phase_decode_music().on);
    EXPECT_EQ(phase_decode_music().target, 0u);
}

}  // namespace
}  // namespace voidhaul::audio
