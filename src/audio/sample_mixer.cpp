#include "audio/sample_mixer.h"

#include <array>

#include "platform/logging/client_log.h"

namespace voidhaul::audio {
namespace {

struct Slot {
    DigiSample sample;
    bool playing = false;
    int generation = 0;
};

std::array<Slot, kSampleSlots>& slots() {
    static std::array<Slot, kSampleSlots> all{};
    return all;
}

bool valid(int slot) { return slot >= 0 && slot < kSampleSlots; }

}  // namespace

int DIGISampleStart(const DigiSample& sample) {
    if (sample.data == nullptr || sample.length == 0) return -1;
    auto& all = slots();
    for (int i = 0; i < kSampleSlots; ++i) {
        Slot& slot = all[static_cast<std::size_t>(i)];
        if (slot.playing) continue;
        slot.sample = sample;
        slot.playing = true;
        ++slot.generation;
        return i;
    }
    return -1;
}

int DIGISampleGeneration(int slot) {
    if (!valid(slot)) return -1;
    return slots()[static_cast<std::size_t>(slot)].generation;
}

bool DIGISampleDone(int slot) {
    if (!valid(slot)) return true;
    return !slots()[static_cast<std::size_t>(slot)].playing;
}

void DIGIStopSample(int slot) {
    if (!valid(slot)) {
        screens::log_message(screens::Warning, "audio", "DIGIStopSample: Invalid stream index: %d", slot);
        return;
    }
    slots()[static_cast<std::size_t>(slot)].playing = false;
}

const DigiSample* digi_sample_playing(int slot) {
    if (!valid(slot)) return nullptr;
    const Slot& s = slots()[static_cast<std::size_t>(slot)];
    return s.playing ? &s.sample : nullptr;
}

void digi_sample_finished(int slot) {
    if (valid(slot)) slots()[static_cast<std::size_t>(slot)].playing = false;
}

void digi_reset_mixer() { slots() = {}; }

std::uint32_t digi_pitch_for_rate(std::uint32_t rate) {
    if (rate == 0) return 0x10000;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(rate) << 16) / 11025u);
}

}  // namespace voidhaul::audio
