#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/cockpit_views.h"
#include "screens/cockpit/hull_assets.h"
#include "sim/world/game_object.h"

// The camera views of the flight screen and the cockpit: which view an F-key selects, the
// turret seat cycle, view groups, projection offsets and origins, and the projection of a
// world point into a HUD region.
namespace voidhaul::screens {

// 0 front, 1 left, 2 right, 3 back, 4 to 11 turret seats 1 to 8.
using FlightCameraView = int;

struct ProjectedSprite {
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
    bool visible = false;
};

std::optional<FlightCameraView> cockpit_view_for_fkey(int key, const std::array<bool, 2>& seats);
std::optional<FlightCameraView> flight_cycle_turret_seat(FlightCameraView current, const std::vector<bool>& seats,
                                                         bool forward);
int flight_view_group(FlightCameraView view);
std::string turret_seat_plaque(int seat);
float view_projection_offset_y(const std::vector<std::int16_t>& offsets, FlightCameraView view);
// How far the view's offset lies below the forward views'.
float crosshair_view_offset_y(const std::vector<std::int16_t>& offsets, FlightCameraView view);
// (160, y, 160, y); (160, 100) without offsets.
cockpit::HudRegion windshield_projection_origin(const std::vector<std::int16_t>& offsets, FlightCameraView view);
// The origin of the cockpit in that slot; (160, 100) when the slot holds none.
cockpit::HudRegion flown_projection_origin(const std::vector<std::optional<CockpitHullAssets>>& cockpits,
                                           std::size_t slot, FlightCameraView view);
ProjectedSprite project_world_sprite(const sim::GameObject& observer, const sim::Vector3& position, float size,
                                     float scale, const cockpit::HudRegion& region, float focal_length);
// Whether the target lies inside the forward window (the whole canvas about the forward
// views' projection centre) of the flown hull's cockpit.
bool target_on_forward_cockpit_view(const std::vector<std::optional<CockpitHullAssets>>& cockpits, std::size_t slot,
                                    const sim::GameObject& observer, const sim::Vector3& target);

struct LockDraw {
    bool scope_warning = false;
    bool light = false;
};

// A cockpit that brings its own LOCK light never shows the radar scope's LOCK warning.
LockDraw lock_draw(const CockpitHullAssets* cockpit, bool suppressed, bool light_enabled, bool scope_warning,
                   bool light_lit);

}  // namespace voidhaul::screens
