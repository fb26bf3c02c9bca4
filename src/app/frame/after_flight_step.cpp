#include "app/frame/after_flight_step.h"

#include <algorithm>

#include "audio/sound_effects.h"
#include "formats/saves/savegame_engine.h"
#include "game/bases/comm_binding.h"
#include "game/session/equipment_wear.h"
#include "screens/space/encounter_ship_update.h"
#include "screens/cameras/flight.h"
#include "sim/comms/contacts.h"

namespace voidhaul::app {

namespace {

bool ask(const std::function<bool()>& hook) { return hook && hook(); }
void run(const std::function<void()>& hook) {
    if (hook) hook();
}

void proximity_warnings(AfterFlightContext& c) {
    if (!c.world.player) return;
    const sim::GameObject& player = *c.world.player;
    if (c.asteroid_field && screens::asteroid_proximity_cue_due(*c.asteroid_field, player, c.now_ns) &&
        c.asteroid_warning)
        audio::play_sfx(*c.asteroid_warning);
    if (screens::ship_proximity_cue_due(c.world, player) && c.ship_warning) audio::play_sfx(*c.ship_warning);
}

void carry_weapons_and_view(AfterFlightContext& c) {
    const screens::FlightState& flight = c.flight;
    game::RememberedWeaponState& weapons = c.session.remembered_weapons;
    weapons.captured = true;
    for (std::size_t i = 0; i < 8; ++i) weapons.gun_switches[i] = flight.gun_toggles[i] != 0;
    weapons.selected_ordnance = flight.selected_ordnance;
    weapons.extra_switch = flight.itts_on != 0;

    const std::uint64_t view = screens::flight_view_now(flight, c.world.player);
    if (view & 0xFF) {
        c.session.view_at_launch = screens::flight_view_at_launch_from(view, c.session.view_at_launch);
        if ((view >> 40) & 0xFF) c.session.hud_choice_recorded = true;
    }

    const sim::ShieldArmourState& shields = flight.shields;
    if (shields.has_shield && shields.shield_levels > 0 && shields.shield_damage_percent < 100.0f)
        c.session.flown_ship.shield_level = std::clamp(shields.shield_level, 0, shields.shield_levels);
}

void send_or_deliver_comm_lines(AfterFlightContext& c) {
    for (const sim::comms::CommLine& line : c.flight.queued_comm_lines) {
        game::netmsg::CommSendRequest request;
        switch (route_comm_line(c.flight, line, c.link, request)) {
            case CommLineRoute::deliver_locally: {
                sim::comms::CommContact contact{
                    line.speaker_id, line.kind == sim::comms::SpeakerKind::kBase ? std::uint8_t{1} : std::uint8_t{0},
                    line.base_id, line.profile_key};
                sim::comms::deliver_player_line(c.world, contact, line.code, c.world.player ? c.world.player->id : 0);
                break;
            }
            case CommLineRoute::send:
                if (c.link->send_comm_line) c.link->send_comm_line(request);
                break;
            case CommLineRoute::drop:
                break;
        }
    }
    c.flight.queued_comm_lines.clear();
}

void land(AfterFlightContext& c) {
    if (!c.land_now || c.landing_midgame) return;
    if (!c.link) {
        run(c.hooks.landing_cutscene);
        return;
    }
    if (!c.landing_requested || *c.landing_requested || c.link->landing_answered || c.link->state != 3 ||
        !c.flight.ship_alive || !c.flight.current_system || !c.world.player)
        return;
    const std::optional<LandingTarget> target = c.hooks.landing_target ? c.hooks.landing_target() : std::nullopt;
    if (!target) return;
    *c.landing_requested = true;
    if (c.link->request_landing) c.link->request_landing(target->code, target->alias);
}

void end_sequences(AfterFlightContext& c) {
    FlightSequences& s = c.sequences;
    if (s.death && s.death_duration_ns && c.now_ns - s.death_start_ns >= *s.death_duration_ns)
        run(c.hooks.dismiss_death);
    if (s.flyby && flyby_due(c.now_ns, s.flyby_start_ns)) run(c.hooks.dismiss_flyby);
    if (s.jump && c.now_ns >= s.jump_end_ns) {
        s.jump = false;
        if (c.link && c.link->hyperjump_granted) {
            if (s.jump_charge_up_reported) *s.jump_charge_up_reported = true;
            run(c.link->report_jump_charge_up_complete);
        }
        if (!ask(c.hooks.begin_jump_midgame)) run(c.hooks.complete_jump_transition);
    }
}

}  // namespace

bool carry_flight_armour(const screens::FlightState& flight, const std::optional<std::array<float, 4>>& stock_maxima,
                         game::ShipLoadout& ship) {
    const sim::ShieldArmourState& shields = flight.shields;
    for (const float maximum : shields.armour_capacity)
        if (!(maximum > 0.0f)) return false;
    if (flight.player_killed) return false;
    std::array<float, 4> armour = shields.armour;
    if (stock_maxima && ship.armor >= 0 && ship.armor <= 2) {
        const float strength =
            savegame::armor_facing_value(static_cast<savegame::ArmorType>(static_cast<std::uint8_t>(ship.armor)));
        if (strength != 0.0f)
            for (std::size_t i = 0; i < 4; ++i)
                if ((*stock_maxima)[i] > 0.0f) armour[i] = armour[i] * strength / (*stock_maxima)[i];
    }
    ship.armor_current = armour;
    ship.shield_generator_damage_pct = shields.shield_damage_percent;
    return true;
}

CommLineRoute route_comm_line(const screens::FlightState& flight, const sim::comms::CommLine& line,
                              const SessionLink* link, game::netmsg::CommSendRequest& request) {
    if (line.kind == sim::comms::SpeakerKind::kBase) {
        const game::BaseCommBinding* binding = game::binding_for_record(flight.base_comm_bindings, line.base_id);
        // The landing request to a base without a comm profile is the stock exchange, answered here.
        if (line.code == 10 && (!binding || binding->comm_profile.empty())) return CommLineRoute::deliver_locally;
        if (!link) return CommLineRoute::deliver_locally;
        if (line.base_id < 0) return CommLineRoute::drop;
        request = {true, 0, static_cast<std::uint8_t>(line.base_id), line.code};
        return CommLineRoute::send;
    }
    if (!link) return CommLineRoute::deliver_locally;
    if (!link->server_ids) return CommLineRoute::drop;
    const auto found = link->server_ids->find(line.speaker_id);
    if (found == link->server_ids->end()) return CommLineRoute::drop;
    request = {false, found->second, 0, line.code};
    return CommLineRoute::send;
}

bool flyby_due(std::uint64_t now_ns, std::uint64_t start_ns) {
    return now_ns > start_ns && now_ns - start_ns > kFlybyShowNs;
}

void run_after_flight_step(AfterFlightContext& c) {
    if (ask(c.hooks.in_flight)) {
        proximity_warnings(c);
        if (ask(c.hooks.in_flight)) {
            carry_weapons_and_view(c);
            // A session the server runs never takes the wear: the server owns it.
            if (carry_flight_armour(c.flight, c.stock_armour_maxima, c.session.flown_ship) &&
                c.flight.local_ship_damage)
                game::store_equipment_condition(c.flight.equipment_condition, c.session.flown_ship);
            if (ask(c.hooks.in_flight) && c.flight.sim_step_due && c.hooks.rebuild_mfds) c.hooks.rebuild_mfds(c.now_ns);
        }
    }
    send_or_deliver_comm_lines(c);
    if (!c.flight.queued_wing_orders.empty()) run(c.hooks.give_wing_orders);
    if (ask(c.hooks.in_flight)) run(c.hooks.service_piracy);
    run(c.hooks.service_refuel);
    land(c);
    end_sequences(c);
}

}  // namespace voidhaul::app
