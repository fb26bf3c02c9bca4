#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "screens/movies/launch_mesh.h"

// The state of the movie-ship replacement: whether the player's own hull can stand in for the
// stock ship of the launch and landing movies, and what the scene drawing measured and cached
// for the run now playing. The application's movie-ship code resets it.
namespace voidhaul::screens {

struct TransitionShipHook {
    // The launch movie now playing.
    struct MeshRun {
        std::int32_t direction = 0;   // game::LaunchDirection
        std::int32_t hull_class = 0;  // the movie's stock hull, 0 to 3
        std::int32_t run_length = 0;  // movie frames
        std::vector<LaunchMeshStep> steps;  // empty until the first drawn frame
    };
    // The outline of one stock hull's appearance, measured once.
    struct OutlineSlot {
        LaunchMeshAlias opaque_counts;  // one a picture, in picture order
        std::int32_t sprite_size = 0;
        bool prepared = false;
    };

    bool mesh_ready = false;
    std::optional<MeshRun> mesh_run;
    std::array<OutlineSlot, 4> launch_outlines{};
};

}  // namespace voidhaul::screens
