#include "screens/combat/mining.h"
#include "screens/flight/update_steps.h"
#include "screens/combat/player_beam_fire.h"

// The frame's mining and beam steps around the hit pass.
namespace voidhaul::screens {

namespace {

const std::vector<savegame::CargoEntry>* frame_hold(const FlightFrame& frame) {
    return frame.player.cargo_hold ? frame.player.cargo_hold : frame.player.cargo;
}

FlightMiningInputs mining_inputs(const FlightFrame& frame) {
    FlightMiningInputs in;
    in.rules = frame.mining_rules;
    in.field = *frame.mining_field;
    in.ship = flight_mining_ship_state(frame.state, *frame.world.player, frame.autopilot.active);
    in.cargo = frame_hold(frame);
    in.mounts = frame.player.guns;
    in.player_id = frame.world.player->id;
    in.canisters = frame.render.canister_assets;
    return in;
}

bool mining_works(const FlightFrame& frame) {
    return frame.mining_enabled && frame.alive() && frame.mining_rules && frame.mining_field;
}

}  // namespace

bool flight_frame_mining_live(const FlightFrame& frame) {
    if (!frame.mining_rules || !frame.mining_field || !frame.world.player) return false;
    return flight_mining_live(frame.state, mining_inputs(frame));
}

void flight_frame_mining_context(FlightFrame& frame) {
    if (mining_works(frame)) frame.mining = flight_mining_pass(frame.state, mining_inputs(frame));
}

void flight_frame_mining_results(FlightFrame& frame) {
    if (frame.mining && frame.mining_rules)
        flight_mining_report(frame.state, *frame.mining, *frame.mining_rules, frame.player.cargo_hold);
    if (mining_works(frame)) flight_mining_ready_notice(frame.state, mining_inputs(frame));
}

void flight_frame_beam_fire(FlightFrame& frame) {
    if (!frame.world.player || !frame.player.guns || !frame.render.gun_types) return;
    frame.beams = collect_player_beam_fire(frame.state, *frame.world.player, *frame.player.guns,
                                           *frame.render.gun_types, frame.now_ns);
}

void flight_frame_beam_presentation(FlightFrame& frame) {
    present_player_beam_fire(frame.state, frame.beams, frame.now_ns);
}

}  // namespace voidhaul::screens
