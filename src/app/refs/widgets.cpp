#include <algorithm>

#include "app/client_app.h"
#include "formats/texts/i18n.h"
#include "game/session/guild_office.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/universe/stock_base_hosts.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "screens/base/dealer_screen.h"
#include "screens/nav/map.h"
#include "ui/fleet_options.h"

using namespace voidhaul;

namespace {

constexpr float kVendorShipLineWidth = 156;
constexpr std::uint16_t kSecretCompartmentUnits = 20;

// The registered hull of the loadout without any stock-hull override: its ships-mod hull when
// the registry holds one of that key and of the loadout's class, else the stock profile.
const game::HullProfile* registered_profile(const game::ShipLoadout& loadout) {
    if (const game::HullProfile* mod = game::mod_hull_profile(loadout.mod_hull_key); mod && mod->hull_class == loadout.hull)
        return mod;
    return game::hull_profile(loadout.hull);
}

}  // namespace

bool ClientApp::hired_wingmen_in_effect() { return game_client == nullptr && ui::hired_wingmen_enabled(); }

screens::VendorRenderRefs ClientApp::vendor_render_refs() {
    return {gpu_device, &own_font, &own_font_palette, &base_font, &dealer_palette};
}

screens::CommodityRenderRefs ClientApp::commodity_render_refs() { return {gpu_device, &base_font, &dealer_palette}; }

screens::GuildBoardRenderRefs ClientApp::guild_board_render_refs(bool merchants) {
    const std::size_t guild = merchants ? 0 : 1;
    return {gpu_device, &base_font, &guild_palettes[guild], &guild_board_pictures[guild]};
}

screens::MissionTerminalRenderRefs ClientApp::mission_terminal_render_refs() {
    return {gpu_device, &base_font, &terminal_palette};
}

screens::SoftwareBoothRenderRefs ClientApp::software_booth_render_refs() { return {gpu_device, &base_font, &booth_palette}; }

screens::VendorPlayerRefs ClientApp::vendor_player_refs() {
    const bool hired = hired_wingmen_in_effect();
    const game::DealerServiceTarget target = game::dealer_service_target(session, deployments, hired, selected_service_ship);
    screens::VendorPlayerRefs refs = screens::make_vendor_player_refs(
        session.credits, *target.loadout, repair_ship_art, repair_ship_gpu_art, picker_regions, &dealer_base);
    if (target.pilot) refs.wingman_hold_load = game::wingman_hold_used(target.pilot->cargo);
    else selected_service_ship = 0;

    const std::vector<game::ServiceShip> ships = game::dealer_service_ships(session, deployments, hired);
    auto shown = std::find_if(ships.begin(), ships.end(),
                              [this](const game::ServiceShip& s) { return s.id == selected_service_ship; });
    if (shown == ships.end()) shown = ships.begin();
    if (g_iExperienceMode != 0 && !shown->ship_name.empty()) {
        const std::vector<std::string> candidates = game::dealer_service_ship_names(
            *shown, i18n::for_fonts(shown->ship_name), screens::kVendorLabelShip.text());
        for (const std::string& line : candidates)
            if (screens::vendor_ship_line_width(line, base_font) <= kVendorShipLineWidth) {
                refs.ship_line = line;
                break;
            }
        if (refs.ship_line.empty() && !candidates.empty()) refs.ship_line = candidates.back();
    } else if (ships.size() > 1) {
        refs.ship_line = game::dealer_service_ship_name(*shown, screens::kVendorLabelShip.text());
    }
    return refs;
}

std::uint16_t ClientApp::own_hold_limit(std::uint16_t capacity) {
    const game::ShipLoadout& loadout = session.flown_ship;
    const game::HullProfile* registered = registered_profile(loadout);
    const game::HullProfile* in_effect = game::hull_profile_of(loadout);
    const bool expansion =
        registered && registered->cargo_capacity != 0 && registered->cargo_capacity < capacity;
    const std::uint16_t percent = game::ship_cargo_expansion_percent_in_effect(loadout);
    if (registered && in_effect && registered->cargo_capacity != in_effect->cargo_capacity)
        return expansion ? game::scale_hold(in_effect->cargo_capacity, percent) : in_effect->cargo_capacity;
    if (percent == game::kStockCargoExpansionPercent) return capacity;
    if (expansion) return game::ship_hull_cargo_limit_in_effect(loadout, true);
    return capacity;
}

