#include "screens/nav/map.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::screens {

NavPlayerRefs make_nav_player_refs(std::uint8_t system, const std::optional<mission::Mission>& plot_mission,
                                   std::optional<std::uint8_t> map_software, std::optional<sim::Vector3> position,
                                   std::int32_t jump_fuel_left, std::int32_t jump_drive_tank,
                                   const std::vector<mission::JumpInfo>* route_legs) {
    NavPlayerRefs refs;
    refs.system = system;
    refs.plot_mission = &plot_mission;
    refs.map_software = map_software;
    refs.position = position;
    refs.jump_fuel_left = jump_fuel_left;
    refs.jump_drive_tank = jump_drive_tank;
    refs.route_legs = route_legs;
    return refs;
}

bool navmap_field_marks_enabled(bool classic, bool option) { return option && !classic; }

void rebuild_navmap_content(NavMapState&, GpuScreen&, const navmap::NavMap&, const NavPlayerRefs&,
                            const NavRenderRefs&) {
    stand_ins::note("screens::rebuild_navmap_content");
}

void navmap_handle_arrow_key(NavMapState&, GpuScreen&, const navmap::NavMap&, std::int32_t, const NavPlayerRefs&,
                             const NavRenderRefs&) {
    stand_ins::note("screens::navmap_handle_arrow_key");
}

void navmap_handle_home_key(NavMapState&, GpuScreen&, const navmap::NavMap&, const NavPlayerRefs&,
                            const NavRenderRefs&) {
    stand_ins::note("screens::navmap_handle_home_key");
}

}  // namespace voidhaul::screens
