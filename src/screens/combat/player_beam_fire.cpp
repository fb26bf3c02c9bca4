#include "screens/combat/player_beam_fire.h"

#include <cmath>

#include "screens/combat/gun_groups.h"
#include "screens/combat/weapon_fire.h"
#include "sim/weapons/gun_fire.h"
#include "sim/ship/player_energy.h"
#include "sim/weapons/turret_aiming.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

// A beam's damage in one energy step is ten times its gun's damage a second.
constexpr float kBeamDamageScale = 10.0f;

void end_slot(PlayerBeamSlot& slot, BeamMark& mark) {
    slot.fired = 0;
    slot.fired_steps = 0;
    slot.damage_scales.clear();
    mark = BeamMark{};
}

bool beam_is_fresh(const BeamMark& mark, std::uint64_t now_ns) {
    return mark.last_fire_ns == 0 || mark.last_fire_ns > now_ns || now_ns - mark.last_fire_ns >= kBeamFreshNs;
}

}  // namespace

std::optional<std::int32_t> beam_hardpoint_seat(const sim::PlayerHardpointLayout& layout, std::int32_t hardpoint) {
    if (hardpoint > 31) return (hardpoint - 5) / 3;
    const HardpointClass place = classify_hardpoint(layout, hardpoint);
    if (place.role == HardpointRole::kForward) return -1;
    if (place.role == HardpointRole::kTurret) return place.seat;
    return std::nullopt;
}

PlayerBeamFireList collect_player_beam_fire(FlightState& state, const sim::GameObject& ship,
                                            const std::vector<savegame::GunMount>& mounts,
                                            const std::vector<guns::GunType>& gun_types, std::uint64_t now_ns) {
    PlayerBeamFireList list;
    for (std::size_t i = 0; i < kPlayerBeamSlots; ++i) {
        PlayerBeamSlot& slot = state.beam_slots[i];
        BeamMark& mark = state.beam_marks[i];
        const int index = i < mounts.size() ? gun_catalog_index(mounts[i].type) : -1;
        const bool known = index >= 0 && static_cast<std::size_t>(index) < gun_types.size();
        if ((slot.fired == 0 && slot.fired_steps <= 0) || !known) {
            mark.firing = false;  // a beam that stopped shows no more
            continue;
        }
        const std::int32_t hardpoint = mounts[i].hardpoint;
        const std::optional<std::int32_t> seat = beam_hardpoint_seat(state.hardpoint_layout, hardpoint);
        const bool placed = seat && *seat < static_cast<std::int32_t>(state.turrets.size()) &&
                            (*seat < 0 || state.turrets[static_cast<std::size_t>(*seat)].kind != 0);
        if (!placed) {
            end_slot(slot, mark);
            continue;
        }

        sim::Vector3 origin = ship.position;
        sim::Matrix3x3 frame = ship.orientation;
        sim::Vector3 local;
        if (*seat >= 0) {
            const sim::Turret& turret = state.turrets[static_cast<std::size_t>(*seat)];
            origin = sim::turret_world_position(turret, ship);
            frame = turret.aim;
            local = sim::gun_muzzle_local(hardpoint, sim::GunFireGroup::kTurret, state.hull_hardpoints, turret.offset,
                                          sim::turret_rest_frame_in_ship(turret), &state.hardpoint_layout);
        } else {
            local = sim::gun_muzzle_local(hardpoint, sim::GunFireGroup::kForward, state.hull_hardpoints, {}, {},
                                          &state.hardpoint_layout);
        }
        const sim::Vector3 muzzle = origin + sim::to_world(frame, local);
        const sim::Vector3 direction = sim::normalized(frame.row(2));
        mark.firing = slot.fired != 0;
        mark.gun = index;
        mark.muzzle = muzzle - ship.position;
        mark.direction = direction;
        if (slot.fired_steps <= 0) continue;

        const guns::GunType& gun = gun_types[static_cast<std::size_t>(index)];
        PlayerBeamFire beam;
        beam.step.shooter_id = ship.id;
        beam.step.shooter_is_player = 1;
        beam.step.origin = muzzle;
        beam.step.direction = direction;
        beam.step.range = gun.beam_range;
        beam.step.damage = kBeamDamageScale * std::fabs(static_cast<float>(gun.damage)) * sim::kEnergyStepSeconds;
        beam.step.gun = index;
        beam.step.profile = gun.profile;
        beam.steps = slot.fired_steps;
        for (const float scale : slot.damage_scales) beam.step_damage.push_back(beam.step.damage * scale);
        beam.shows_impacts = beam_is_fresh(mark, now_ns);
        beam.turret = *seat >= 0;
        slot.damage_scales.clear();
        slot.fired_steps = 0;
        list.beams.push_back(std::move(beam));
        list.slots.push_back(i);
    }
    return list;
}

void present_player_beam_fire(FlightState& state, const PlayerBeamFireList& list, std::uint64_t now_ns) {
    for (std::size_t k = 0; k < list.beams.size() && k < list.slots.size(); ++k) {
        if (list.slots[k] >= kPlayerBeamSlots) continue;
        const PlayerBeamFire& beam = list.beams[k];
        BeamMark& mark = state.beam_marks[list.slots[k]];
        mark.strength = beam.end_length;
        mark.hit = beam.hit;
        if (beam.steps > 0) mark.last_fire_ns = now_ns;
    }
    for (std::size_t i = 0; i < kPlayerBeamSlots && i < state.fire_state.hitscan_beams.size(); ++i) {
        const BeamMark& mark = state.beam_marks[i];
        HitscanBeamSlot& view = state.fire_state.hitscan_beams[i];
        view.active = mark.firing;
        view.origin = mark.muzzle;
        view.direction = mark.direction;
        view.length = mark.firing ? mark.strength : 0.0f;
        view.gun = mark.gun;
    }
}

}  // namespace voidhaul::screens
