#include "game/economy/cargo_canister_plan.h"

namespace voidhaul::game {

namespace {

constexpr std::uint8_t kCodePilot = 41;
constexpr std::uint8_t kCodeNeverDropped = 42;

}  // namespace

std::vector<std::vector<std::size_t>> plan_cargo_canisters(const std::vector<savegame::CargoEntry>& stacks,
                                                           const savegame::CanisterClasses& class_of_type) {
    std::vector<std::vector<std::size_t>> groups;
    std::vector<bool> taken(stacks.size(), false);
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        const savegame::CargoEntry& first = stacks[i];
        if (taken[i] || first.type == kCodeNeverDropped || first.hidden) continue;
        taken[i] = true;
        std::vector<std::size_t> group{i};
        const int canister_class = savegame::cargo_canister_class_for_type(first.type, class_of_type);
        if (first.type != kCodePilot && canister_class >= 0) {
            const int digit = savegame::cargo_category_digit_for_type(first.type);
            for (std::size_t j = i + 1; j < stacks.size(); ++j) {
                const savegame::CargoEntry& other = stacks[j];
                if (taken[j] || other.hidden) continue;
                if (savegame::cargo_canister_class_for_type(other.type, class_of_type) != canister_class) continue;
                if (savegame::cargo_category_digit_for_type(other.type) != digit) continue;
                taken[j] = true;
                group.push_back(j);
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace voidhaul::game
