#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/headless_app.h"
#include "app/synthetic_run.h"
#include "formats/missions/mission.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/os/stand_in_journal.h"
#include "screens/mod_layers_in_effect.h"
#include "sim/world/factions.h"

namespace voidhaul {
namespace {

using test::HeadlessApp;

// A font whose every glyph 0-127 is `width` pixels wide (one set pixel at its right edge).
screens::Font font_of_width(std::int16_t width) {
    screens::Font font(128);
    for (shp::Image& glyph : font) {
        glyph.left = 0;
        glyph.right = static_cast<std::int16_t>(width - 1);
        glyph.pixels.push_back({static_cast<std::int16_t>(width - 1), 0, 1});
    }
    return font;
}

// Hired wingmen on, and one wingman whose ship is parked at the current base.
void park_a_wingman(ClientApp& app, const std::string& ship_name = "") {
    g_iExperienceMode = 1;
    g_bAllowMultipleShips = true;
    g_iAllowHiredWingmen = 1;
    app.session.base = 9;
    app.session.callsign = "Maverick";
    app.session.flown_ship.hull = savegame::HullClass::zadave;
    game::ParkedShip parked;
    parked.base = 9;
    parked.loadout.id = 2;
    parked.loadout.hull = savegame::HullClass::dozeva;
    parked.loadout.name = ship_name;
    app.session.parked_ships.push_back(parked);
    game::HiredPilot pilot;
    pilot.id = 7;
    pilot.callsign = "Goose";
    pilot.ship_instance = 2;
    pilot.cargo = {{"Grain", 1, 12}, {"Ore", 2, 5}};
    app.session.hired_pilots.push_back(pilot);
}

TEST(FlightRefs, TheSessionsFactionTalliesGoIntoTheSimulationsRecordAndBack) {
    HeadlessApp h;
    for (std::size_t i = 0; i < 9; ++i) {
        h.app.session.faction_standing[i] = static_cast<std::int16_t>(i * 10 - 40);
        h.app.session.faction_kills[i] = static_cast<std::int16_t>(i + 1);
    }
    sim::PlayerFactionState factions = h.app.session_factions();
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(factions.standing()[i], h.app.session.faction_standing[i]);
        EXPECT_EQ(factions.kills()[i], h.app.session.faction_kills[i]);
    }
    factions.standing()[2] = 77;
    factions.kills()[8] = 300;
    h.app.keep_session_factions(factions);
    EXPECT_EQ(h.app.session.faction_standing[2], 77);
    EXPECT_EQ(h.app.session.faction_standing[3], -10);
    EXPECT_EQ(h.app.session.faction_kills[8], 300);
    EXPECT_EQ(h.app.session.faction_kills[0], 1);
}

TEST(VendorRefs, OneShipAtTheDealerHasNoShipLineAndDoesNotCycle) {
    HeadlessApp h;
    h.app.session.callsign = "Maverick";
    const screens::VendorPlayerRefs refs = h.app.vendor_player_refs();
    EXPECT_EQ(refs.loadout, &h.app.session.flown_ship);
    EXPECT_EQ(refs.ship_line, "");
    EXPECT_FALSE(refs.wingman_hold_load);
    EXPECT_FALSE(h.app.cycle_vendor_service_ship());
}

TEST(VendorRefs, AWingmansShipIsServicedUntilTheWingmanLeaves) {
    HeadlessApp h;
    park_a_wingman(h.app);
    h.app.base_font = font_of_width(4);
    stand_ins::clear();
    EXPECT_TRUE(h.app.cycle_vendor_service_ship());
    EXPECT_EQ(h.app.selected_service_ship, 7u);
    EXPECT_EQ(stand_ins::count("screens::vendor_service_changed"), 1u);
    screens::VendorPlayerRefs refs = h.app.vendor_player_refs();
    EXPECT_EQ(refs.loadout, &h.app.session.parked_ships[0].loadout);
    EXPECT_EQ(refs.wingman_hold_load, 17u);
    EXPECT_EQ(refs.ship_line, "Ship: Goose, Dozeva");
    // The hardpoint picker holds the selection.
    h.app.vendor_widget.hardpoint_picker_open = true;
    EXPECT_FALSE(h.app.cycle_vendor_service_ship());
    h.app.vendor_widget.hardpoint_picker_open = false;

    h.app.session.parked_ships[0].base = 10;  // the wingman left this base
    refs = h.app.vendor_player_refs();
    EXPECT_EQ(h.app.selected_service_ship, 0u);
    EXPECT_EQ(refs.loadout, &h.app.session.flown_ship);
    EXPECT_FALSE(refs.wingman_hold_load);
    EXPECT_EQ(refs.ship_line, "");
}

TEST(VendorRefs, ANamedShipsLineIsTheFirstCandidateWithin156Pixels) {
    const struct {
        const char* name;
        std::string ship_name;
        std::int16_t glyph_width;
        std::string line;
    } kCases[] = {
        // 8 pixels a character: at most 19 characters (less the 2 pixels the width leaves out).
        {"with the pilot fits", "Hopper", 8, "Ship: Hopper, Goose"},
        {"only without the pilot", "Starhopper", 8, "Ship: Starhopper"},
        {"only cut to ten", "Starhopper Prime", 8, "Ship: Starhopper"},
        {"nothing fits: the shortest", "Starhopper Prime", 20, "Ship: Starhopper"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessApp h;
        park_a_wingman(h.app, c.ship_name);
        h.app.base_font = font_of_width(c.glyph_width);
        h.app.selected_service_ship = 7;
        EXPECT_EQ(h.app.vendor_player_refs().ship_line, c.line);
    }
}

TEST(CommodityRefs, TheHoldLimitOfThePlayersOwnHold) {
    const struct {
        const char* name;
        std::optional<std::uint16_t> capacity;
        std::uint16_t percent;
        std::optional<std::uint16_t> override_capacity;
        std::optional<std::uint16_t> limit;
    } kCases[] = {
        {"no recorded hold", std::nullopt, 150, std::nullopt, std::nullopt},
        {"stock percent keeps the stored capacity", 150, 150, std::nullopt, 150},
        {"expansion at 120 percent of 100", 150, 120, std::nullopt, 120},
        {"no expansion", 100, 120, std::nullopt, 100},
        {"overridden hull, no expansion", 100, 200, 40000, 40000},
        {"overridden hull with expansion passes 6,553,599", 150, 200, 40000, 65535},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessApp h;
        h.app.session.flown_ship.hull = savegame::HullClass::dozeva;  // base hold 100
        h.app.session.flown_ship.cargo_capacity = c.capacity;
        game::detail::cargo_expansion_percent_storage() = c.percent;
        auto& registry = game::detail::hull_profile_registry();
        registry.ship_mods_in_effect = c.override_capacity.has_value();
        registry.overrides[0].reset();
        if (c.override_capacity) {
            registry.overrides[0] = *game::hull_profile(savegame::HullClass::dozeva);
            registry.overrides[0]->cargo_capacity = *c.override_capacity;
        }
        const screens::CommodityPlayerRefs refs = h.app.commodity_player_refs();
        EXPECT_EQ(refs.hold_limit, c.limit);
        EXPECT_EQ(refs.cargo, &h.app.session.cargo);
        EXPECT_FALSE(refs.wingman_hold);
    }
}

TEST(CommodityRefs, TheSecretCompartmentHidesTwentyUnitsInTheOwnHoldOnly) {
    HeadlessApp h;
    park_a_wingman(h.app);
    h.app.session.flown_ship.secret_compartment = true;
    h.app.piracy_in_effect = true;
    screens::CommodityPlayerRefs own = h.app.commodity_player_refs();
    EXPECT_EQ(own.hidden_capacity, 20);
    EXPECT_EQ(own.piracy, &h.app.piracy_context);
    EXPECT_EQ(own.hold_line, "Hold: Maverick, Zadave");
    ASSERT_TRUE(h.app.cycle_commodity_hold());
    const screens::CommodityPlayerRefs wingman = h.app.commodity_player_refs();
    EXPECT_TRUE(wingman.wingman_hold);
    EXPECT_EQ(wingman.hidden_capacity, 0);
    EXPECT_EQ(wingman.piracy, nullptr);
    EXPECT_EQ(wingman.cargo, &h.app.session.hired_pilots[0].cargo);
    EXPECT_EQ(wingman.hold_line, "Hold: Goose, Dozeva");
    // Back to the player's own hold, wrapping.
    ASSERT_TRUE(h.app.cycle_commodity_hold());
    EXPECT_EQ(h.app.selected_exchange_hold, 0u);
}

TEST(GuildBoardRefs, ClassicRulesGiveNoJumpDriveFlagAndNoDifficulty) {
    HeadlessApp h;
    h.app.session.flown_ship.jump_drive = false;
    h.app.board_offers[0] = game::BoardOffers{};
    h.app.board_offers[0]->site.mod_base_key = "sys#nav";
    h.app.board_offers[0]->site.base = 4;
    h.app.merchants_guild_screen = 8;
    h.app.current_screen = 8;
    for (int experience : {0, 1}) {
        SCOPED_TRACE(experience);
        g_iExperienceMode = experience;
        const screens::GuildBoardPlayerRefs refs = h.app.guild_board_player_refs();
        EXPECT_EQ(refs.no_jump_drive, experience != 0);
        EXPECT_EQ(refs.difficulty.has_value(), experience != 0);
        EXPECT_EQ(refs.board_offers, &*h.app.board_offers[0]);
        EXPECT_EQ(refs.site_value, 4);
    }
}

TEST(GuildBoardRefs, TheMerchantMonitorFadesOnlyOnItsOwnScreen) {
    HeadlessApp h;
    h.app.merchants_guild_screen = 8;
    h.app.guild_board_pictures[0].push_back({});
    h.app.merchants_board.exit_ns = 5;
    h.app.current_screen = 9;
    EXPECT_FALSE(h.app.merchant_monitor_fading());
    h.app.current_screen = 8;
    EXPECT_TRUE(h.app.merchant_monitor_fading());
}

mission::Mission mission_with_cast(std::vector<std::string> cast) {
    mission::Mission m;
    for (std::string& name : cast) m.cast.push_back({std::move(name)});
    return m;
}

TEST(NavRefs, FlightListsTheRunningSlotsInOrderWithTheirTargetFlags) {
    HeadlessApp h;
    h.app.comm_data.profiles["TRADER"].name = "Trader Joe";
    const mission::Mission first = mission_with_cast({"TRADER", "NOBODY"});
    const mission::Mission second = mission_with_cast({});
    h.app.mission_runtime.slots[0] = {true, {{0, 0, 0, 1}, {0, 0, 0, 0}}, &first};
    h.app.mission_runtime.slots[1] = {false, {}, &second};
    h.app.mission_runtime.slots[2] = {true, {{0, 0, 0, 0}}, &second};
    h.app.mission_runtime.slots[3] = {true, {}, nullptr};
    h.app.session.plot_mission_file = mission_with_cast({});
    h.app.flight.current_system = 12;
    h.app.flight_world.player_position = sim::Vector3{1, 2, 3};
    const screens::NavPlayerRefs refs = h.app.nav_player_refs();
    EXPECT_EQ(refs.system, 12);
    EXPECT_EQ(refs.position, (sim::Vector3{1, 2, 3}));
    ASSERT_EQ(refs.carried_missions.size(), 2u);
    EXPECT_EQ(refs.carried_missions[0].mission, &first);
    EXPECT_EQ(refs.carried_missions[0].target_flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(refs.carried_missions[0].cast_names, (std::vector<std::string>{"Trader Joe", ""}));
    EXPECT_EQ(refs.carried_missions[1].mission, &second);
    EXPECT_EQ(refs.carried_missions[1].target_flags, std::vector<bool>{false});
}

TEST(NavRefs, DockedListsThePlotMissionThenTheSideMissions) {
    HeadlessApp h;
    h.app.session.base = 40;
    h.app.base_to_system = {{40, 6}};
    h.app.session.plot_mission_file = mission_with_cast({});
    h.app.session.side_missions.resize(2);
    screens::NavPlayerRefs refs = h.app.nav_player_refs();
    EXPECT_EQ(refs.system, 6);
    EXPECT_FALSE(refs.position);
    ASSERT_EQ(refs.carried_missions.size(), 3u);
    EXPECT_EQ(refs.carried_missions[0].mission, &*h.app.session.plot_mission_file);
    EXPECT_EQ(refs.carried_missions[1].mission, &h.app.session.side_missions[0].mission);
    EXPECT_EQ(refs.carried_missions[2].mission, &h.app.session.side_missions[1].mission);
    for (const auto& entry : refs.carried_missions) EXPECT_TRUE(entry.target_flags.empty());
    h.app.session.base = 41;  // not in the table
    EXPECT_EQ(h.app.nav_player_refs().system, 0);
}

TEST(NavRefs, DestroyedBasesAndFieldMarks) {
    HeadlessApp h;
    h.app.stock_base_hosts = {{3}, {5}};
    for (game::StockBaseHost& host : h.app.stock_base_hosts) host.destructible = universe::ModNavDestructible{};
    h.app.session.destroyed_bases = {{"base:#5", std::nullopt}};
    h.app.session.visited_fields = {"field"};
    screens::NavPlayerRefs refs = h.app.nav_player_refs();
    EXPECT_EQ(refs.destroyed_base_codes, std::vector<std::uint8_t>{5});
    EXPECT_EQ(refs.destroyed_bases, &h.app.session.destroyed_bases);
    EXPECT_EQ(refs.field_marks, nullptr);  // Classic rules
    g_iExperienceMode = 1;
    g_bNavAsteroidFieldMarks = true;
    EXPECT_EQ(h.app.nav_player_refs().field_marks, &h.app.session.visited_fields);

    h.app.game_client = std::make_unique<client::GameClient>();
    h.app.game_client->destroyed_base_codes = {3};
    refs = h.app.nav_player_refs();
    EXPECT_EQ(refs.destroyed_base_codes, std::vector<std::uint8_t>{3});
    EXPECT_EQ(refs.destroyed_bases, &h.app.game_client->destroyed_bases);
}

TEST(Contexts, NetFrameContextComputesItsTwoValues) {
    const struct {
        const char* name;
        int game_mode;
        bool item_mods;
        bool all_equipment;
        bool tables;
        bool all_equipment_flag;
    } kCases[] = {
        {"base game, nothing switched on", 0, false, false, false, false},
        {"base game, item mods and all equipment", 0, true, true, true, true},
        {"expansion: all equipment whatever the switch", 1, false, false, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessApp h;
        g_iExperienceMode = 1;
        g_iGameMode = c.game_mode;
        screens::mod_layer_switches().item_mods = c.item_mods;
        screens::mod_layer_switches().all_equipment_available = c.all_equipment;
        screens::mod_layer_switches().all_equipment = c.all_equipment;
        screens::MissionLookup lookup;
        std::int32_t steps = 0, snapshots = 0;
        const screens::NetFrameContext context = h.app.net_frame_context_now(lookup, steps, snapshots);
        EXPECT_EQ(context.item_stat_tables, c.tables ? &h.app.item_stat_tables : nullptr);
        EXPECT_EQ(context.all_equipment, c.all_equipment_flag);
        EXPECT_EQ(&context.steps, &steps);
    }
    g_iGameMode = 0;
}

TEST(Contexts, CallbacksForwardWithTheLookupTheyWereBuiltWith) {
    HeadlessApp h;
    screens::MissionLookup lookup;
    std::int32_t steps = 0, snapshots = 0;
    stand_ins::clear();
    h.app.flight_key_context_now(lookup).trigger_landing_cutscene(std::uint8_t{3});
    h.app.net_frame_context_now(lookup, steps, snapshots).landing_cutscene(std::nullopt);
    h.app.escape_key_context_now(lookup).navigate(screens::ClickRegion{});
    h.app.scene_click_context_now(lookup).begin_navigation(screens::ClickRegion{});
    const std::string landing = stand_ins::with_subject("ClientApp::trigger_landing_cutscene", &lookup);
    const std::string navigation = stand_ins::with_subject("ClientApp::begin_navigation", &lookup);
    EXPECT_EQ(stand_ins::calls(), (std::vector<std::string>{landing, landing, navigation, navigation}));
}

TEST(Contexts, SceneRecordsReferToTheApplicationsOwnMembers) {
    HeadlessApp h;
    screens::MissionLookup lookup;
    const screens::SceneClickContext click = h.app.scene_click_context_now(lookup);
    EXPECT_EQ(click.interior_visit(), &h.app.interior_visit);  // also when no visit runs
    EXPECT_EQ(&click.session, &h.app.session);
    EXPECT_EQ(&click.net_client, &h.app.game_client);
    click.leave_interior_scenes();
    EXPECT_EQ(h.app.interior_runtime.current_scene, -1);

    std::int32_t hover_index = -1, hover_slot = -1;
    float u = 0, v = 0;
    bool inside = false;
    const screens::SceneDrawContext draw = h.app.scene_draw_context_now(hover_index, hover_slot, *h.locals.rng,
                                                                        *h.locals.scene_rng, u, v, inside);
    EXPECT_FALSE(draw.pointer_picture);  // empty until drawing binds it
    EXPECT_EQ(&draw.hover_index, &hover_index);
    EXPECT_EQ(&draw.pointer_in_canvas, &inside);
    EXPECT_EQ(&draw.world, &h.app.world);
    EXPECT_EQ(&draw.encounter_ships, &h.app.encounter_art);
    EXPECT_EQ(&draw.cockpit_assets, &h.app.flight_screen_art.cockpit_assets);
    EXPECT_EQ(draw.own_hull_appearance, -1);  // found before the scene pass, not here
    ASSERT_TRUE(draw.turret_camera);
    EXPECT_FALSE(draw.turret_camera());  // no ship in flight
    ASSERT_TRUE(draw.encounter_hull);
    EXPECT_LT(draw.encounter_hull("NOSUCH", "mod/none"), 0);  // without a device only looked up

    const screens::McEventContext mc = h.app.mc_event_context_now();
    EXPECT_EQ(&mc.mc, &h.app.mc);
    h.app.window_letterbox = {10, 20, 640, 400};
    EXPECT_EQ(mc.window_to_canvas(330, 220), (std::pair<float, float>{160, 100}));
    EXPECT_FALSE(mc.window_to_canvas(5, 220));

    screens::LocalShipLifecycleContext lifecycle = h.app.local_ship_lifecycle_context();
    EXPECT_EQ(&lifecycle.current_screen, &h.app.current_screen);
    h.app.modal_midgame = {true, screens::ModalMidgameKind::landing};
    EXPECT_TRUE(lifecycle.midgame_presenting(screens::ModalMidgameKind::landing));
    EXPECT_FALSE(lifecycle.midgame_presenting(screens::ModalMidgameKind::launch));
}

// The screen code calls every callback of these records without looking; the application
// leaves none of them empty (the click record's three optional ones included).
TEST(Contexts, TheInputAndFlightRecordsHaveEveryCallbackSet) {
    HeadlessApp h;
    screens::MissionLookup lookup;
    std::set<std::string> texts;
    const screens::SceneClickContext c = h.app.scene_click_context_now(lookup);
    const bool click_set[] = {
        bool(c.hired_wingmen_enabled), bool(c.net_connect_session), bool(c.rebuild_suns_bodies),
        bool(c.begin_modal_midgame), bool(c.gameflow_midgame_variables), bool(c.interior_visit),
        bool(c.leave_interior_scenes), bool(c.mission_runtime_enter_system), bool(c.owned_ship_world),
        bool(c.return_owned_ships), bool(c.nav_player_refs), bool(c.nav_render_refs), bool(c.vendor_player_refs),
        bool(c.vendor_render_refs), bool(c.commodity_player_refs), bool(c.commodity_render_refs),
        bool(c.guild_board_player_refs), bool(c.guild_board_render_refs), bool(c.mission_terminal_player_refs),
        bool(c.mission_terminal_render_refs), bool(c.software_booth_player_refs),
        bool(c.software_booth_render_refs), bool(c.begin_hull_purchase), bool(c.open_ship_dealer_list),
        bool(c.start_click_script), bool(c.merchant_monitor_fading), bool(c.guild_board_scanning),
        bool(c.begin_navigation), bool(c.player_skeleton_index), bool(c.launch_hull_turret_mounts)};
    for (std::size_t i = 0; i < std::size(click_set); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(click_set[i]);
    }

    const screens::FlightKeyContext k = h.app.flight_key_context_now(lookup);
    const bool key_set[] = {bool(k.midgame_presenting),      bool(k.net_server_owns_player_transform),
                            bool(k.current_route_locks),     bool(k.net_refuse_local_action),
                            bool(k.trigger_landing_cutscene), bool(k.trigger_flyby),
                            bool(k.begin_jump_chargeup),     bool(k.trigger_death),
                            bool(k.flight_player_refs),      bool(k.flight_render_refs),
                            bool(k.wing_orders_in_effect),   bool(k.give_wing_order)};
    for (std::size_t i = 0; i < std::size(key_set); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(key_set[i]);
    }

    const screens::FlightIterationContext t = h.app.flight_iteration_context_now(texts);
    EXPECT_TRUE(t.midgame_presenting && t.scene_world && t.ambush_drone_alive && t.spawn_ambush_drone &&
                t.mission_world_view && t.mod_destination_name && t.session_mission_events);
    const screens::LocalShipLifecycleContext l = h.app.local_ship_lifecycle_context();
    EXPECT_TRUE(l.midgame_presenting && l.net_leave_session && l.end_flight_audio);
}

// After start-up on the synthetic data set every pointer of the flight refs that the
// application has a record for points at that record.
TEST(FlightRefs, AfterStartUpTheRefsPointAtTheApplicationsRecords) {
    test::SyntheticRun run({"--no-launcher"}, "");
    ASSERT_EQ(run.status, 0);
    ClientApp& app = run.app;

    // The four stock cockpits, then a generic and a chase twin of each.
    ASSERT_EQ(app.flight_screen_art.cockpit_assets.size(), 12u);
    for (std::size_t slot = 0; slot < app.flight_screen_art.cockpit_assets.size(); ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(app.flight_screen_art.cockpit_assets[slot].has_value());
        EXPECT_EQ(app.flight_screen_art.cockpit_assets[slot]->twin_layout != nullptr, slot >= 4);
        if (slot >= 4) {
            EXPECT_EQ(app.flight_screen_art.cockpit_assets[slot]->twin_chase, slot >= 8);
        }
    }
    EXPECT_EQ(app.radar_types.lock_range[0], fixtures::kSyntheticRadarRange);

    app.session.flown_ship.hull = savegame::HullClass::zadave;
    app.session.flown_ship.scanner = savegame::Scanner{savegame::ScannerType::hunter, 3};  // record 5
    app.session.credits = 1234;
    app.flight.current_system = fixtures::kSyntheticSpaceSystem;
    ASSERT_LT(fixtures::kSyntheticSpaceSystem, app.star_systems.size());

    const screens::FlightPlayerRefs player = app.flight_player_refs();
    game::ShipLoadout& ship = app.session.flown_ship;
    EXPECT_EQ(player.guns, &ship.guns);
    EXPECT_EQ(player.launchers, &ship.launchers);
    EXPECT_EQ(player.cargo, &app.session.cargo);
    EXPECT_EQ(player.cargo_hold, &app.session.cargo);
    EXPECT_EQ(player.ordnance_hold, &ship.ordnance);
    EXPECT_EQ(player.ordnance_spend, &ship.ordnance);
    EXPECT_EQ(player.gun_rounds, &ship.gun_rounds);
    EXPECT_EQ(player.gun_rounds_spend, &ship.gun_rounds);
    EXPECT_EQ(player.hull_class, savegame::HullClass::zadave);
    EXPECT_EQ(player.credits, std::optional<savegame::Credits>(1234));
    EXPECT_EQ(player.system_name, app.star_systems[fixtures::kSyntheticSpaceSystem].name);
    EXPECT_EQ(player.piracy_ledger, nullptr);  // piracy is not in effect

    const screens::FlightRenderRefs render = app.flight_render_refs();
    EXPECT_EQ(render.world, &app.world);
    EXPECT_EQ(render.cockpits, &app.flight_screen_art.cockpit_assets);
    EXPECT_EQ(render.software_pages, &app.flight_screen_art.software_pages);
    EXPECT_EQ(render.device, app.gpu_device);
    EXPECT_EQ(render.mfd_font, &app.flight_font);
    EXPECT_EQ(render.palette, &app.space_palette);
    EXPECT_EQ(render.gun_types, &app.guns);
    EXPECT_EQ(render.missile_types, &app.missiles);
    EXPECT_EQ(render.launcher_types, &app.launchers);
    EXPECT_EQ(render.encounter_ships, &app.encounter_art);
    EXPECT_EQ(render.plaque_assets, &app.pause_plaque_art);
    EXPECT_EQ(render.comm_faces, &app.comm_presentation);
    EXPECT_EQ(render.pilot_assets, &app.ejected_pilot_art);
    EXPECT_EQ(render.canister_assets, &app.cargo_art);
    EXPECT_EQ(render.asteroid_field, &app.asteroid_field);
    EXPECT_EQ(render.comm_data, &app.comm_data);
    EXPECT_TRUE(render.scanner_can_lock);
    EXPECT_TRUE(render.scanner_itts);
    EXPECT_EQ(render.scanner_range, static_cast<float>(fixtures::kSyntheticRadarRange + 5000));
    EXPECT_EQ(render.scanner_identify_chance, 2);

    const screens::FlightSceneRenderRefs scene = app.flight_scene_render_refs();
    EXPECT_EQ(scene.cockpits, &app.cockpits_gpu);
    EXPECT_EQ(scene.world, &app.world);
    EXPECT_EQ(scene.system, &app.star_systems[fixtures::kSyntheticSpaceSystem]);
    EXPECT_EQ(scene.radar_art, &app.radar_art);
    EXPECT_EQ(scene.cover_texture, app.cover_texture);
    EXPECT_EQ(scene.radar_nav_dot, app.radar_nav_dot);
    EXPECT_TRUE(scene.scanner.fitted);
    EXPECT_EQ(scene.scanner.type, 1);
    EXPECT_EQ(scene.scanner.grade, 3);
    for (const screens::RadarTypeTable& table : scene.radar_tables)
        EXPECT_EQ(table.range, fixtures::kSyntheticRadarRange + 5000);
    EXPECT_EQ(scene.radar_tables[0].r1, 8.0f);
}

// Without a scanner the scanner facts are off, and without a system there is no system record.
TEST(FlightRefs, NoScannerAndNoSystemLeaveThoseFactsEmpty) {
    HeadlessApp h;
    const screens::FlightRenderRefs render = h.app.flight_render_refs();
    EXPECT_FALSE(render.scanner_can_lock);
    EXPECT_EQ(render.scanner_range, 0.0f);
    const screens::FlightSceneRenderRefs scene = h.app.flight_scene_render_refs();
    EXPECT_FALSE(scene.scanner.fitted);
    EXPECT_EQ(scene.system, nullptr);
    EXPECT_FALSE(h.app.flight_player_refs().system_name.has_value());
}

}  // namespace
}  // namespace voidhaul
