#include "sim/ship/equipment_condition.h"

#include <algorithm>
#include <limits>

#include "sim/vector_math.h"

namespace voidhaul::sim {

std::int32_t hit_roll(std::int32_t v, Rng& rng) {
    const std::int64_t r = rand15(rng);
    const std::int64_t half = v / 2;
    return static_cast<std::int32_t>((std::int64_t{v} + half * r / 32768 + 1) / 2);
}

std::int32_t hit_percent_points(std::int32_t v) {
    const std::int64_t p = std::int64_t{v} * 100;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(p, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

void apply_mobility_item(MobilityCondition& condition, const MobilityMaxima& maxima, std::int32_t strength,
                         int item, Rng& rng) {
    static constexpr std::array<int, 9> kMaximumOf{0, 0, 1, 1, 2, 2, 3, 4, 5};
    const std::int32_t roll = hit_roll(strength, rng);
    if (item < 0 || item > 8 || !(maxima.value[kMaximumOf[item]] > 0.0f)) return;
    std::int32_t& damage = condition.damage[item];
    damage = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{damage} + roll / 2, 100));
}

std::vector<int> mobility_items_for_facing(std::int32_t facing) {
    switch (facing) {
        case 0: return {2, 4};
        case 1: return {3, 5};
        case 3: return {0, 1, 6, 7, 8};
        default: return {};
    }
}

void apply_mobility_hit(MobilityCondition& condition, const MobilityMaxima& maxima, std::int32_t strength,
                        float factor, std::int32_t facing, Rng& rng) {
    const float scaled = static_cast<float>(strength) * factor;
    if (!(scaled > 0.0f)) return;
    const std::int32_t d = truncate_i32(scaled);
    for (const int item : mobility_items_for_facing(facing)) apply_mobility_item(condition, maxima, d, item, rng);
}

bool sits_on(const std::vector<std::int32_t>& facings, std::int32_t facing) {
    return std::find(facings.begin(), facings.end(), facing) != facings.end();
}

void apply_component_hit(EquipmentComponent& component, std::int32_t facing, float strength, Rng& rng) {
    if (!component.fitted || component.points < 1 || !(strength > 0.0f) || !sits_on(component.facings, facing)) return;
    const std::int32_t roll = hit_roll(truncate_i32(strength), rng);
    component.damage_percent += static_cast<float>(hit_percent_points(roll) / component.points);
}

}  // namespace voidhaul::sim
