#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "screens/space/view_draw.h"
#include "sim/npc/ship.h"

// Every input of one space view draw, with a camera at the origin looking along +z through a
// cockpit whose view is centred at (160, 100), and nothing in space until a test adds it.
namespace voidhaul::test {

struct SpaceViewScene {
    screens::SceneDraw draw;
    std::uint64_t cockpit_index = 0;
    std::vector<std::optional<screens::CockpitHullAssets>> cockpits;
    sim::World world;
    std::optional<std::uint8_t> system_index;
    std::vector<sectors::System> systems;
    screens::StarFieldGpuAssets star_field;
    screens::SystemSpaceBodies bodies;
    screens::EncounterShipAssets ships;
    screens::TargetBoxGpuAssets target_boxes;
    std::uint32_t target_id = 0;
    bool target_locked = false;
    std::uint8_t bracket_style = 0;
    bool lock_ready = false;
    screens::IttsGpuAssets itts;
    bool itts_on = false;
    std::vector<savegame::GunMount> gun_mounts;
    std::vector<guns::GunType> gun_types;
    std::array<bool, 8> gun_groups_on{};
    float player_speed = 0.0f;
    screens::JumpMarkerGpuAssets jump_markers;
    screens::DustFieldState dust;
    std::array<std::vector<screens::GpuDrawItem>, 3> dust_art;
    sim::Rng dust_rng{7};
    screens::AsteroidFieldState asteroids;
    std::array<std::vector<screens::GpuDrawItem>, 2> asteroid_art;
    sim::Rng asteroid_rng{11};
    std::unique_ptr<screens::WeaponFireState> fire_state = std::make_unique<screens::WeaponFireState>();
    screens::ExplosionEffectState explosions;
    screens::DebrisEffectState debris;
    std::vector<std::vector<screens::GpuDrawItem>> effect_art;
    screens::GunBeamLineTextures beam_textures;
    haze::BeamLineInfo beam_info;
    std::vector<screens::GpuDrawItem> tractor_art;
    gpu::Texture* tractor_texture = nullptr;
    std::vector<screens::TractorBeam> tractor_beams;
    std::uint64_t now_ns = 1'000'000'000;
    screens::FlightCameraView view = 0;
    bool hud_marks = true;
    const sim::GameObject* camera_override = nullptr;
    std::vector<screens::GpuDrawItem>* background_out = nullptr;
    const sim::GameObject* cockpit_camera = nullptr;
    const screens::GpuDrawItem* overlay_item = nullptr;
    const cockpit::HudRegion* override_region = nullptr;
    const screens::OwnHullSprite* own_hull = nullptr;
    const screens::ViewProjection* explicit_projection = nullptr;
    std::uint32_t comm_speaker_id = 0;
    bool* pointer_on_pip = nullptr;
    const screens::ExternalHud* external_hud = nullptr;
    const screens::ViewProjection* projection_tail = nullptr;

    SpaceViewScene() {
        cockpits.emplace_back(screens::CockpitHullAssets{});
        world.player = &world.add(std::make_unique<sim::GameObject>());
    }

    void run() {
        const screens::SpaceViewInputs inputs{
            draw,         cockpit_index, cockpits,     world,       system_index,  systems,      star_field,
            bodies,       ships,         target_boxes, target_id,   target_locked, bracket_style, lock_ready,
            itts,         itts_on,       gun_mounts,   gun_types,   gun_groups_on, player_speed, jump_markers,
            dust,         dust_art,      dust_rng,     asteroids,   asteroid_art,  asteroid_rng, *fire_state,
            explosions,   debris,        effect_art,   beam_textures, beam_info,   tractor_art,  tractor_texture,
            tractor_beams, now_ns};
        const screens::SpaceViewOptions options{view,           hud_marks,       camera_override,
                                                background_out, cockpit_camera,  overlay_item,
                                                override_region, own_hull,       explicit_projection,
                                                comm_speaker_id, pointer_on_pip, external_hud,
                                                projection_tail};
        screens::draw_space_background(inputs, options);
    }
};

inline screens::GpuDrawItem space_picture(gpu::Texture* texture, float w, float h) {
    screens::GpuDrawItem item;
    item.texture = texture;
    item.width = w;
    item.height = h;
    return item;
}

// A hull of 37 views of w x h pictures in one texture.
inline screens::EncounterHullGpu space_view_hull(gpu::Texture* texture, float w, float h) {
    screens::EncounterHullGpu e;
    e.stats.appearance_summary.frame_count = 37;
    e.stats.appearance_summary.pitch_step = 30;
    e.stats.appearance_summary.yaw_step = 45;
    e.stats.appearance_summary.layout = 1;
    e.stats.appearance_summary.size = 10;
    e.stats.radius = 5.0f;
    for (int i = 0; i < 37; ++i) {
        e.frames.push_back(space_picture(texture, w, h));
        e.mirrored.push_back(space_picture(texture, w, h));
        e.centres.push_back({w / 2, h / 2, true});
    }
    e.flipped = space_picture(texture, w, h);
    return e;
}

inline sim::NpcShip& add_space_view_ship(sim::World& world, sim::Vector3 at, int hull_index) {
    auto ship = std::make_unique<sim::NpcShip>();
    ship->position = at;
    ship->hull_index = hull_index;
    return world.add(std::move(ship));
}

}  // namespace voidhaul::test
