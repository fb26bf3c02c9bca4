#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "audio/voc.h"
#include "game/netmsg/comm_send_request.h"
#include "game/session/player_session.h"
#include "screens/space/asteroid_field.h"
#include "screens/flight/state.h"
#include "sim/world/flight_world.h"

// The end of a frame's update part: what flight changed goes into the pilot's session, the
// chosen comm lines go out, the landing the flight update decided starts, and the death,
// fly-by and jump sequences end on time. Plain records and callables, so it runs headless.
// Main thread.
namespace voidhaul::app {

// The autopilot fly-by ends once it has shown longer than this.
inline constexpr std::uint64_t kFlybyShowNs = 4'097'656'249;

// The three timed flight sequences: their showing flags and clocks (game clock, ns).
struct FlightSequences {
    bool& death;
    bool& flyby;
    bool& jump;
    std::uint64_t death_start_ns = 0;
    std::optional<std::uint64_t> death_duration_ns;  // none: no timed end
    std::uint64_t flyby_start_ns = 0;
    std::uint64_t jump_end_ns = 0;
    bool* jump_charge_up_reported = nullptr;
};

// The multiplayer game client as the after-flight step uses it; absent in single player.
struct SessionLink {
    int state = 0;                  // 3: joined and flying
    bool landing_answered = false;  // the server's landing answer, cleared by the launch report
    bool hyperjump_granted = false;
    std::function<void(const game::netmsg::CommSendRequest&)> send_comm_line;
    std::function<void(std::uint8_t code, std::uint8_t alias)> request_landing;  // alias 255: none
    std::function<void()> report_jump_charge_up_complete;
    const std::map<std::uint32_t, std::uint32_t>* server_ids = nullptr;  // contact id -> server ship id
};

// A landing target a multiplayer landing request names.
struct LandingTarget {
    std::uint8_t code = 0;
    std::uint8_t alias = 255;
};

struct AfterFlightHooks {
    std::function<bool()> in_flight;  // asked again after each call that may change the screen
    std::function<void(std::uint64_t now_ns)> rebuild_mfds;
    std::function<void()> give_wing_orders;
    std::function<void()> service_piracy;
    std::function<void()> service_refuel;
    std::function<void()> landing_cutscene;
    // The mod base of an engine-built system or the nearest stock base; none when neither.
    std::function<std::optional<LandingTarget>()> landing_target;
    std::function<void()> dismiss_death;
    std::function<void()> dismiss_flyby;
    std::function<bool()> begin_jump_midgame;  // false when no midgame starts
    std::function<void()> complete_jump_transition;
};

struct AfterFlightContext {
    screens::FlightState& flight;
    sim::World& world;
    game::PlayerSession& session;
    FlightSequences sequences;
    std::uint64_t now_ns = 0;  // the game clock
    bool land_now = false;     // the flight update's decision of this frame
    bool landing_midgame = false;  // a modal midgame of the landing kind presents
    bool* landing_requested = nullptr;  // the multiplayer session's; set once a request went out
    SessionLink* link = nullptr;        // null in single player
    screens::AsteroidFieldState* asteroid_field = nullptr;
    const voc::Sample* asteroid_warning = nullptr;
    const voc::Sample* ship_warning = nullptr;
    std::optional<std::array<float, 4>> stock_armour_maxima;  // of the flown hull, when known
    AfterFlightHooks hooks;
};

// The flight's armour and shield power into the session: nothing while a facing has no armour
// maximum or the player was killed; scaled to the fitted armour's strength over the hull's
// stock maxima when those are known. True when carried.
bool carry_flight_armour(const screens::FlightState& flight, const std::optional<std::array<float, 4>>& stock_maxima,
                         game::ShipLoadout& ship);

// What becomes of one chosen comm line.
enum class CommLineRoute : std::uint8_t { deliver_locally, send, drop };
CommLineRoute route_comm_line(const screens::FlightState& flight, const sim::comms::CommLine& line,
                              const SessionLink* link, game::netmsg::CommSendRequest& request);

// The fly-by has shown long enough to end.
bool flyby_due(std::uint64_t now_ns, std::uint64_t start_ns);

void run_after_flight_step(AfterFlightContext& c);

}  // namespace voidhaul::app
