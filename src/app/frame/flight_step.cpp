#include "app/frame/flight_step.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/session/equipment_wear.h"
#include "game/universe/mod_base.h"
#include "game/fleet/wing_orders.h"
#include "platform/logging/client_log.h"
#include "sim/world/flight_objects.h"

namespace voidhaul::app {

namespace {

std::string landings_text(const std::optional<std::uint32_t>& landings) {
    if (!landings) return "never back";
    return "back after " + std::to_string(static_cast<long long>(*landings)) + " landings";
}

void clear_base_everywhere(FlightStepContext& c, std::uint64_t index) {
    std::vector<bool>& marks = c.flight.base_open_marks;
    if (marks.size() < index + 1) marks.resize(index + 1, true);
    marks[index] = false;
    if (c.base_bodies)
        for (screens::BaseBodyGpu& body : *c.base_bodies)
            if (body.index >= 0 && static_cast<std::uint64_t>(body.index) == index) body.present = false;
    for (const std::unique_ptr<sim::GameObject>& object : c.world.objects) {
        if (!object || object->kind != sim::ObjectKind::kNavigableBody) continue;
        auto& body = static_cast<sim::NavigableBody&>(*object);
        if (body.base_id < 0 || static_cast<std::uint64_t>(body.base_id) != index) continue;
        body.alive = 0;
        // As a newly spawned body: no comm profile, no comm or landing exchange under way.
        body.comm_profile.clear();
        body.comms = {};
        body.landing = {};
    }
}

}  // namespace

void prepare_flight_roles(FlightStepContext& c) {
    screens::FlightState& flight = c.flight;
    flight.in_no_fire_zone = 0;
    flight.local_combat = c.single_player ? 1 : 0;
    flight.no_fire_zone_test = nullptr;
    if (!c.classic && c.open_universe_now && flight.current_system) {
        const game::JumpRegistry* registry = &c.jump_registry;
        const std::uint32_t system = *flight.current_system;
        flight.no_fire_zone_test = [registry, system](const sim::Vector3& position) {
            return game::in_no_fire_zone(*registry, system, position);
        };
        if (c.world.player) flight.in_no_fire_zone = flight.no_fire_zone_test(c.world.player->position) ? 1 : 0;
    }
    flight.local_ship_damage = c.single_player ? 1 : 0;
}

void apply_base_destructions(FlightStepContext& c) {
    if (c.flight.base_destructions.empty()) return;
    std::vector<game::DestroyedBase>& destroyed = c.session.destroyed_bases;
    for (const game::BaseDestruction& record : c.flight.base_destructions) {
        const bool known = std::any_of(destroyed.begin(), destroyed.end(),
                                       [&](const game::DestroyedBase& d) { return d.base == record.list_key; });
        if (!known) {
            destroyed.push_back({record.list_key, record.respawn_landings});
            screens::log_message(screens::Info, "mods", "%s (%s) destroyed by %s; %s", record.name.c_str(),
                                 record.key.c_str(), record.cause.c_str(),
                                 landings_text(record.respawn_landings).c_str());
        }
        clear_base_everywhere(c, record.record_index);
    }
    c.flight.base_destructions.clear();
    if (c.hooks.show_destroyed_base_ruins) c.hooks.show_destroyed_base_ruins();
}

bool run_flight_step(FlightStepContext& c) {
    screens::FlightState& flight = c.flight;
    const FlightStepHooks& h = c.hooks;
    prepare_flight_roles(c);
    if (h.local_ship_lifecycle) h.local_ship_lifecycle();
    const bool flyby_holds = c.jump_sequence_showing && h.flyby_holds_clock && h.flyby_holds_clock();

    const std::array<std::int16_t, 9> standing = c.session.faction_standing;
    const std::array<std::int16_t, 9> kills = c.session.faction_kills;
    flight.autopilot_hold = c.autopilot_flyby ? 1 : 0;

    const std::uint64_t now = c.clock ? c.clock() : 0;
    const bool active = c.on_flight_screen && !flyby_holds && !c.midgame_freezes_clock;
    const bool land = h.update ? h.update(now, active) : false;

    if (c.session.faction_standing != standing || c.session.faction_kills != kills)
        game::refresh_kill_breakdown(c.session);
    if (h.record_owned_ship_combat) h.record_owned_ship_combat();
    if (h.park_returned_wingmen) h.park_returned_wingmen();

    const std::uint64_t wingmen = h.wingmen_in_flight ? h.wingmen_in_flight() : 0;
    const bool wing_orders = h.wing_orders_in_effect && h.wing_orders_in_effect();
    flight.wing_contact_offered = game::wing_comm_contact_offered(wing_orders, wingmen) ? 1 : 0;
    flight.piracy_offered = h.piracy_offered_now && h.piracy_offered_now() ? 1 : 0;
    flight.piracy_offered_at_ns = c.clock ? c.clock() : 0;

    apply_base_destructions(c);

    if (c.on_flight_screen && flight.local_ship_damage && !flight.player_killed)
        game::store_equipment_condition(flight.equipment_condition, c.session.flown_ship);
    return land;
}

}  // namespace voidhaul::app
