#pragma once

#include <cstdint>
#include <functional>

#include "sim/comms/data.h"

namespace voidhaul::sim::comms {

// Shows one comm line at a time: offered, then shown for a fixed time or while its voice plays.
struct CommChannel {
    enum : std::int32_t { kIdle = 0, kOffered = 1, kShowing = 2 };

    std::int32_t state = kIdle;
    CommLine line;
    float remaining = 0.0f;
    float elapsed = 0.0f;
    std::uint8_t await_voice = 0;  // the line ends when its voice stops
    std::uint32_t started = 0;

    struct Tick {
        bool started = false;
        bool ended = false;
        bool dropped = false;
    };

    // 0: taken; busy: 1 when the line is the held one's speaker and clip again, else 2.
    int offer(const CommLine& offered);
    void force(const CommLine& forced);
    // `filter` (may be empty) says whether the held line may still be shown.
    Tick tick(float dt, bool voices_on, bool voice_playing, const std::function<bool(const CommLine&)>& filter);
    // The voice has started: it may run for up to 10 s.
    void begin_voice();
    void clear();
};

// Shown lines without a voice last this long.
inline constexpr float kCommLineSeconds = 3.19921875f;
inline constexpr float kCommVoiceSeconds = 10.0f;

}  // namespace voidhaul::sim::comms
