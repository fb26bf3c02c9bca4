#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "screens/cockpit/hull_gpu_assets.h"
#include "screens/flight/state.h"
#include "screens/hud/layout.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"
#include "support/gauged_cockpit.h"

// A cockpit with every picture of the flight scene drawing, its uploaded twin made of fake
// textures that tell the pictures apart, and a flight with a ship ahead, a nav point, MFD
// pages, readouts and plaques. For tests of the cockpit drawing through a draw recorder.
namespace voidhaul::test {

inline gpu::Texture* fake_texture(std::uintptr_t n) { return reinterpret_cast<gpu::Texture*>(n); }

namespace scene_tex {
inline constexpr std::uintptr_t kCover = 0x10, kView = 0x100, kShieldBackground = 0x200, kShieldFrame = 0x210,
                                 kDecal = 0x220, kEnergy = 0x300, kFuel = 0x310, kShieldSpent = 0x320,
                                 kEnergySpent = 0x330, kFuelSpent = 0x340, kLock = 0x350, kCrosshair = 0x360,
                                 kNavMarker = 0x370, kAutopilot = 0x380, kItts = 0x390, kLit = 0x3a0,
                                 kTwinLock = 0x3b0, kTwinScope = 0x3c0, kAtlas = 0x3d0, kScope = 0x500,
                                 kScopeLock = 0x510, kNavDot = 0x520, kMfd0 = 0x600, kMfd1 = 0x610, kReadout = 0x700,
                                 kShipName = 0x710, kChaseWeapons = 0x720, kChaseLabel = 0x730, kPlaque = 0x800,
                                 kCaption = 0x810, kNotice = 0x820, kDot = 0x10000, kMark = 0x20000;
}  // namespace scene_tex

inline screens::GpuDrawItem fake_item(std::uintptr_t texture, float x, float y, float w, float h) {
    screens::GpuDrawItem item;
    item.texture = fake_texture(texture);
    item.x = x;
    item.y = y;
    item.width = w;
    item.height = h;
    return item;
}

// The CPU cockpit: the gauged cockpit with views 0 to 4, a radar, shields, lights, decals and
// two MFDs in each of view groups 0 and 1.
inline screens::CockpitHullAssets scene_cockpit() {
    screens::CockpitHullAssets c = gauged_cockpit();
    for (std::size_t slot = 0; slot <= 4; ++slot) c.views[slot] = screens::CockpitViewAssets{solid_picture(0, 0, 4, 4)};
    c.radar_box = cockpit::GaugeBox{140, 160, 180, 190};
    c.turret_seat_radar_boxes[0] = cockpit::GaugeBox{10, 10, 30, 30};
    c.shield_background = solid_picture(50, 120, 20, 20);
    c.shield_box = cockpit::GaugeBox{50, 120, 69, 139};
    c.shield_frames = {solid_picture(50, 120, 20, 20), solid_picture(50, 120, 20, 20)};
    c.autopilot_frames = {solid_picture(20, 10, 8, 4), solid_picture(20, 10, 8, 4)};
    c.autopilot_box = cockpit::GaugeBox{20, 10, 27, 13};
    c.damage_decals = {solid_picture(100, 50, 6, 6)};
    c.lock_light = solid_picture(280, 10, 8, 4);
    c.crosshair = solid_picture(156, 96, 9, 9);
    c.nav_marker = solid_picture(0, 0, 5, 5);
    c.mfd_slots = {{{6, 133, 84, 197}, 0, 0, 'l'},
                   {{235, 133, 313, 197}, 0, 0, 'r'},
                   {{6, 10, 60, 50}, 1, 0, 'l'},
                   {{250, 10, 300, 50}, 1, 0, 'r'}};
    return c;
}

template <std::size_t N>
void fake_each(const std::array<std::optional<render::CpuDrawItem>, N>& in,
               std::array<std::optional<screens::GpuDrawItem>, N>& out, std::uintptr_t base) {
    for (std::size_t i = 0; i < N; ++i)
        if (in[i]) out[i] = fake_item(base + i, in[i]->x, in[i]->y, float(in[i]->image.width), float(in[i]->image.height));
}

inline std::optional<screens::GpuDrawItem> fake_one(const std::optional<render::CpuDrawItem>& in, std::uintptr_t base) {
    if (!in) return std::nullopt;
    return fake_item(base, in->x, in->y, float(in->image.width), float(in->image.height));
}

// The uploaded form of a CPU cockpit with a fake texture per picture.
inline screens::CockpitHullGpuAssets fake_gpu_cockpit(const screens::CockpitHullAssets& c) {
    using namespace scene_tex;
    screens::CockpitHullGpuAssets g;
    for (std::size_t slot = 0; slot < c.views.size(); ++slot)
        if (c.views[slot]) g.views[slot] = fake_item(kView + slot, 0, 0, 320, 200);
    g.shield_background = fake_one(c.shield_background, kShieldBackground);
    for (std::size_t i = 0; i < c.shield_frames.size(); ++i)
        g.shield_frames.push_back(fake_item(kShieldFrame + i, 50, 120, 20, 20));
    fake_each(c.energy_pictures, g.energy_pictures, kEnergy);
    g.fuel_picture = fake_one(c.fuel_picture, kFuel);
    g.shield_spent = fake_one(c.shield_spent_picture, kShieldSpent);
    fake_each(c.energy_spent_pictures, g.energy_spent, kEnergySpent);
    g.fuel_spent = fake_one(c.fuel_spent_picture, kFuelSpent);
    g.lock_light = fake_one(c.lock_light, kLock);
    g.crosshair = fake_one(c.crosshair, kCrosshair);
    g.nav_marker = fake_one(c.nav_marker, kNavMarker);
    fake_each(c.autopilot_frames, g.autopilot_frames, kAutopilot);
    for (std::size_t i = 0; i < c.damage_decals.size(); ++i) g.damage_decals.push_back(fake_item(kDecal + i, 100, 50, 6, 6));
    for (std::size_t i = 0; i < c.lit_pictures.size(); ++i) {
        const render::CpuDrawItem& p = c.lit_pictures[i].picture;
        g.lit_pictures.push_back(fake_item(kLit + i, p.x, p.y, float(p.image.width), float(p.image.height)));
    }
    fake_each(c.twin_lock_lights, g.twin_lock_lights, kTwinLock);
    fake_each(c.twin_radar_scopes, g.twin_radar_scopes, kTwinScope);
    if (c.twin_palette_atlas) {
        g.palette_atlas = fake_texture(kAtlas);
        g.palette_atlas_width = float(c.twin_palette_atlas->image.width);
        g.palette_atlas_height = float(c.twin_palette_atlas->image.height);
    }
    g.itts_crosshair = fake_one(c.itts_crosshair, kItts);
    return g;
}

inline screens::RadarTypeGpuAssets fake_radar_art() {
    using namespace scene_tex;
    screens::RadarTypeGpuAssets art;
    for (auto& scope : art.scopes) {
        scope.texture = scope.texture_without_zero = fake_texture(kScope);
        scope.width = 40;
        scope.height = 30;
        scope.origin_x = 20;
        scope.origin_y = 15;
    }
    art.lock_texture = fake_texture(kScopeLock);
    for (std::size_t c = 0; c < 256; ++c) {
        art.dots[c] = fake_texture(kDot + c);
        art.marks[c] = fake_texture(kMark + c);
    }
    return art;
}

inline screens::PlaqueText built_plaque(std::uint64_t index, float x, float y, float w, float h,
                                        const screens::GpuDrawItem& glyph) {
    screens::PlaqueText plaque;
    plaque.built = true;
    plaque.plaque_index = index;
    plaque.x = x;
    plaque.y = y;
    plaque.width = w;
    plaque.height = h;
    plaque.glyph_items = {glyph};
    return plaque;
}

// One flight: the player at the origin facing +z, a hostile ship 100 ahead, a nav point 50000
// ahead, shields and energy half spent, the first MFD showing an incoming comm, a readout and
// both plaques built.
struct SceneFlight {
    SceneFlight() {
        using namespace scene_tex;
        player = &world.add(std::make_unique<sim::GameObject>());
        world.player = player;
        auto ship = std::make_unique<sim::NpcShip>();
        ship->position = {0, 0, 100};
        ship->relation.tier = 0;
        world.add(std::move(ship));

        cpu.push_back(scene_cockpit());
        gpu.push_back(fake_gpu_cockpit(*cpu[0]));
        render.cockpits = &cpu;
        render.plaque_assets = &plaques;
        plaques.plaque_count = 2;
        plaques.plaque_textures = {fake_texture(kPlaque), fake_texture(kPlaque + 1), nullptr};
        plaques.layout_values = {0, 2, 11, 22, 33};

        refs.cockpits = &gpu;
        refs.world = &world;
        refs.nav_point = sim::Vector3{0, 0, 50000};
        refs.cover_texture = fake_texture(kCover);
        refs.scanner = {0, 1, true};
        refs.radar_art = &radar_art;
        for (screens::RadarTypeTable& t : refs.radar_tables) {
            t.colours = {10, 11, 12, 13, 14, 15, 16};
            t.r1 = 8;
            t.r2 = 12;
            t.r3 = 15;
            t.alpha = 30;
            t.range = 1000;
        }
        refs.radar_nav_dot = fake_texture(kNavDot);

        state.shields.has_shield = 1;
        state.shields.shield = {50, 100, 100, 100};
        state.shields.shield_capacity = {100, 100, 100, 100};
        state.shields.shield_level = 2;
        state.energy_pool_percent = 50;
        state.fuel_gauge_shown = true;
        state.jump_fuel = 3;
        state.jump_fuel_capacity = 6;
        state.cockpit_damage.cracks = {0};
        state.lock_blink_phases = {true, false};
        state.turret_seat_count = 3;
        state.mfd_draw_slots[0].incoming_comm = true;
        state.mfd_draw_slots[0].box = cockpit::GaugeBox{6, 133, 84, 197};
        state.mfd_draw_slots[0].items = {fake_item(kMfd0, 10, 140, 30, 30)};
        state.mfd_draw_slots[1].box = cockpit::GaugeBox{235, 133, 313, 197};
        state.mfd_draw_slots[1].items = {fake_item(kMfd1, 240, 140, 5, 5), fake_item(kMfd1, 250, 140, 5, 5)};
        state.speed_readout_items = {fake_item(kReadout, 120, 20, 4, 5)};
        state.hud_ship_name_items = {fake_item(kShipName, 10, 120, 4, 5)};
        state.caption_plaque = built_plaque(0, 110, 11, 100, 12, fake_item(kCaption, 120, 14, 3, 5));
        state.notice_plaque = built_plaque(1, 100, 33, 120, 14, fake_item(kNotice, 110, 36, 3, 5));
        state.notice_plaque_bottom = 47;
    }
    SceneFlight(const SceneFlight&) = delete;
    SceneFlight& operator=(const SceneFlight&) = delete;

    sim::World world;
    sim::GameObject* player = nullptr;
    std::vector<std::optional<screens::CockpitHullAssets>> cpu;
    std::vector<std::optional<screens::CockpitHullGpuAssets>> gpu;
    screens::PausePlaqueGpuAssets plaques;
    screens::RadarTypeGpuAssets radar_art = fake_radar_art();
    screens::FlightState state;
    screens::FlightRenderRefs render;
    screens::FlightSceneRenderRefs refs;
};

}  // namespace voidhaul::test
