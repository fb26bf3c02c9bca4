#include <algorithm>

#include "app/client_app.h"
#include "formats/texts/i18n.h"
#include "input/graphics_settings.h"
#include "platform/sdl/window.h"
#include "sim/world/factions.h"

using namespace voidhaul;

// The flight screen's refs bundles, built at the moment of the call: references into the
// application, and the fitted scanner's facts by value. A record the application does not hold
// yet stays null; the flight code skips what needs it.

namespace {

// The stock targeting record of the fitted scanner: type x 3 + level - 1, the first record
// when that lies beyond the nine; none without a scanner.
std::optional<std::size_t> stock_scanner_record(const std::optional<savegame::Scanner>& scanner) {
    if (!scanner) return std::nullopt;
    const std::int64_t index = static_cast<std::int64_t>(scanner->type) * 3 + scanner->level - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(screens::kRadarTypeCount)) return 0;
    return static_cast<std::size_t>(index);
}

}  // namespace

screens::FlightPlayerRefs ClientApp::flight_player_refs() {
    game::ShipLoadout& loadout = session.flown_ship;
    screens::FlightPlayerRefs refs;
    refs.guns = &loadout.guns;
    refs.launchers = &loadout.launchers;
    refs.cargo = &session.cargo;
    refs.ordnance_hold = &loadout.ordnance;
    refs.gun_rounds = &loadout.gun_rounds;
    refs.hull_class = loadout.hull;
    refs.credits = session.credits;
    if (flight.current_system && *flight.current_system < star_systems.size())
        refs.system_name = star_systems[*flight.current_system].name;
    refs.cargo_hold = &session.cargo;
    refs.ordnance_spend = &loadout.ordnance;
    refs.gun_rounds_spend = &loadout.gun_rounds;
    if (loadout.cargo_capacity) refs.cargo_capacity = own_hold_limit(*loadout.cargo_capacity);
    refs.hidden_hold = loadout.secret_compartment;
    refs.piracy_ledger = piracy_in_effect ? &session.piracy : nullptr;
    if (g_iExperienceMode != 0 && !loadout.name.empty()) refs.ship_name = i18n::for_fonts(loadout.name);
    // No hull record forbids mining yet.
    refs.mining_allowed = true;
    return refs;
}

sim::PlayerFactionState ClientApp::session_factions() const {
    sim::PlayerFactionState factions;
    std::copy(session.faction_standing.begin(), session.faction_standing.end(), factions.standing().begin());
    std::copy(session.faction_kills.begin(), session.faction_kills.end(), factions.kills().begin());
    return factions;
}

void ClientApp::keep_session_factions(const sim::PlayerFactionState& factions) {
    std::copy(factions.standing().begin(), factions.standing().end(), session.faction_standing.begin());
    std::copy(factions.kills().begin(), factions.kills().end(), session.faction_kills.begin());
}

screens::FlightRenderRefs ClientApp::flight_render_refs() {
    screens::FlightRenderRefs refs;
    if (const std::optional<std::size_t> record = stock_scanner_record(session.flown_ship.scanner)) {
        refs.scanner_can_lock = radar_types.can_lock[*record];
        refs.scanner_range = static_cast<float>(radar_types.lock_range[*record]);
        refs.scanner_itts = radar_types.itts[*record];
        refs.scanner_identify_chance = radar_types.identify_rate[*record];
    }
    refs.missile_types = &missiles;
    refs.launcher_types = &launchers;
    refs.world = &world;
    refs.cockpits = &flight_screen_art.cockpit_assets;
    refs.software_pages = &flight_screen_art.software_pages;
    refs.device = gpu_device;
    refs.mfd_font = &flight_font;
    refs.palette = &space_palette;
    refs.gun_types = &guns;
    refs.encounter_ships = &encounter_art;
    refs.plaque_assets = &pause_plaque_art;
    refs.comm_faces = &comm_presentation;
    refs.asteroid_field = &asteroid_field;
    refs.comm_data = &comm_data;
    refs.devices = &flight_devices_now();
    refs.projectile_art = &projectile_art;
    refs.gun_sounds = &gun_sounds;
    refs.combat_sfx = &combat_sfx;
    refs.pilot_assets = &ejected_pilot_art;
    refs.canister_assets = &cargo_art;
    return refs;
}

// A key counts as held when the keyboard holds it or the frame's events left it down, so
// posted key events fly the ship as the keyboard does.
const screens::FlightDeviceSnapshot& ClientApp::flight_devices_now() {
    flight_keyboard.assign(keys_held_by_events.size(), 0);
    for (std::size_t i = 0; i < flight_keyboard.size(); ++i)
        flight_keyboard[i] = keys_held_by_events[i] != 0 || platform.key_down(static_cast<std::int32_t>(i));
    screens::FlightDeviceSnapshot& d = flight_devices;
    d.keyboard = flight_keyboard;
    d.mod = platform.mod_state();
    d.mouse_buttons = platform.mouse_buttons();
    int width = 0, height = 0;
    if (window) {
        platform.mouse_state(&d.mouse_x, &d.mouse_y);
        platform::sdl::window_size(window, &width, &height);
    }
    d.window = window != nullptr && width > 0 && height > 0;
    d.window_width = static_cast<float>(width);
    d.window_height = static_cast<float>(height);
    return d;
}

screens::FlightSceneRenderRefs ClientApp::flight_scene_render_refs() {
    screens::FlightSceneRenderRefs refs;
    refs.cockpits = &cockpits_gpu;
    refs.world = &world;
    if (flight.current_system && *flight.current_system < star_systems.size())
        refs.system = &star_systems[*flight.current_system];
    refs.cover_texture = cover_texture;
    const std::optional<savegame::Scanner>& scanner = session.flown_ship.scanner;
    if (scanner) refs.scanner = {static_cast<std::int32_t>(scanner->type), static_cast<std::uint8_t>(scanner->level), true};
    refs.radar_art = &radar_art;
    const std::optional<std::size_t> record = stock_scanner_record(scanner);
    const std::uint32_t range = record ? radar_types.lock_range[*record] : 0;
    for (std::size_t t = 0; t < screens::kRadarTypeCount; ++t) {
        screens::RadarTypeTable& table = refs.radar_tables[t];
        table.colours = radar_types.contact_colours[t];
        table.r1 = radar_types.figure_0[t];
        table.r2 = radar_types.figure_1[t];
        table.r3 = radar_types.figure_2[t];
        table.alpha = radar_types.figure_3[t];
        table.range = range;
    }
    refs.radar_nav_dot = radar_nav_dot;
    return refs;
}
