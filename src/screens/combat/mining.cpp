#include "screens/combat/mining.h"

#include "game/universe/world_placement.h"
#include "input/game_settings.h"
#include "platform/logging/client_log.h"
#include "screens/combat/gun_groups.h"
#include "screens/flight/landing_requests.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

// The hit pass and the ready notice share one set of texts, built once.
const game::MiningTexts& mining_texts() {
    static const game::MiningTexts texts = game::localized_mining_texts();
    return texts;
}

const std::vector<savegame::CargoEntry>& hold_or_empty(const std::vector<savegame::CargoEntry>* cargo) {
    static const std::vector<savegame::CargoEntry> kEmpty;
    return cargo ? *cargo : kEmpty;
}

}  // namespace

std::optional<game::MiningFieldKey> flight_mining_field(const FlightState& state,
                                                        const std::vector<sectors::System>& systems,
                                                        const sim::Vector3& position) {
    if (!state.current_system || *state.current_system >= systems.size()) return std::nullopt;
    const std::optional<std::uint64_t> zone = game::asteroid_field_zone_index(systems[*state.current_system], position);
    if (!zone || *zone > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
    return game::MiningFieldKey{static_cast<std::int32_t>(*state.current_system), static_cast<std::int32_t>(*zone)};
}

game::MiningShipState flight_mining_ship_state(const FlightState& state, const sim::GameObject& ship,
                                               bool autopilot_active) {
    return {sim::length(ship.velocity), state.afterburner_on != 0, autopilot_active || state.autopilot_hold != 0};
}

std::vector<std::uint8_t> turret_mount_flags(const sim::PlayerHardpointLayout& layout,
                                             const std::vector<savegame::GunMount>& mounts) {
    std::vector<std::uint8_t> flags;
    flags.reserve(mounts.size());
    for (const savegame::GunMount& mount : mounts) {
        const bool turret =
            mount.hardpoint > 31 || classify_hardpoint(layout, mount.hardpoint).role == HardpointRole::kTurret;
        flags.push_back(turret ? 1 : 0);
    }
    return flags;
}

AsteroidMiningPass flight_mining_pass(FlightState& state, const FlightMiningInputs& in) {
    AsteroidMiningPass pass;
    pass.rules = in.rules;
    pass.tally = &state.mining_tally;
    pass.field_key = in.field;
    pass.ship_state = in.ship;
    pass.cargo = &hold_or_empty(in.cargo);
    if (in.mounts) pass.turret_mounts = turret_mount_flags(state.hardpoint_layout, *in.mounts);
    pass.player_id = in.player_id;
    pass.texts = &mining_texts();
    if (const CargoCanisterAssets* canisters = in.canisters) {
        pass.spawn_pod = [canisters](FlightObjects& objects, const OrePodRequest& r) {
            const std::vector<sim::CanisterRecord> contents{{r.commodity, r.units, 0}};
            return spawn_cargo_canister_along(objects, r.position, r.velocity, 0.0f,
                                              static_cast<CargoLaunchLaw>(r.launch_law), contents, *canisters,
                                              r.direction, r.seed, r.now_ns);
        };
    }
    return pass;
}

void flight_mining_report(FlightState& state, const AsteroidMiningPass& pass, const game::MiningRules& rules,
                          std::vector<savegame::CargoEntry>* hold) {
    if (pass.pods > 0) {
        const game::MiningFieldTally* field = state.mining_tally.find(pass.field_key);
        log_message(Info, "mining",
                         "field system=%d zone=%d: ore pods dropped this pass=%d, this flight=%d of %d",
                         pass.field_key.system, pass.field_key.zone, pass.pods, field ? field->pods : 0, rules.budget);
    }
    for (const std::string& text : pass.messages) {
        log_message(Info, "mining", "plaque: %s", text.c_str());
        if (g_bShowMissionFeedback) state.progress_plaques.texts.push_back(text);
    }
    if (pass.worn > 0 && hold) {
        const std::int32_t used = game::use_up_mining_gate(rules, *hold, pass.worn);
        if (used > 0)
            log_message(Info, "mining", "gate good worn: %d %s used up", used,
                             used == 1 ? "unit" : "units");
    }
}

bool flight_mining_live(const FlightState& state, const FlightMiningInputs& in) {
    return in.rules && game::mining_rule_live(*in.rules, in.ship, hold_or_empty(in.cargo), state.mining_tally, in.field);
}

void flight_mining_ready_notice(FlightState& state, const FlightMiningInputs& in) {
    if (!in.rules) return;
    const std::string tag =
        game::mining_ready_tag(*in.rules, state.mining_tally, in.field, flight_mining_live(state, in), mining_texts());
    if (!tag.empty()) show_message_line_notice(state, tag);
}

}  // namespace voidhaul::screens
