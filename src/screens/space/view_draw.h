#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/assets/cockpit_views.h"
#include "formats/assets/haze.h"
#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "formats/tables/sectors.h"
#include "render/gpu/gpu.h"
#include "render/scene_draw.h"
#include "screens/space/asteroid_field.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/cameras/view_rules.h"
#include "screens/space/debris_effects.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/space/explosion_effects.h"
#include "screens/combat/gun_presentation.h"
#include "screens/cockpit/radar_type_art.h"
#include "screens/scene/records.h"
#include "screens/space/dust.h"
#include "screens/space/system_bodies.h"
#include "screens/hud/target_box_gpu_assets.h"
#include "screens/combat/tractor_beam.h"
#include "screens/cameras/view_projection.h"
#include "screens/combat/weapon_fire.h"
#include "sim/world/game_object.h"
#include "sim/values/rng.h"
#include "sim/world/flight_world.h"

// Everything of a flight frame that lies in space, seen from one camera: stars and bodies,
// the mesh world pass, ship sprites, effects, the HUD marks on objects in space, dust, rocks,
// rounds and hit-scan beams. It reads its inputs and draws; only the dust field, the asteroid
// field and their generators change. Nothing is uploaded: every picture comes in ready.
namespace voidhaul::screens {

// What an external view's HUD adds: the ship the lead pips are computed for and the pointer.
struct ExternalHud {
    const sim::GameObject* shooter = nullptr;  // null: the camera
    bool pointer_valid = false;
    std::int32_t pointer_x = 0;  // canvas pixels
    std::int32_t pointer_y = 0;
};

// The frame periods of the dust and rock animations.
inline constexpr std::uint64_t kSpaceSpriteFrameNs = 54'925'000;
// Hit-scan beams are cut where they come nearer than this depth.
inline constexpr float kHitscanNearDepth = 10.0f;

// What a space view reads, and the dust and rock fields it steps.
struct SpaceViewInputs {
    const SceneDraw& draw;
    std::uint64_t cockpit_index;
    const std::vector<std::optional<CockpitHullAssets>>& cockpits;
    const sim::World& world;
    std::optional<std::uint8_t> system_index;
    const std::vector<sectors::System>& systems;
    const StarFieldGpuAssets& star_field;
    const SystemSpaceBodies& bodies;
    const EncounterShipAssets& ships;
    const TargetBoxGpuAssets& target_boxes;
    std::uint32_t target_id;
    bool target_locked;
    std::uint8_t bracket_style;
    bool lock_ready;
    const IttsGpuAssets& itts;
    bool itts_on;
    const std::vector<savegame::GunMount>& gun_mounts;
    const std::vector<guns::GunType>& gun_types;
    const std::array<bool, 8>& gun_groups_on;
    float player_speed;
    const JumpMarkerGpuAssets& jump_markers;
    DustFieldState& dust;
    const std::array<std::vector<GpuDrawItem>, 3>& dust_art;
    sim::Rng& dust_rng;
    AsteroidFieldState& asteroids;
    const std::array<std::vector<GpuDrawItem>, 2>& asteroid_art;
    sim::Rng& asteroid_rng;
    const WeaponFireState& fire_state;
    const ExplosionEffectState& explosions;
    const DebrisEffectState& debris;
    const std::vector<std::vector<GpuDrawItem>>& effect_art;
    const GunBeamLineTextures& beam_textures;
    const haze::BeamLineInfo& beam_info;
    const std::vector<GpuDrawItem>& tractor_art;
    gpu::Texture* tractor_texture;
    const std::vector<TractorBeam>& tractor_beams;
    std::uint64_t now_ns;
};

// How one view looks at the inputs. Without `camera_override` the view is the cockpit's, from
// `cockpit_camera` or else the player's ship.
struct SpaceViewOptions {
    FlightCameraView view = 0;
    bool hud_marks = false;
    const sim::GameObject* camera_override = nullptr;
    std::vector<GpuDrawItem>* background_out = nullptr;  // sortable items go here instead of drawn
    const sim::GameObject* cockpit_camera = nullptr;
    const GpuDrawItem* overlay_item = nullptr;
    const cockpit::HudRegion* override_region = nullptr;
    const OwnHullSprite* own_hull = nullptr;
    const ViewProjection* explicit_projection = nullptr;
    std::uint32_t comm_speaker_id = 0;
    bool* pointer_on_pip = nullptr;
    const ExternalHud* external_hud = nullptr;
    const ViewProjection* projection_tail = nullptr;
};

void draw_space_background(const SpaceViewInputs& in, const SpaceViewOptions& options);

// The segment cut where it comes nearer than `near_depth` along the forward axis `forward`
// from `eye`; none when both ends lie nearer.
struct DepthClippedSegment {
    sim::Vector3 start;
    sim::Vector3 end;
};
std::optional<DepthClippedSegment> clip_segment_to_depth(const sim::Vector3& start, const sim::Vector3& end,
                                                         const sim::Vector3& eye, const sim::Vector3& forward,
                                                         float near_depth);

}  // namespace voidhaul::screens
