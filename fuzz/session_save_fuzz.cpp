// Session save over a fuzzed template: a fixed session, fitted with a bit of everything and
// flying the template's ship, is written over the fuzz bytes. A result is a save with the
// stock chunk layout that reads as a save entry and can be adopted as the next template.
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_layout.h"
#include "game/session/player_session.h"
#include "game/saves/session_save.h"
#include "game/saves/ship_section.h"
#include "game/saves/side_mission_save.h"
#include "platform/logging/log_output.h"
#include "sim/log.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void quiet_sim_log(int, const char*, const char*) {}
void quiet_log_line(void*, const char*) {}

voidhaul::game::PlayerSession fixture_session() {
    using namespace voidhaul;
    game::PlayerSession s;
    s.pilot_name = "Kel Marrow";
    s.callsign = "Wren";
    s.base = 60;
    s.missions_to_date = 12;
    s.merchants_guild = true;
    s.plot_mission = savegame::PlotMission{"PLOT3", 1};
    s.mission_flags.assign(256, 1);
    s.route_legs = {{4, 5}};
    s.credits = 5000;
    s.cargo = {{"Grain", 3, 20, false, 0}, {"Tobacco", 35, 2, true, 2}, {"", 60, 4, false, -1}};
    s.quadrant_maps = 3;
    game::ShipLoadout& l = s.flown_ship;
    l.id = 1;
    l.hull = savegame::HullClass::zadave;
    l.guns = {{2, 2, 10}, {11, 3, 0}, {130, 5, 0}};
    l.launchers = {{50, 6, 0}, {51, 2, 0}, {140, 3, 0}};
    l.scanner = savegame::Scanner{savegame::ScannerType::hunter, 2};
    l.engine_level = 3;
    l.generator_damage_pct = {10.0f, 250.0f, -4.0f};
    l.cargo_capacity = 225;
    l.secret_compartment = true;
    l.armor = 2;
    l.armor_current = std::array<float, 4>{100.0f, 5000.0f, 0.0f, 3000.0f};
    l.drive_damage_pct[8] = 70000.0f;
    l.jump_drive = true;
    l.jump_fuel = 3;
    l.shield_tier = 6;
    l.ecm_tier = 2;
    l.repair_droid = 0;
    l.afterburner = true;
    l.gun_cooler = true;
    l.turret_slots = {{game::ShipLoadout::TurretSlot::kKindRecord, 1, true, {}}};
    l.ordnance.counts = {7, 70000, -3, 4, 0};
    l.ordnance.mod_rounds = {{150, 5}};
    game::SideMission carried;
    carried.mission.text = "Haul the grain.";
    carried.mission.cargo = mission::CargoInfo{17, 3, 10};
    carried.save_name = "CARGO1";
    s.side_missions.push_back(carried);
    game::SideMission sidecar = carried;
    sidecar.save_name.clear();
    sidecar.mod_base = "frontier/outpost";
    s.side_missions.push_back(sidecar);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    sim::log_sink_slot() = &quiet_sim_log;
    platform::set_log_output({&quiet_log_line, nullptr});
    static const game::PlayerSession base = fixture_session();
    game::PlayerSession s = base;
    s.save_template.assign(data, data + size);
    s.template_ship_id = 1;
    game::assign_side_mission_save_names(s);
    const bool expansion = size > 0 && (data[size - 1] & 1) != 0;
    const auto written = game::build_session_save(s, expansion);
    if (!written) return 0;
    const auto chunks = savegame::split_save_chunks(*written);
    check(chunks.has_value());
    const auto missions = savegame::save_chunk_layout(*chunks);
    check(missions == std::size_t{1});
    check(savegame::read_save_entry(*written).has_value());
    check(game::template_view(*written).has_value());
    game::adopt_written_save(s, *written);
    check(!s.save_template.empty());
    return 0;
}
