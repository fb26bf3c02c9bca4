#include "screens/movies/cutscenes.h"

#include <algorithm>

#include "platform/os/stand_in_journal.h"

namespace voidhaul::screens {

std::int32_t flyby_ship_art(bool mod_hull, bool entry_found, bool art_pending, std::size_t view_frames,
                            std::int32_t geometry_frames) {
    if (!mod_hull || !entry_found) return 0;
    if (art_pending) return 2;
    return view_frames > 0 && geometry_frames > 1 ? 1 : 0;
}

float flyby_mesh_parity_scale(float size_factor, std::int32_t sprite_size, float depth, float focal) {
    if (!(size_factor > 0.0f) || sprite_size <= 0 || !(depth > 0.0f) || !(focal > 0.0f)) return 0.0f;
    return size_factor * 16.0f * depth / (static_cast<float>(sprite_size) * focal);
}

// Stand-in: the ship's size against the scene's made-for size.
float flyby_ship_size_factor(const appearance::VshpGeometry& ship, const appearance::VshpGeometry& scene, float) {
    if (ship.size <= 0 || scene.size <= 0) return 0.0f;
    return static_cast<float>(ship.size) / static_cast<float>(scene.size);
}

// Stand-in: the stop time of a jump transition comes with the fly-by scene.
std::uint64_t flyby_frozen_now_ns(const FlybyRuntime&, std::uint64_t now_ns) { return now_ns; }

// Stand-in: a camera 394 units behind the ship, looking along its nose.
sim::GameObject flyby_camera_object(FlybyRuntime& flyby, std::uint64_t now_ns) {
    flyby.elapsed_ns = now_ns >= flyby.start_ns ? now_ns - flyby.start_ns : 0;
    sim::GameObject camera;
    const sim::Vector3 nose = flyby.ship_orientation.row(2);
    camera.position = {flyby.ship_position.x - 394.0f * nose.x, flyby.ship_position.y - 394.0f * nose.y,
                       flyby.ship_position.z - 394.0f * nose.z};
    camera.orientation = flyby.ship_orientation;
    return camera;
}

sim::Vector3 flyby_ship_world_position(const FlybyRuntime& flyby) { return flyby.ship_position; }

// Stand-in: the scene's own backdrop and ship animation come with the fly-by scene.
void flyby_render(const SceneDraw& draw, const FlybyRuntime&, std::uint64_t, gpu::Texture* black,
                  std::optional<std::pair<float, float>> ship_point, const std::vector<GpuDrawItem>& collected,
                  const FlybyOwnShip& own_ship) {
    stand_ins::note("screens::flyby_render");
    for (const GpuDrawItem& item : collected) draw_item(draw, item);
    if (own_ship.art_choice != 2 && ship_point && !own_ship.frames.empty()) {
        GpuDrawItem ship = own_ship.frames.front();
        ship.x = ship_point->first - ship.width * 0.5f;
        ship.y = ship_point->second - ship.height * 0.5f;
        draw_item(draw, ship);
    }
    draw_cutscene_letterbox(draw, black);
}

void death_render(const SceneDraw&, const DeathRuntime&, std::uint64_t) { stand_ins::note("screens::death_render"); }

std::int32_t launch_opaque_area(const render::RgbaImage& image) {
    std::int32_t count = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) count += image.pixels[i] > 0 ? 1 : 0;
    return count;
}

void draw_cutscene_letterbox(const SceneDraw& draw, gpu::Texture* black) {
    if (!black) return;
    const float m = draw.side_extent >= 0 ? static_cast<float>(std::min(draw.side_margin, draw.side_extent)) : 0.0f;
    draw_quad(draw, black, -m, 0.0f, 320.0f + 2.0f * m, 25.0f, 0.0f, {});
    draw_quad(draw, black, -m, 153.0f, 320.0f + 2.0f * m, 47.0f, 0.0f, {});
}

}  // namespace voidhaul::screens
