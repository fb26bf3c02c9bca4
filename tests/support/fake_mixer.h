#pragma once

#include <vector>

#include "audio/sound_effects.h"

// Stands in for the sound-effect mixer while it lives: records every sample played, in order.
// Header-only, so core test programs that never use it do not need the client libraries.
namespace voidhaul::test {

class FakeMixer {
public:
    FakeMixer() {
        audio::sfx_mixer_slot() = [this](const voc::Sample& sample) { played.push_back(&sample); };
        audio::sfx_loop_mixer_slot() = [this](const voc::Sample* start, int stop) {
            if (!start) {
                stopped.push_back(stop);
                return -1;
            }
            looping.push_back(start);
            return static_cast<int>(looping.size()) - 1;
        };
    }
    ~FakeMixer() {
        audio::sfx_mixer_slot() = nullptr;
        audio::sfx_loop_mixer_slot() = nullptr;
    }
    FakeMixer(const FakeMixer&) = delete;
    FakeMixer& operator=(const FakeMixer&) = delete;

    std::size_t count(const voc::Sample& sample) const {
        std::size_t n = 0;
        for (const voc::Sample* p : played) n += p == &sample ? 1 : 0;
        return n;
    }

    std::vector<const voc::Sample*> played;
    std::vector<const voc::Sample*> looping;  // loops started; the handle is the index
    std::vector<int> stopped;                 // handles stopped
};

}  // namespace voidhaul::test
