#include "game/mod_records/af2_face.h"

namespace voidhaul::game {

Af2FaceState af2_face_start(std::int32_t frames) { return Af2FaceState{frames > 0 ? 1 : 0, 0.0f}; }

void af2_face_step(Af2FaceState& state, float now, std::int32_t frames,
                   const std::function<std::int32_t(std::int32_t)>& pick) {
    constexpr float kStep = 2.0f / 15.0f;
    while (now - state.clock >= kStep) {
        const float next = state.clock + kStep;
        if (next == state.clock) break;  // a clock this far out cannot step any more
        state.clock = next;
        if (frames <= 0 || !pick) continue;
        const std::int32_t p = pick(frames * 2);
        if (p >= 1 && p <= frames) state.frame = p;
    }
}

}  // namespace voidhaul::game
