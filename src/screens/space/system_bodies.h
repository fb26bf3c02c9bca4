#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/archive/tre.h"
#include "formats/assets/cockpit_views.h"
#include "formats/assets/haze.h"
#include "formats/assets/pal.h"
#include "formats/assets/shp.h"
#include "formats/assets/skeleton.h"
#include "formats/tables/sectors.h"
#include "render/gpu/gpu.h"
#include "render/scene_draw.h"
#include "screens/cameras/view_projection.h"
#include "sim/world/game_object.h"
#include "sim/world/flight_world.h"

// The fixed scenery of a star system in flight: star field, suns, bases and planets, ruins
// and the jump marker, uploaded once (stars, marker) or on entering the system (bodies).
namespace voidhaul::screens {

inline constexpr std::size_t kStarSlots = 7;
inline constexpr std::size_t kStarCount = 200;
inline constexpr float kJumpMarkerFarLimit = 11700.0f;

struct StarFieldStar {
    std::int32_t slot = 0;
    sim::Vector3 direction;  // 20000 long, or zero
};

struct StarFieldGpuAssets {
    std::array<GpuDrawItem, kStarSlots> slots{};  // a slot without texture is never drawn
    std::vector<StarFieldStar> stars;
};

struct JumpMarkerGpuAssets {
    std::vector<GpuDrawItem> frames;
    std::int32_t reference_size_px = 0;
    std::int32_t distance_offset = 0;
};

struct SunsBodyGpu {
    std::vector<GpuDrawItem> frames;
    sim::Vector3 position;  // from the viewer: a sun never comes nearer
    sim::Vector3 up{0, 1, 0};
    sim::Vector3 right{1, 0, 0};
    sim::Vector3 forward{0, 0, 1};
    std::int32_t spin_deg = 0;
};

struct BaseBodyGpu {
    GpuDrawItem item;  // all frames composed into one picture
    std::int32_t index = -1;
    float max_frame_w = 0;
    float max_frame_h = 0;
    std::int32_t reference_size_px = 0;
    std::int32_t distance_offset = 0;
    sim::Vector3 position;
    std::optional<shp::Image> target_icon;
    std::string appearance;
    std::string display_name;
    bool present = true;
    bool intact = true;
    // Turned to face the viewer each frame the body is drawn.
    mutable sim::Vector3 up{1, 0, 0};
    mutable sim::Vector3 right{0, 1, 0};
    mutable sim::Vector3 forward{0, 0, 1};
    std::int32_t spin_deg = 0;
};

// Owns no texture: the application releases `sun_textures` and `body_textures` before it
// rebuilds the record for another system.
// The picture of one body as the view-object display frames it.
struct SpaceBodyPicture {
    bool present = false;
    std::array<float, 2> size{};  // pixels
    std::array<float, 2> centre{};
};

struct SystemSpaceBodies {
    std::vector<SunsBodyGpu> suns;
    std::vector<gpu::Texture*> sun_textures;
    std::vector<BaseBodyGpu> bases;  // a base whose art fails is missing: `index` names it
    std::vector<BaseBodyGpu> ruins;
    std::vector<gpu::Texture*> body_textures;
    std::vector<sim::Vector3> jump_points;
    std::map<std::int32_t, std::string> base_record_names;
    std::vector<SpaceBodyPicture> bodies;  // by body index
};

struct RuinPlacement {
    std::string appearance;
    sim::Vector3 position;
    std::int32_t id = 0;
};

struct BaseBillboard {
    const BaseBodyGpu* body = nullptr;
    GpuDrawItem item;
};

struct ProjectedBodySprite {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    float bracket_w = 0;
    float bracket_h = 0;
};

StarFieldGpuAssets upload_star_field(gpu::Device* device, const std::vector<std::uint8_t>& stars_pak,
                                     const pal::Palette& palette, std::vector<gpu::Texture*>& textures);
// The slots alone; the star directions come from place_stars.
StarFieldGpuAssets star_field_slots(gpu::Device* device, const std::vector<std::uint8_t>& stars_pak,
                                    const pal::Palette& palette, std::vector<gpu::Texture*>& textures);
std::vector<StarFieldStar> place_stars(sim::Rng& rng);

JumpMarkerGpuAssets upload_jump_marker(gpu::Device* device, const std::vector<std::uint8_t>& jump_iff,
                                       const pal::Palette& palette, const haze::HazeTable& haze,
                                       std::vector<gpu::Texture*>& textures);

SystemSpaceBodies rebuild_system_space_bodies(gpu::Device* device, const std::vector<tre::Entry>& archive,
                                              const std::vector<std::uint8_t>& archive_bytes,
                                              const pal::Palette& palette, const sectors::System& system,
                                              const std::vector<skeleton::Entry>& skeletons,
                                              const std::vector<RuinPlacement>& ruins);

// Releases every texture of the record and leaves it empty; before a rebuild for another system.
void release_system_space_body_textures(gpu::Device* device, SystemSpaceBodies& bodies);

std::string base_display_name(const std::string& appearance);

void spawn_navigable_bodies(sim::World& world, const SystemSpaceBodies& bodies, const sectors::System& system);

std::optional<ProjectedBodySprite> project_base_body_sprite(const sim::GameObject& viewer, const BaseBodyGpu& body,
                                                            const cockpit::HudRegion& region,
                                                            const ViewProjection& projection);

// The largest + 11/32 of the middle + 1/4 of the smallest absolute component.
float approximate_distance(const sim::Vector3& d);
// The billboard's rotation: spin less the viewer's roll about it, C remainder of 360.
float billboard_rotation(const sim::Vector3& viewer_up, const sim::Vector3& up, const sim::Vector3& right,
                         std::int32_t spin_deg);

void append_space_background_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                        const cockpit::HudRegion& region, const StarFieldGpuAssets& stars,
                                        const SystemSpaceBodies& bodies, const JumpMarkerGpuAssets& jump,
                                        const sectors::System* system, std::uint64_t clock_ns,
                                        std::vector<GpuDrawItem>* jump_items, const ViewProjection& projection,
                                        std::vector<float>* jump_depths, std::vector<BaseBillboard>* billboards);

}  // namespace voidhaul::screens
