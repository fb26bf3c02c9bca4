#pragma once

#include <cstdint>
#include <functional>

// The talking animation of a frame-stepped mod face: every 2/15 s it may move to another talk
// picture.
namespace voidhaul::game {

struct Af2FaceState {
    std::int32_t frame = 0;  // 0 the face picture, k the k-th talk picture
    float clock = 0.0f;      // seconds of the line's own clock at the last step

    bool operator==(const Af2FaceState&) const = default;
};

// Frame 1 when the face has talk pictures, else 0.
Af2FaceState af2_face_start(std::int32_t frames);
// Steps whole ticks up to `now`; each tick asks `pick` (given 2 * frames) and takes an answer
// of 1..frames as the new picture, holding the current one otherwise.
void af2_face_step(Af2FaceState& state, float now, std::int32_t frames,
                   const std::function<std::int32_t(std::int32_t)>& pick);

}  // namespace voidhaul::game
