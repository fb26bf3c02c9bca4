#include "screens/flight/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "screens/flight/launch_reset.h"
#include "screens/flight/textures.h"

namespace voidhaul::screens {
namespace {

std::int32_t active_rounds(const WeaponFireState& fire) {
    return static_cast<std::int32_t>(std::count_if(fire.projectiles.begin(), fire.projectiles.end(),
                                                   [](const sim::Projectile& p) { return p.active; }));
}

// A field of any arithmetic type read as a double, and the value it should have.
struct DefaultCase {
    DefaultCase(const char* n, auto v, double e) : name(n), value(static_cast<double>(v)), expected(e) {}
    const char* name;
    double value;
    double expected;
};

TEST(FlightState, ConstructionSetsTheDefaults) {
    const auto state = std::make_unique<FlightState>();
    const FlightState& s = *state;
    EXPECT_EQ(s.fire_state.projectiles.size(), 512u);
    EXPECT_EQ(active_rounds(s.fire_state), 0);
    for (const std::uint8_t toggle : s.gun_toggles) EXPECT_EQ(toggle, 1);
    for (const auto& seat : s.turret_gun_toggles) EXPECT_EQ(seat, (std::array<std::uint8_t, 2>{1, 1}));
    EXPECT_EQ(s.jump_fuel, 6);
    EXPECT_EQ(s.jump_fuel_capacity, 6);
    for (const float charge : s.turret_charge) EXPECT_EQ(charge, 100.0f);

    const DefaultCase kCases[] = {
        {"gun seat last", s.gun_seat_last, -1},
        {"pending gun sound", s.pending_gun_sfx, -1},
        {"gun charge loop", s.gun_charge_loop_sfx, -1},
        {"gun fire loop", s.gun_fire_loop_sfx, -1},
        {"gun fire loop id", s.gun_fire_loop_id, -1},
        {"afterburner loop", s.afterburner_loop_sfx, -1},
        {"tractor loop", s.tractor_loop_sfx, -1},
        {"selected ordnance", s.selected_ordnance, -1},
        {"selected launcher", s.selected_launcher, -1},
        {"active launcher", s.active_launcher, -1},
        {"last decoy dispenser", static_cast<double>(s.decoy_last_dispenser), -1},
        {"warning tone tick", static_cast<double>(s.warning_tone_tick), -1},
        {"warning blink tick", static_cast<double>(s.warning_blink_tick), -1},
        {"cargo page", s.cargo_page_category, -1},
        {"npc ai carry", s.npc_ai_carry, -1},
        {"energy pool percent", s.energy_pool_percent, 100},
        {"generator recharge scale", s.generator_recharge_scale, 1},
        {"afterburner drain", s.afterburner_drain, 10240.0f / 402.98102f},
        {"local combat", s.local_combat, 1},
        {"local ship damage", s.local_ship_damage, 1},
        {"ship alive", s.ship_alive, 1},
        {"view object framed", s.view_object_framed, 1},
        {"own cockpit slot", static_cast<double>(s.cockpit_choice.own_slot), 0},
        {"generic twin slot", static_cast<double>(s.cockpit_choice.generic_twin_slot), -1},
        {"chase twin slot", static_cast<double>(s.cockpit_choice.chase_twin_slot), -1},
        {"missile camera slot", s.external_camera.missile_slot, -1},
        {"missile closest", s.external_camera.missile_closest, 32767},
        {"camera mode", s.external_camera.mode, 0},
        {"energy step debt", s.energy_clock.step_debt, 0},
        {"afterburner on", s.afterburner_on, 0},
        {"player killed", s.player_killed, 0},
        {"target", s.target_id, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(static_cast<float>(c.value), static_cast<float>(c.expected));
    }
    EXPECT_TRUE(s.tractor_beams.empty());
    EXPECT_TRUE(s.available_ordnance.none());
    EXPECT_FALSE(s.launch_base_position.has_value());
    EXPECT_FALSE(s.no_fire_zone_test);
}

TEST(FlightState, LaunchGivesFreshWeaponsAndTractorBeams) {
    auto state = std::make_unique<FlightState>();
    FlightState& s = *state;
    s.fire_state.projectiles[3].active = true;
    s.fire_state.projectiles[511].active = true;
    s.fire_state.gun_mounts[2].heat = 9.0f;
    s.fire_state.launcher_timers[1] = 2.0f;
    s.fire_state.launch_points.push_back({1, 2, 3});
    s.tractor_beams = {{0, 5, true}, {1, 6, true}};
    s.tractor_beams_shown = s.tractor_beams;
    s.selected_ordnance = 4;
    s.selected_launcher = 1;
    s.trigger_latch = 1;
    s.prev_fire_button = 1;
    s.afterburner_on = 1;
    s.energy_clock = {0.03f, 1};
    s.energy_pool_percent = 12.0f;
    s.explosion_effects.effects.push_back({});
    s.debris_effects.pieces.resize(2);
    s.debris_effects.art[1].appearance_index = 7;
    s.gun_toggles = {0, 1, 0, 1, 0, 1, 0, 1};

    flight_reset_weapons_at_launch(s);

    EXPECT_EQ(active_rounds(s.fire_state), 0);
    EXPECT_EQ(s.fire_state.gun_mounts[2], sim::GunMountState{});
    EXPECT_EQ(s.fire_state.launcher_timers[1], 0.0f);
    EXPECT_TRUE(s.fire_state.launch_points.empty());
    EXPECT_TRUE(s.tractor_beams.empty());
    EXPECT_TRUE(s.tractor_beams_shown.empty());
    EXPECT_EQ(s.selected_ordnance, -1);
    EXPECT_EQ(s.selected_launcher, -1);
    EXPECT_EQ(s.trigger_latch, 0);
    EXPECT_EQ(s.prev_fire_button, 0);
    EXPECT_EQ(s.afterburner_on, 0);
    EXPECT_EQ(s.energy_clock, sim::PlayerEnergyClock{});
    EXPECT_EQ(s.energy_pool_percent, 100.0f);
    EXPECT_TRUE(s.explosion_effects.effects.empty());
    EXPECT_TRUE(s.debris_effects.pieces.empty());
    EXPECT_EQ(s.debris_effects.art[1].appearance_index, 7);  // loaded art stays
    // The switches are the launch's remembered-weapons step's, not this one's.
    EXPECT_EQ(s.gun_toggles, (std::array<std::uint8_t, 8>{0, 1, 0, 1, 0, 1, 0, 1}));
}

// The record may outlive the GPU device (the application is destroyed after its shutdown):
// destroying it must touch none of the textures it still lists.
TEST(FlightState, DestroyedAfterTheDeviceTouchesNoTexture) {
    auto state = std::make_unique<FlightState>();
    auto* gone = reinterpret_cast<gpu::Texture*>(alignof(std::max_align_t) * 16);  // never a live object
    // Memory standing in for a texture the device already freed: a write to it would show.
    alignas(std::max_align_t) std::array<std::uint8_t, 256> freed{};
    freed.fill(0xA5);
    auto* stale = reinterpret_cast<gpu::Texture*>(freed.data());
    state->speed_readout_textures = {gone, nullptr, stale};
    state->hud_text_textures = {stale};
    state->speed_readout_items.push_back(GpuDrawItem{gone});
    state->mfd_draw_slots[0].textures = {stale};
    state->mfd_draw_slots[0].items.push_back(GpuDrawItem{stale});
    ASSERT_EQ(state->speed_readout_textures.size(), 3u);
    state.reset();  // a dereference of `gone` would fault here
    EXPECT_EQ(state, nullptr);
    EXPECT_TRUE(std::all_of(freed.begin(), freed.end(), [](std::uint8_t b) { return b == 0xA5; }));
}

TEST(FlightState, ReleasingWithoutADeviceEmptiesTheListsOnly) {
    auto state = std::make_unique<FlightState>();
    auto* gone = reinterpret_cast<gpu::Texture*>(alignof(std::max_align_t) * 16);
    state->speed_readout_textures = {gone};
    state->hud_text_textures = {gone, gone};
    state->speed_readout_items.push_back(GpuDrawItem{gone});
    state->chase_weapons_text.push_back(GpuDrawItem{gone});
    state->chase_target_text.push_back(GpuDrawItem{gone});
    state->hud_ship_name_items.push_back(GpuDrawItem{gone});
    release_flight_textures(nullptr, *state);
    EXPECT_TRUE(state->speed_readout_textures.empty());
    EXPECT_TRUE(state->hud_text_textures.empty());
    EXPECT_TRUE(state->speed_readout_items.empty());
    EXPECT_TRUE(state->chase_weapons_text.empty());
    EXPECT_TRUE(state->chase_target_text.empty());
    EXPECT_TRUE(state->hud_ship_name_items.empty());
}

}  // namespace
}  // namespace voidhaul::screens
