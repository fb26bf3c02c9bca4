#include "screens/combat/player_guns.h"

#include "audio/sound_effects.h"
#include "screens/combat/gun_presentation.h"

namespace voidhaul::screens {

namespace {

const voc::Sample* sound_at(const GunSoundFrame& frame, int index) {
    if (!frame.sounds || index < 0 || static_cast<std::size_t>(index) >= frame.sounds->size()) return nullptr;
    return &(*frame.sounds)[static_cast<std::size_t>(index)];
}

// The last slot's override sound, among slots the predicate picks, that names one.
template <class Pick, class Field>
int last_override_sound(const GunSoundFrame& frame, Pick pick, Field field) {
    int sound = -1;
    for (const GunSlotSound& slot : frame.slots) {
        if (slot.gun < 0 || !pick(slot)) continue;
        const GunPresentationOverride* o = gun_presentation_override(slot.gun);
        if (o && field(*o) >= 0) sound = field(*o);
    }
    return sound;
}

void stop_loop(std::int32_t& handle) {
    audio::stop_looping_sfx(handle);
    handle = -1;
}

}  // namespace

bool refresh_gun_groups(FlightState& state, std::int32_t seat, std::uint64_t now_ns) {
    const bool stale = now_ns >= state.gun_seat_time_ns && now_ns - state.gun_seat_time_ns > kGunGroupStaleNs;
    const bool reset = stale || seat != state.gun_seat_last;
    if (reset) state.gun_groups.fill(GunGroupCharge{});
    state.gun_seat_last = seat;
    state.gun_seat_time_ns = now_ns;
    return reset;
}

bool turret_seat_fires(bool manned, bool trigger, bool guns_busy, bool crew_fire) {
    if (!manned) return crew_fire;
    return trigger || guns_busy || crew_fire;
}

void update_gun_sounds(FlightState& state, const GunSoundFrame& frame) {
    // Charge loop: one for all charging guns, kept while any charges.
    const int charge = last_override_sound(
        frame, [](const GunSlotSound& s) { return s.charging || s.firing; },
        [](const GunPresentationOverride& o) { return o.charge_loop; });
    if (charge < 0) {
        stop_loop(state.gun_charge_loop_sfx);
    } else if (state.gun_charge_loop_sfx < 0) {
        if (const voc::Sample* sample = sound_at(frame, charge)) state.gun_charge_loop_sfx = audio::start_looping_sfx(*sample);
    }

    // Fire loop: switched when the firing guns ask for another one.
    const int fire = last_override_sound(
        frame, [](const GunSlotSound& s) { return s.firing; },
        [](const GunPresentationOverride& o) { return o.beam_loop; });
    if (fire != state.gun_fire_loop_id) {
        stop_loop(state.gun_fire_loop_sfx);
        state.gun_fire_loop_id = -1;
        if (const voc::Sample* sample = sound_at(frame, fire)) {
            state.gun_fire_loop_sfx = audio::start_looping_sfx(*sample);
            state.gun_fire_loop_id = fire;
        }
    }

    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < frame.slots.size(); ++i) {
        const GunSlotSound& slot = frame.slots[i];
        if (slot.gun >= 0 && slot.continuous && slot.firing) bits |= 1u << i;
    }
    state.guns_firing_bits = bits;

    // One click when the trigger meets an empty magazine, again only after a release.
    if (state.trigger_held) {
        if (!state.dry_fire_played) {
            for (std::size_t i = 0; i < frame.slots.size(); ++i) {
                if (!(state.dry_fire_mask & (1u << i)) || frame.slots[i].gun < 0) continue;
                const GunPresentationOverride* o = gun_presentation_override(frame.slots[i].gun);
                const voc::Sample* sample = o ? sound_at(frame, o->empty) : nullptr;
                if (!sample) continue;
                audio::play_sfx(*sample);
                state.dry_fire_played = 1;
                break;
            }
        }
    } else {
        state.dry_fire_played = 0;
    }
    state.dry_fire_mask = 0;
}

}  // namespace voidhaul::screens