screens::CommodityPlayerRefs ClientApp::commodity_player_refs() {
    const std::vector<game::ExchangeHold> holds = game::exchange_holds(session, deployments, hired_wingmen_in_effect());
    auto found = std::find_if(holds.begin(), holds.end(),
                              [this](const game::ExchangeHold& h) { return h.id == selected_exchange_hold; });
    if (found == holds.end()) {
        selected_exchange_hold = 0;
        found = holds.begin();
    }
    const bool expansion_game = g_iGameMode != 0;
    if (game::HiredPilot* pilot = game::find_pilot(session, found->id)) {
        screens::CommodityPlayerRefs refs = screens::make_commodity_player_refs(
            session.credits, pilot->cargo, found->capacity, session.base, expansion_game, 0);
        refs.wingman_hold = true;
        refs.hold_line = game::exchange_hold_name(*found, screens::kCommodityLabelHold.text());
        return refs;
    }
    const std::uint16_t hidden = session.flown_ship.secret_compartment ? kSecretCompartmentUnits : 0;
    std::optional<std::uint16_t> limit;
    if (session.flown_ship.cargo_capacity) limit = own_hold_limit(*session.flown_ship.cargo_capacity);
    screens::CommodityPlayerRefs refs =
        screens::make_commodity_player_refs(session.credits, session.cargo, limit, session.base, expansion_game, hidden);
    if (holds.size() > 1) refs.hold_line = game::exchange_hold_name(holds.front(), screens::kCommodityLabelHold.text());
    refs.piracy = commodity_piracy_context();
    return refs;
}

screens::GuildBoardPlayerRefs ClientApp::guild_board_player_refs() {
    refresh_mission_link_skips({});
    screens::GuildBoardPlayerRefs refs = screens::make_guild_board_player_refs(
        session, mission_universe, nav_point_claims, session.base, g_iGameMode != 0, startup_names);
    refs.board_offers = board_offers_for(current_screen == merchants_guild_screen ? misntext::BoardKind::merchants
                                                                                   : misntext::BoardKind::mercenaries);
    if (g_iExperienceMode != 0) {
        refs.no_jump_drive = !session.flown_ship.jump_drive;
        refs.difficulty = game::difficulty_pilot(session);
    }
    if (refs.board_offers && !refs.board_offers->site.mod_base_key.empty()) refs.site_value = refs.board_offers->site.base;
    return refs;
}

screens::MissionTerminalPlayerRefs ClientApp::mission_terminal_player_refs() {
    refresh_mission_link_skips({});
    const bool classic = g_iExperienceMode == 0;
    screens::MissionTerminalPlayerRefs refs = screens::make_mission_terminal_player_refs(
        session, mission_universe, nav_point_claims, session.base, g_iGameMode != 0, startup_names,
        !classic && !session.flown_ship.jump_drive);
    refs.board_offers = board_offers_for(misntext::BoardKind::terminal);
    if (!classic) refs.difficulty = game::difficulty_pilot(session);
    if (refs.board_offers && !refs.board_offers->site.mod_base_key.empty()) refs.site_value = refs.board_offers->site.base;
    return refs;
}

screens::SoftwareBoothPlayerRefs ClientApp::software_booth_player_refs() {
    return screens::make_software_booth_player_refs(session.credits, session.flown_ship.scanner,
                                                    session.flown_ship.scanner_damage_pct, session.quadrant_maps,
                                                    &session.flown_ship.mod_items);
}

