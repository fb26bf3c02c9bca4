#pragma once

#include <cstdint>
#include <vector>

// The pointer warps the program made itself, so the motion events they cause (their echoes)
// are not taken for the user's own movement. An echo must come within 3 frames of its warp
// and land within 1.0 of the warped-to point on both axes.
namespace voidhaul::input {

struct WarpMotionGuard {
    struct Pending {
        float x = 0;
        float y = 0;
        std::uint64_t frame = 0;  // the frame counter at the warp
    };
    std::vector<Pending> pending;

    // Drops every entry made more than 3 frames before `frame`.
    void drop_older(std::uint64_t frame);
    // Removes the first entry within 1.0 of the point on both axes; true when one was found.
    bool take_echo(float x, float y);
};

}  // namespace voidhaul::input
