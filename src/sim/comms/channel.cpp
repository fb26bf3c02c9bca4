#include "sim/comms/channel.h"

namespace voidhaul::sim::comms {

int CommChannel::offer(const CommLine& offered) {
    if (state != kIdle) {
        const bool same = offered.kind == line.kind && offered.speaker_id == line.speaker_id && offered.clip == line.clip;
        return same ? 1 : 2;
    }
    line = offered;
    state = kOffered;
    return 0;
}

void CommChannel::force(const CommLine& forced) {
    line = forced;
    state = kOffered;
}

CommChannel::Tick CommChannel::tick(float dt, bool voices_on, bool voice_playing,
                                    const std::function<bool(const CommLine&)>& filter) {
    Tick out;
    if (state == kIdle) return out;
    if (filter && !filter(line)) {
        clear();
        out.dropped = true;
        return out;
    }
    if (state == kOffered) {
        state = kShowing;
        remaining = kCommLineSeconds;
        elapsed = 0.0f;
        await_voice = voices_on && line.voice != 255 ? 1 : 0;
        ++started;
        out.started = true;
        return out;
    }
    remaining -= dt;
    elapsed += dt;
    if ((await_voice && !voice_playing) || remaining <= 0.0f) {
        clear();
        out.ended = true;
    }
    return out;
}

void CommChannel::begin_voice() {
    if (state == kShowing) remaining = kCommVoiceSeconds;
}

void CommChannel::clear() {
    state = kIdle;
    remaining = 0.0f;
}

}  // namespace voidhaul::sim::comms