bool ClientApp::cycle_vendor_service_ship() {
    const std::vector<game::ServiceShip> ships = game::dealer_service_ships(session, deployments, hired_wingmen_in_effect());
    if (ships.size() < 2 || vendor_widget.hardpoint_picker_open) return false;
    selected_service_ship = game::next_dealer_service_ship(ships, selected_service_ship);
    const screens::VendorRenderRefs render = vendor_render_refs();
    const screens::VendorPlayerRefs player = vendor_player_refs();
    screens::vendor_service_changed(vendor_widget, dealer_rows, player, render);
    return true;
}

bool ClientApp::cycle_commodity_hold() {
    const std::vector<game::ExchangeHold> holds = game::exchange_holds(session, deployments, hired_wingmen_in_effect());
    if (holds.size() < 2) return false;
    selected_exchange_hold = game::next_exchange_hold(holds, selected_exchange_hold);
    const screens::CommodityRenderRefs render = commodity_render_refs();
    const screens::CommodityPlayerRefs player = commodity_player_refs();
    screens::commodity_hold_changed(commodity_widget, market_rows, player, render);
    return true;
}

bool ClientApp::merchant_monitor_fading() {
    if (current_screen != merchants_guild_screen || merchants_guild_screen < 0 || guild_board_pictures[0].empty())
        return false;
    return merchants_board.exit_ns != 0 || screens::guild_board_activate_anim_playing(merchants_board, GameTicksNS());
}

bool ClientApp::guild_board_scanning() {
    if (current_screen == merchants_guild_screen && merchants_guild_screen >= 0 && merchants_board.scanning) return true;
    if (current_screen == mercenaries_guild_screen && mercenaries_guild_screen >= 0) return mercenaries_board.scanning;
    return false;
}

screens::NavPlayerRefs ClientApp::nav_player_refs() {
    std::uint8_t system = 0;
    if (flight.current_system) {
        system = *flight.current_system;
    } else if (const auto it = base_to_system.find(session.base); it != base_to_system.end()) {
        system = it->second;
    }
    screens::NavPlayerRefs refs = screens::make_nav_player_refs(
        system, session.plot_mission_file, session.quadrant_maps, flight_world.player_position, flight.jump_fuel,
        game::ship_jump_drive_tank(session.flown_ship), &session.route_legs);
    refs.route_locks = current_route_locks();
    refs.destroyed_bases = game_client ? &game_client->destroyed_bases : &session.destroyed_bases;
    if (screens::navmap_field_marks_enabled(g_iExperienceMode == 0, g_bNavAsteroidFieldMarks))
        refs.field_marks = &session.visited_fields;
    if (game_client) {
        refs.destroyed_base_codes = game_client->destroyed_base_codes;
    } else {
        for (const game::StockBaseHost& host : stock_base_hosts)
            if (game::stock_base_destroyed_now(stock_base_hosts, session.destroyed_bases, host.code))
                refs.destroyed_base_codes.push_back(host.code);
    }
    const auto carry = [this, &refs](const mission::Mission* mission, std::vector<bool> flags) {
        screens::NavCarriedMission entry;
        entry.mission = mission;
        entry.target_flags = std::move(flags);
        for (const mission::CastMember& member : mission->cast) {
            const aids::DialogueProfile* profile = comm_data.find(member.name);
            entry.cast_names.push_back(profile ? profile->name : std::string());
        }
        entry.destination_name = mod_destination_name(*mission);
        refs.carried_missions.push_back(std::move(entry));
    };
    for (const game::MissionSlot& slot : mission_runtime.slots) {
        if (!slot.active || !slot.mission) continue;
        std::vector<bool> flags;
        for (const auto& target : slot.targets) flags.push_back(target[3] != 0);
        carry(slot.mission, std::move(flags));
    }
    if (refs.carried_missions.empty()) {
        if (session.plot_mission_file) carry(&*session.plot_mission_file, {});
        for (const game::SideMission& side : session.side_missions) carry(&side.mission, {});
    }
    return refs;
}

screens::NavRenderRefs ClientApp::nav_render_refs() { return {gpu_device, &flight_font, &space_palette}; }
