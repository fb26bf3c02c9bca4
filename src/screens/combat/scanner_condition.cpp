#include "screens/combat/scanner_condition.h"

#include <algorithm>

#include "sim/world/chance_roll.h"

namespace voidhaul::screens {
namespace {

// Whole ticks gathered, at most 8 run; the fraction stays and the rest is dropped.
std::int32_t take_ticks(float& accum, float frame_time) {
    accum += frame_time * kScannerTicksPerSecond;
    const auto whole = static_cast<std::int32_t>(accum);
    if (whole < 1) return 0;
    accum -= static_cast<float>(whole);
    return std::min(whole, kScannerTicksPerFrame);
}

// The last live object with the id.
sim::GameObject* identification_target(sim::World& world, std::int32_t id) {
    for (auto it = world.objects.rbegin(); it != world.objects.rend(); ++it) {
        sim::GameObject* o = it->get();
        if (o != nullptr && o->id == static_cast<std::uint32_t>(id) && o->alive) return o;
    }
    return nullptr;
}

}  // namespace

bool scanner_works_now(const FlightState& state) {
    const sim::EquipmentComponent& scanner = state.equipment_condition.scanner;
    if (!scanner.fitted) return false;
    if (scanner.damage_percent <= 0.0f) return true;
    return sim::damaged_part_works(scanner.damage_percent, sim::global_rng());
}

void flight_tick_scanner_condition(FlightState& state, float frame_time) {
    if (frame_time <= 0.0f) return;
    const sim::EquipmentComponent& scanner = state.equipment_condition.scanner;
    if (!scanner.fitted || scanner.damage_percent <= 0.0f) {
        state.scanner_static = false;
        state.scanner_static_accum = 0.0f;
        return;
    }
    const std::int32_t ticks = take_ticks(state.scanner_static_accum, frame_time);
    if (ticks == 0) return;
    for (std::int32_t i = 0; i < ticks; ++i) {
        state.scanner_static = !sim::damaged_part_works(scanner.damage_percent, sim::global_rng());
    }
    state.static_noise_seed = state.static_noise_seed * 1664525u + 1013904223u;
}

void flight_tick_target_identification(FlightState& state, sim::World& world, std::uint8_t identify_chance,
                                       float frame_time) {
    if (state.target_id == 0 || identify_chance == 0 || frame_time <= 0.0f) return;
    sim::GameObject* target = identification_target(world, state.target_id);
    if (target == nullptr || target->identified) return;
    const std::int32_t ticks = take_ticks(state.identify_accum, frame_time);
    const sim::EquipmentComponent& scanner = state.equipment_condition.scanner;
    for (std::int32_t i = 0; i < ticks; ++i) {
        if (!scanner.fitted) return;
        if (scanner.damage_percent > 0.0f && !sim::damaged_part_works(scanner.damage_percent, sim::global_rng())) {
            continue;
        }
        if (((sim::rand15(sim::global_rng()) * 25) >> 5) < std::int32_t{identify_chance} * 8) {
            target->identified = 1;
            return;
        }
    }
}

bool flight_mfd_scanner_static(MfdPage page, const FlightState& state) {
    return (page == MfdPage::kTarget || page == MfdPage::kViewObject) && state.scanner_static;
}

std::int32_t view_object_fov_88(const std::vector<cockpit::SoftwarePage>& pages) {
    for (const cockpit::SoftwarePage& page : pages) {
        if (page.tag != "CAMS" || page.tail.size() < 2) continue;
        const auto degrees = static_cast<std::int16_t>(page.tail[0] | (page.tail[1] << 8));
        if (degrees >= 1 && degrees <= 89) return degrees * 256;
    }
    return 30 * 256;
}

}  // namespace voidhaul::screens
