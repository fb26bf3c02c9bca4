#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/scene_draw.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/space/system_bodies.h"
#include "sim/world/game_object.h"

// How the view-object display frames the object it shows: an NPC ship by its hull's frame, a
// body by its picture, an ejected pilot or canister by its picture's largest draw item.
namespace voidhaul::screens {

struct ViewObjectFraming {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::array<float, 2> centre{};
    bool operator==(const ViewObjectFraming&) const = default;
};

// Nothing for any other object, a missing picture, or a width or height of 0 or less.
std::optional<ViewObjectFraming> view_object_framing(const sim::GameObject& object, const EncounterShipAssets& ships,
                                                     const SystemSpaceBodies& bodies,
                                                     const std::vector<std::vector<GpuDrawItem>>& pilot_pictures);

}  // namespace voidhaul::screens
