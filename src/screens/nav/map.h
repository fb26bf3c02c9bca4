#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "formats/missions/mission.h"
#include "formats/assets/navmap.h"
#include "formats/assets/pal.h"
#include "formats/tables/sectors_queries.h"
#include "formats/assets/shp.h"
#include "game/bases/destroyed_base.h"
#include "render/gpu/gpu.h"
#include "render/gpu_screen.h"
#include "sim/values/vector3.h"

// The navigation map: what it is given for each call (where the player is, what the player
// carries and knows, what it draws with) and the calls the application's keys reach. The map
// itself is drawn by its subsystem, which is not built yet.
namespace voidhaul::screens {

struct NavMapState {
    bool ctrl_held = false;
    bool shift_held = false;
    std::int32_t selected_nav = -1;  // the selected nav point's number, -1 none
    std::int32_t route_leg = -1;
    bool redraw = false;
};

// The nav number of the selected nav point, or none.
inline std::optional<std::int32_t> selected_navpoint_nav_number(const NavMapState& state) {
    if (state.selected_nav < 0) return std::nullopt;
    return state.selected_nav;
}

// One carried mission as the map lists it.
struct NavCarriedMission {
    const mission::Mission* mission = nullptr;
    std::vector<bool> target_flags;
    std::vector<std::string> cast_names;  // one per cast entry; empty when no profile is found
    std::string destination_name;         // empty without a mod destination
};

struct NavPlayerRefs {
    std::uint8_t system = 0;
    const std::optional<mission::Mission>* plot_mission = nullptr;
    std::optional<std::uint8_t> map_software;
    std::optional<sim::Vector3> position;
    std::int32_t jump_fuel_left = 0;
    std::int32_t jump_drive_tank = 0;
    const std::vector<mission::JumpInfo>* route_legs = nullptr;
    sectors::RouteLocks route_locks;
    const std::vector<game::DestroyedBase>* destroyed_bases = nullptr;
    std::vector<std::uint8_t> destroyed_base_codes;
    std::vector<NavCarriedMission> carried_missions;
    const std::set<std::string>* field_marks = nullptr;  // null unless the marks are shown
};

struct NavRenderRefs {
    gpu::Device* device = nullptr;
    const std::vector<shp::Image>* flight_font = nullptr;
    const pal::Palette* space_palette = nullptr;
};

NavPlayerRefs make_nav_player_refs(std::uint8_t system, const std::optional<mission::Mission>& plot_mission,
                                   std::optional<std::uint8_t> map_software, std::optional<sim::Vector3> position,
                                   std::int32_t jump_fuel_left, std::int32_t jump_drive_tank,
                                   const std::vector<mission::JumpInfo>* route_legs);

// True only when the option is on and the rules are not Classic.
bool navmap_field_marks_enabled(bool classic, bool option);

void rebuild_navmap_content(NavMapState& state, GpuScreen& screen, const navmap::NavMap& data,
                            const NavPlayerRefs& player, const NavRenderRefs& render);
// Direction 0 up, 1 down, 2 left, 3 right.
void navmap_handle_arrow_key(NavMapState& state, GpuScreen& screen, const navmap::NavMap& data, std::int32_t direction,
                             const NavPlayerRefs& player, const NavRenderRefs& render);
void navmap_handle_home_key(NavMapState& state, GpuScreen& screen, const navmap::NavMap& data,
                            const NavPlayerRefs& player, const NavRenderRefs& render);

}  // namespace voidhaul::screens
