#pragma once

#include <cstddef>
#include <cstdint>

// The sample mixer's voice slots: a started sample holds one of 32 slots until it is done or
// stopped. Each start bumps the slot's generation, so a caller that remembers (slot,
// generation) can tell whether the slot still plays its own sound before stopping it. The
// audio back-end is not built yet: slots only keep their bookkeeping, and a sample plays until
// it is stopped or marked done. Main thread.
namespace voidhaul::audio {

inline constexpr int kSampleSlots = 32;
inline constexpr int kDigiRepeatUntilStopped = -1;

struct DigiSample {
    const std::uint8_t* data = nullptr;
    std::size_t length = 0;   // bytes
    int volume = 32767;       // 0-32767
    int repeat = 0;           // extra plays; 0 plays once, kDigiRepeatUntilStopped loops
    std::uint32_t pitch = 0x10000;  // 16.16 playback rate
    std::uint32_t pan = 0x8000;     // 0-0xFFFF, 0x8000 centre
    int group = 0;                  // 0 effects, 1 speech
};

// The slot 0-31 the sample plays on; -1 when none is free or the data is empty.
int DIGISampleStart(const DigiSample& sample);
// The slot's generation; -1 for a bad index.
int DIGISampleGeneration(int slot);
// True when the slot plays nothing (finished, stopped or never started); bad indexes too.
bool DIGISampleDone(int slot);
// Logs a bad index.
void DIGIStopSample(int slot);

// What the slot plays; null when it is done.
const DigiSample* digi_sample_playing(int slot);
// The audio side's report that the slot reached the end of its sample.
void digi_sample_finished(int slot);
// Every slot free, generations back to 0 (tests and shutdown).
void digi_reset_mixer();

// 16.16 playback rate of a sample recorded at `rate` Hz against the mixer's 11025 Hz; 1.0
// when the rate is unknown.
std::uint32_t digi_pitch_for_rate(std::uint32_t rate);

}  // namespace voidhaul::audio
