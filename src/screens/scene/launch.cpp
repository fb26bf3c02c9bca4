#include <optional>

#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/fitting/player_energy_pool.h"
#include "game/fleet/service_launch.h"
#include "game/fitting/turret_seats.h"
#include "game/npc/stock_ship_facts.h"
#include "game/universe/base_dock.h"
#include "game/universe/mod_base.h"
#include "game/fleet/wingman_deployment.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "screens/cameras/flight.h"
#include "screens/flight/launch_reset.h"
#include "screens/scene/click_events.h"
#include "screens/combat/weapon_fire.h"
#include "screens/mfd/weapons_geometry.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

constexpr float kModBaseLaunchHeight = 7000.0f;

std::optional<sim::Vector3> stock_base_position(const SceneClickContext& context) {
    const auto system = context.navmap_system_map.find(context.session.base);
    if (system == context.navmap_system_map.end() || system->second >= context.systems.size()) return std::nullopt;
    for (const sectors::BaseRecord& base : context.systems[system->second].bases)
        if (base.code == context.session.base)
            return sim::Vector3{static_cast<float>(base.x), static_cast<float>(base.y), static_cast<float>(base.z)};
    return std::nullopt;
}

// Docked at a mod base: the ship starts above its dock, in the nav point's system.
void place_at_mod_base(const SceneClickContext& context) {
    if (context.session.mod_base.empty()) return;
    const std::optional<game::ModBase> base = game::resolve_mod_base(context.jumps, context.session.mod_base);
    if (!base) return;
    const sim::Vector3 dock = game::mod_base_dock_position(base->nav_point);
    context.flight.launch_base_position = dock;
    context.flight.current_system = static_cast<std::uint8_t>(base->handle);
    if (context.world.player != nullptr)
        context.world.player->position = dock + sim::Vector3{0.0f, kModBaseLaunchHeight, 0.0f};
}

void deploy_wingmen(const SceneClickContext& context) {
    game::PlayerSession& session = context.session;
    const std::vector<game::WingmanDeployment> deployments = game::deploy_hired_wingmen(
        session, context.owned_ships, context.hired_wingmen_enabled(), context.owned_ship_world());
    for (const game::WingmanDeployment& wingman : deployments) {
        const game::HiredPilot* pilot = game::find_pilot(session, wingman.pilot);
        const char* name = pilot != nullptr ? pilot->callsign.c_str() : "?";
        if (wingman.fee_unpaid)
            log_message(Warning, "fleet",
                        "launch: wingman %s stays at the base: the %u-credit sortie fee could not be paid", name,
                        wingman.fee);
        else if (wingman.status != 0)
            log_message(Warning, "fleet",
                        "launch: wingman %s could not take ship %u out (status %d); the ship stays parked with its "
                        "pilot",
                        name, wingman.ship, wingman.status);
        else
            log_message(Info, "fleet",
                        "launch: wingman %s flies ship %u as object %u, sortie fee %u credits, pilot now holds %u",
                        name, wingman.ship, wingman.object, wingman.fee,
                        static_cast<unsigned>(session.credits.value_or(0)));
    }
}

// The flown ship and every owned ship flying with it, for the next landing's service plan.
void record_launch_loadouts(const SceneClickContext& context) {
    game::PlayerSession& session = context.session;
    std::vector<const game::ShipLoadout*> loadouts{&session.flown_ship};
    for (const game::DeployedOwnedShip& deployed : context.owned_ships.ships)
        for (const game::ParkedShip& parked : session.parked_ships)
            if (parked.loadout.id == deployed.ship_id) {
                loadouts.push_back(&parked.loadout);
                break;
            }
    game::record_service_launch(session, loadouts);
}

}  // namespace

