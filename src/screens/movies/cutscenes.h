#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "formats/assets/appearance.h"
#include "render/rgba_image.h"
#include "render/scene_draw.h"
#include "sim/world/game_object.h"

// The cut-scenes drawn from the flight world: the autopilot fly-by (and the jump transition,
// which plays as one), the death sequence, and their letterbox. What the scene background
// needs of them; the full scenes arrive with their subsystem, until then the stand-ins note
// their calls and draw the least.
namespace voidhaul::screens {

struct FlybyRuntime {
    std::uint64_t start_ns = 0;
    std::int32_t mode = 0;  // 1: a jump transition
    sim::Vector3 ship_position;
    sim::Matrix3x3 ship_orientation;
    appearance::VshpGeometry view_geometry;
    bool flame_off = false;
    std::uint64_t elapsed_ns = 0;  // recorded by flyby_camera_object
};

struct DeathRuntime {
    std::uint64_t start_ns = 0;
};

// The player's ship as the fly-by shows it. Art choice 0: the stock picture; 1: the hull's
// own view frames; 2: nothing (art pending, or a 3D model stands in).
struct FlybyOwnShip {
    std::int32_t art_choice = 0;
    std::vector<GpuDrawItem> frames;
    std::vector<GpuDrawItem> mirrored;
    GpuDrawItem flipped;
    appearance::VshpGeometry geometry;
};

// 0 unless a ships-mod hull's entry was found; then 2 while its art is pending, 1 with view
// frames and more than one geometry frame, else 0.
std::int32_t flyby_ship_art(bool mod_hull, bool entry_found, bool art_pending, std::size_t view_frames,
                            std::int32_t geometry_frames);
// The mesh scale that matches the sprite's size: factor x 16 x depth / (sprite size x focal);
// 0 when any input is not positive.
float flyby_mesh_parity_scale(float size_factor, std::int32_t sprite_size, float depth, float focal);
// The sprite size factor of a ship of geometry `ship` in a fly-by made for `scene` at a
// distance; 0 when a size value is missing.
float flyby_ship_size_factor(const appearance::VshpGeometry& ship, const appearance::VshpGeometry& scene,
                             float distance);

// The fly-by's clock: `now`, held at the stop time in a jump transition.
std::uint64_t flyby_frozen_now_ns(const FlybyRuntime& flyby, std::uint64_t now_ns);
// The fly-by's camera at a time; records the elapsed time in the runtime.
sim::GameObject flyby_camera_object(FlybyRuntime& flyby, std::uint64_t now_ns);
sim::Vector3 flyby_ship_world_position(const FlybyRuntime& flyby);
// The collected space items, the ship picture at the projected point (unless the art choice
// is 2), then the letterbox.
void flyby_render(const SceneDraw& draw, const FlybyRuntime& flyby, std::uint64_t now_ns, gpu::Texture* black,
                  std::optional<std::pair<float, float>> ship_point, const std::vector<GpuDrawItem>& collected,
                  const FlybyOwnShip& own_ship);
void death_render(const SceneDraw& draw, const DeathRuntime& death, std::uint64_t now_ns);
// The pixels of the picture whose alpha is above 0 (only whole pixels of a valid picture count).
std::int32_t launch_opaque_area(const render::RgbaImage& image);
// Two black bars over the widened canvas: 25 rows at the top and 47 rows from row 153.
void draw_cutscene_letterbox(const SceneDraw& draw, gpu::Texture* black);

}  // namespace voidhaul::screens
