#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "screens/space/view_draw.h"

// The layers of the space view, one call each, sharing the inputs of one draw and the view
// the draw settled on. Used by view_draw*.cpp only.
namespace voidhaul::screens::space_view {

// The inputs of one draw_space_background call, by reference.
struct Inputs {
    const SceneDraw& draw;
    const std::vector<std::optional<CockpitHullAssets>>& cockpits;
    const sim::World& world;
    const sectors::System* system;  // the current system, or null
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
    bool hud_marks;
    bool camera_override;
    const GpuDrawItem* overlay_item;
    const OwnHullSprite* own_hull;
    bool explicit_projection;
    std::uint32_t comm_speaker_id;
    bool* pointer_on_pip;
    const ExternalHud* external_hud;
};

// The view the draw settled on.
struct View {
    const sim::GameObject* camera = nullptr;  // the camera object itself
    sim::GameObject eye;                      // its copy turned to the view
    cockpit::HudRegion region;
    ViewProjection projection;
};

// Which objects the world pass drew as models; the sprite layers leave them out.
struct MeshMarks {
    std::vector<bool> rocks;
    std::vector<bool> rounds;
    std::vector<bool> debris;
    std::vector<unsigned> pod_ids;
};

// The depth of a world point in the view.
float view_depth(const View& view, const sim::Vector3& point);
// The frame of an animation that started at `spawn_ns` on `first_frame`; `count` above 0.
std::size_t animation_frame(std::uint64_t now_ns, std::uint64_t spawn_ns, std::int32_t first_frame,
                            std::size_t count);
// A copy of the frame centred on a projected point.
GpuDrawItem centred_on(const GpuDrawItem& frame, float x, float y);

// Sets a per-frame counter of the performance log while it is on.
void count(std::int32_t& slot, const char* name, std::size_t value);

void draw_hud_marks(const Inputs& in, const View& view);
void draw_dust(const Inputs& in, const View& view);
void draw_rock_sprites(const Inputs& in, const View& view, const MeshMarks& marks);
void draw_rounds(const Inputs& in, const View& view, const MeshMarks& marks);
void draw_hitscan_beams(const Inputs& in, const View& view);

}  // namespace voidhaul::screens::space_view