void launch_player_ship(const SceneClickContext& context, const ClickRegion& region, std::uint64_t now_ns) {
    game::PlayerSession& session = context.session;
    const game::ShipLoadout& loadout = session.flown_ship;
    const game::HullProfile* profile = game::hull_profile_of(loadout);
    if (profile == nullptr) {
        log_message(Warning, "ship", "launch refused: the ship's hull %d has no hull profile",
                    static_cast<int>(loadout.hull));
        return;
    }

    const bool classic = g_iExperienceMode == 0;
    const bool movie = classic || g_bShowLaunch;
    if (context.leave_interior_scenes) context.leave_interior_scenes();

    // Without item mods the effective pool is the base pool.
    const game::EnergyPool pool = game::player_energy_pool(loadout, context.generators, nullptr);
    if (!(pool.capacity > 0.0f))
        log_message(Warning, "ship", "no energy pool: ENERGY.IFF is missing or names none of the ship's generators");
    FlightShipEquipment equipment;
    equipment.afterburner = loadout.afterburner ? 1 : 0;
    equipment.speed_enhancer = loadout.speed_enhancer ? 1 : 0;
    equipment.thrust_enhancer = loadout.thrust_enhancer ? 1 : 0;
    equipment.gun_cooler = loadout.gun_cooler ? 1 : 0;
    equipment.shield_regenerator = loadout.shield_regenerator ? 1 : 0;
    equipment.ecm_tier = loadout.ecm_tier;
    equipment.repair_droid_tier = loadout.repair_droid;
    equipment.jump_drive = loadout.jump_drive ? 1 : 0;
    equipment.jump_fuel = loadout.jump_fuel;
    equipment.jump_fuel_capacity = game::ship_jump_drive_tank(loadout);
    equipment.pool_capacity = pool.capacity;
    equipment.recharge_rate = pool.recharge;
    equipment.hull_profile = profile;
    equipment.seats_fitted = game::fitted_turret_seats(profile, loadout).fitted;

    context.return_owned_ships(session.base, "launch");
    const std::vector<cockpit::TurretMount>& mounts = context.launch_hull_turret_mounts();

    FlightLaunchSite site;
    site.base_code = session.base;
    site.base_sectors = &context.navmap_system_map;
    site.base_position = stock_base_position(context);
    // The view the pilot kept from the last flight, outside Classic; Classic starts in the cockpit.
    game::FlightViewAtLaunch view;
    if (!classic) {
        view = session.view_at_launch;
        if (!flight_third_person_allowed()) view.chase_camera = 0;
        if (!session.hud_choice_recorded) view.generic_hud = 0;
    }
    flight_reset_for_launch(context.flight, context.world, context.autopilot, now_ns, context.current_screen,
                            loadout.hull, context.hull_flight[profile->stock_slot], site, loadout.engine_level,
                            equipment, loadout.ordnance, session.remembered_weapons, mounts, &view);

    place_at_mod_base(context);
    const skeleton::Entry* stock_entry =
        skeleton::entry_for_index(context.skeletons, context.player_skeleton_index(loadout.hull));
    if (!profile->mod_hull) set_player_hardpoints(context.flight.fire_state, stock_entry);
    // The weapons display's points; its stock pictures arrive with the cockpit art.
    context.flight.weapons_mfd_points = weapons_mfd_for_flown_hull(*profile, stock_entry, nullptr).points;

    // The hull's shields and armour as the session left them.
    const game::PlayerHullDefence defence = game::build_player_hull_defence(
        {&context.archive_entries, &context.archive_bytes},
        {&context.shield_tiers, &context.skeletons, &context.generators},
        profile, loadout.shield_tier, loadout.armor, loadout.armor_current, loadout.shield_generator_damage_pct,
        std::nullopt);
    context.flight.shields = defence.defence;
    context.flight.ship_radius = defence.radius;
    context.flight.hull_sub_volumes = defence.volumes;

    context.navmap.selected_nav = -1;
    context.navmap.route_leg = -1;
    context.navmap.redraw = true;

    context.landing_requested = 0;
    context.jump_charge_up_reported = 0;
    if (!context.net_client) context.net_connect_session();
    context.flight_is_multiplayer = context.net_client ? 1 : 0;
    context.rebuild_suns_bodies(g_iGameMode != 0);
    context.mission_runtime_enter_system();
    context.drone_ambush.start_flight();
    context.drone_ambush.load_system(g_iGameMode != 0);

    if (!context.net_client) deploy_wingmen(context);
    record_launch_loadouts(context);

    context.current_screen = region.parameter;
    if (movie)
        context.begin_modal_midgame("GFMIDGAM.IFF", 1, context.gameflow_midgame_variables(session.base),
                                    ModalMidgameKind::launch);
}

}  // namespace voidhaul::screens
