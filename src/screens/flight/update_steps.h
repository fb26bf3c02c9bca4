#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/economy/mining_rules.h"
#include "screens/combat/asteroid_mining.h"
#include "screens/flight/control_input.h"
#include "screens/flight/state.h"
#include "screens/combat/player_beam_fire.h"
#include "sim/ship/autopilot_state.h"
#include "sim/weapons/ordnance_launch.h"
#include "sim/ship/player_energy.h"
#include "sim/weapons/shot_contacts.h"
#include "sim/ship/control.h"
#include "sim/values/matrix3x3.h"
#include "sim/world/flight_world.h"

// The step groups of one flight frame, in the order the frame update runs them. Each group
// reads and writes the frame's record; nothing outlives the frame but the flight state.
namespace voidhaul::sim {
struct FlightCaptureSession;
}

namespace voidhaul::screens {

struct ProjectileHitExtras;

// The frame's locals that pass from one step to a later one.
struct FlightFrame {
    FlightState& state;
    sim::World& world;
    sim::AutopilotState& autopilot;
    const FlightPlayerRefs& player;
    const FlightRenderRefs& render;
    const std::vector<sectors::System>& systems;
    std::uint64_t now_ns = 0;
    std::uint64_t previous_ns = 0;  // the clock of the frame before
    float dt = 0.0f;
    bool classic = false;

    std::size_t damage_slots = 0;           // of the flown cockpit, at the frame start
    std::array<float, 3> spin_start{};      // the tumble at the frame start
    sim::Matrix3x3 orientation_start{};     // the ship's before this frame's turn
    FlightControlFrame controls;
    sim::ShipControlInput input;
    sim::PlayerEnergyStepReport energy;
    float aimed_speed = 0.0f;
    std::int32_t manned_seat = -1;  // -1 the pilot flies
    bool mining_enabled = false;
    std::array<bool, 8> crew_fire{};
    std::vector<sim::PlanetTarget> planets;
    std::vector<std::size_t> planet_indices;  // into FlightState::destructible_planets
    std::vector<std::uint64_t> planet_strikes;
    std::optional<sim::OrdnanceLockContext> lock;
    bool fire_allowed = true;
    bool land = false;

    // Mining and beam fire: the rules and field of the frame, the hit pass's mining context
    // (none without one) and the player's beams with their gun slots
    const game::MiningRules* mining_rules = nullptr;
    std::optional<game::MiningFieldKey> mining_field;
    std::optional<AsteroidMiningPass> mining;
    PlayerBeamFireList beams;

    // The ship flies: alive and in the world.
    bool alive() const { return state.ship_alive != 0 && world.player != nullptr; }
};

// Time: the frame time in seconds, or none when the frame advances nothing. Records the clock
// and clears the tick flag either way.
std::optional<float> flight_frame_time(FlightState& state, std::uint64_t now_ns, bool active);
// The stock 0.0515 s tick: due once the gathered time reaches it; the remainder is dropped.
void flight_tick_sim_step(FlightState& state, float dt);

// Hull contacts, with the player's hull as the passes see it.
void flight_frame_hull_contacts(FlightFrame& frame);
// Hosted bases, the devices, energy, the control record, capture, turning and throttle.
void flight_frame_controls(FlightFrame& frame);
// Mining permission, the turret crews and the ship's motion.
void flight_frame_crews_and_motion(FlightFrame& frame);
// The NPC step over `ai_dt` seconds.
void flight_frame_npc_ai(FlightFrame& frame, float ai_dt);
// NPC deflections and the AI timing trace.
void flight_frame_npc_deflections(FlightFrame& frame);
// The beams fired, planet targets, the mining context, rounds and beams meeting what they
// hit, what was mined, planets destroyed, and the beams shown.
void flight_frame_projectile_hits(FlightFrame& frame);
// The mining rule is live for the ship in the field it works.
bool flight_frame_mining_live(const FlightFrame& frame);
// The hit pass's mining context, with mining on and the ship flying in a field.
void flight_frame_mining_context(FlightFrame& frame);
// What the hit pass mined: the log, plaques and worn gate goods; the ready notice.
void flight_frame_mining_results(FlightFrame& frame);
// The beams the gun slots fired since the last frame, for the hit pass.
void flight_frame_beam_fire(FlightFrame& frame);
// The beams' outcome back to their marks and to the view.
void flight_frame_beam_presentation(FlightFrame& frame);
// Dying ships, the hit flash, targeting and repair.
void flight_frame_ship_destructions(FlightFrame& frame);
// The world moves; base comms and landing, sounds, charges and cooldowns.
void flight_frame_world_tick(FlightFrame& frame);
// Rounds advance and expire; mines, decoys and the missile warning; the weapon selection.
void flight_frame_projectiles(FlightFrame& frame);
// Lock, no-fire zone, guns, tractor beams and ordnance.
void flight_frame_weapons(FlightFrame& frame);
// The energy trace, the speed readout, the chase HUD text and the ship's name.
void flight_frame_readouts(FlightFrame& frame);

// The speed readout's text from the set and current speed (and the cockpit's shield numbers);
// its items and textures are rebuilt only when the text changed, and only with a device and a
// font. True when the text changed.
bool refresh_flight_speed_readout(FlightState& state, const FlightRenderRefs& render);

// The rock field when its rocks collide; null without one.
AsteroidFieldState* flight_frame_collidable_field(const FlightFrame& frame);
// The combat art and sounds the hit passes need are all there.
bool flight_frame_hull_target_ready(const FlightFrame& frame);
// The player refs' standing, or a process-wide blank one without it.
sim::PlayerFactionState& flight_frame_factions(const FlightFrame& frame);
// The hit pass with the player's hull built as the contact pass builds it.
void flight_frame_projectile_hits_with_target(FlightFrame& frame, const ProjectileHitExtras& extras);

// The flight capture of "Capture Flight Input"; one for the process.
sim::FlightCaptureSession& flight_capture_session();

}  // namespace voidhaul::screens
