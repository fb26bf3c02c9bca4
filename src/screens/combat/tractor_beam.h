#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/world/flight_objects.h"
#include "sim/ship/player_hardpoint_layout.h"

// The rules of the Tractor Beam: which beams are on, the per-frame gate, the hold room, the
// energy payment, the pull and capture of a pod, and where the beam is drawn from.
namespace voidhaul::screens {

inline constexpr float kTractorBeamRange = 10000.0f;

struct TractorBeam {
    int launcher = -1;  // index in the fitted launcher list
    std::uint32_t target = 0;
    bool paid = false;
};

enum class TractorTargetKind : int { kNothing = 0, kNpcShip = 1, kBody = 2, kPod = 3 };

// tractor_beam_tick_gate's answers.
inline constexpr int kTractorGatePull = 0;
inline constexpr int kTractorGateNoTarget = 1;
inline constexpr int kTractorGateOutOfRange = 2;
inline constexpr int kTractorGateNoRoom = 3;

// fire_tractor_beam's answers.
inline constexpr int kTractorPodOutOfRange = 0;
inline constexpr int kTractorPodPulled = 1;
inline constexpr int kTractorPodAboard = 2;

bool tractor_beam_can_switch_on(TractorTargetKind kind);
// True when it switched a beam on; a launcher holding a beam is switched off whatever the target.
bool toggle_tractor_beam(std::vector<TractorBeam>& beams, int launcher, unsigned target, TractorTargetKind kind);
int tractor_beam_tick_gate(bool has_target, float distance, float range, bool has_room);
bool tractor_hold_has_room(unsigned hold_load, unsigned hidden_load, std::optional<unsigned short> capacity,
                           bool secret_compartment, bool contraband, unsigned quantity);
int tractor_capture_quantity(int count, int units);
// Pays the beams in order; the first that cannot be paid and all after it switch off.
void pay_tractor_beam_step(std::vector<TractorBeam>& beams, float& energy, float cost);
int fire_tractor_beam(const sim::GameObject& ship, sim::EjectedPilot& pod, float capture_distance, float dt);
bool tractor_beam_uses_launcher_anchor(int hardpoint, const sim::PlayerHardpointLayout& layout);

}  // namespace voidhaul::screens
