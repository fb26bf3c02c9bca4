#include "screens/combat/tractor_beam.h"

#include <algorithm>

#include "sim/vector_math.h"

namespace voidhaul::screens {

bool tractor_beam_can_switch_on(TractorTargetKind kind) { return kind == TractorTargetKind::kPod; }

bool toggle_tractor_beam(std::vector<TractorBeam>& beams, int launcher, unsigned target, TractorTargetKind kind) {
    const auto on = std::find_if(beams.begin(), beams.end(), [&](const TractorBeam& b) { return b.launcher == launcher; });
    if (on != beams.end()) {
        beams.erase(on);
        return false;
    }
    if (target == 0 || !tractor_beam_can_switch_on(kind)) return false;
    beams.push_back({launcher, target, false});
    return true;
}

int tractor_beam_tick_gate(bool has_target, float distance, float range, bool has_room) {
    if (!has_target) return kTractorGateNoTarget;
    if (distance > range) return kTractorGateOutOfRange;
    return has_room ? kTractorGatePull : kTractorGateNoRoom;
}

bool tractor_hold_has_room(unsigned hold_load, unsigned hidden_load, std::optional<unsigned short> capacity,
                           bool secret_compartment, bool contraband, unsigned quantity) {
    if (!capacity) return true;
    // Summed in 64 bits: huge quantities must not wrap into room that is not there.
    const std::uint64_t room = *capacity;
    if (secret_compartment && contraband) {
        return room + 20 >= std::uint64_t{hold_load} + hidden_load + quantity;
    }
    return room >= std::uint64_t{hold_load} + quantity;
}

int tractor_capture_quantity(int count, int units) {
    if (count <= 0 || units <= 0) return 0;
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{count} * units, 65535));
}

void pay_tractor_beam_step(std::vector<TractorBeam>& beams, float& energy, float cost) {
    std::size_t paid = 0;
    for (; paid < beams.size() && energy >= cost; ++paid) {
        energy -= cost;
        beams[paid].paid = true;
    }
    beams.erase(beams.begin() + static_cast<std::ptrdiff_t>(paid), beams.end());
}

int fire_tractor_beam(const sim::GameObject& ship, sim::EjectedPilot& pod, float capture_distance, float dt) {
    const float d = sim::distance(ship.position, pod.position);
    if (d > kTractorBeamRange) return kTractorPodOutOfRange;
    if (d > 0.01f) pod.velocity -= (pod.position - ship.position) * (1.0f / d) * (200.0f * dt);
    constexpr float kLookAhead = 0.103f;
    const sim::Vector3 pod_next = pod.position + pod.velocity * kLookAhead;
    const sim::Vector3 ship_next = ship.position + ship.velocity * kLookAhead;
    return capture_distance >= sim::distance(pod_next, ship_next) ? kTractorPodAboard : kTractorPodPulled;
}

bool tractor_beam_uses_launcher_anchor(int hardpoint, const sim::PlayerHardpointLayout& layout) {
    if (hardpoint >= 0 && hardpoint <= 31) {
        const std::uint8_t entry = layout.launcher_turret[static_cast<std::size_t>(hardpoint)];
        if (entry != sim::PlayerHardpointLayout::kAbsent) return entry == sim::PlayerHardpointLayout::kForward;
    }
    return hardpoint >= 0 && hardpoint <= 4;
}

}  // namespace voidhaul::screens
