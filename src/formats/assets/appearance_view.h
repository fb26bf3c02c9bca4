#pragma once

#include "formats/assets/appearance.h"

#include <cstdint>
#include <utility>

// Picking a ship's view frame for the direction it is seen from, with mirroring and the
// on-screen turn that keeps its roll visible, and sizing its sprite by distance. Single-
// precision arithmetic throughout, so client and server pick the same frames.
namespace voidhaul::appearance {

struct VshpPick {
    std::int32_t frame = 0;
    bool mirrored = false;    // draw the frame mirrored left to right
    bool from_below = false;  // the view from straight below, last frame of a view sphere
    float residual_rotation_deg = 0.0f;
};

// The last bands picked for one drawn ship; zero-filled remembers nothing.
struct VshpBandMemory {
    bool valid = false;
    std::int32_t pitch_band = 0;
    std::int32_t yaw_band = 0;
    std::int32_t frame_count = 0;
    std::int32_t pitch_step = 0;
    std::int32_t yaw_step = 0;
    std::int32_t layout = 0;
};

// (x, y, z): unit view direction in the ship's frame, z along its up axis. (a, b, c): the
// ship's up vector in the viewer's frame. Angles in degrees.
std::pair<std::int32_t, std::int32_t> vshp_view_bands(const VshpGeometry& g, float x, float y, float z);
VshpPick vshp_frame_from_bands(const VshpGeometry& g, std::int32_t pitch_band, std::int32_t yaw_band, float a,
                               float b, float c);
VshpPick vshp_frame_for_view(const VshpGeometry& g, float x, float y, float z, float a, float b, float c);
// Keeps the remembered bands while the direction lies within `hysteresis_deg` of them, so a
// ship seen near a band edge does not flicker between two frames.
VshpPick vshp_frame_for_view_held(const VshpGeometry& g, VshpBandMemory& memory, float hysteresis_deg, float x,
                                  float y, float z, float a, float b, float c);
float vshp_residual_rotation_deg(float a, float b, float c, float yaw_deg, float pitch_deg);
// Scale in 1/256 units (256 = stored size), 0 to 1536.
std::int64_t vshp_sprite_scale_fixed(const VshpGeometry& g, float distance, float factor);

}  // namespace voidhaul::appearance
