#include "game/hull_profile.h"

namespace voidhaul::game::detail {

std::vector<HullProfile> stock_hull_profiles() {
    return {
        HullProfile{"CLUNKER"},
        HullProfile{"FIGHTER"},
        HullProfile{"MERCHANT"},
        HullProfile{"TUG"},
    };
}

HullProfileRegistry& hull_profile_registry() {
    static HullProfileRegistry registry{stock_hull_profiles()};
    return registry;
}

}  // namespace voidhaul::game::detail
