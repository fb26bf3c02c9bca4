#include "screens/cameras/view_object_framing.h"

#include <algorithm>

#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

template <class List>
const typename List::value_type* at(const List& list, std::int64_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

std::optional<ViewObjectFraming> framed(ViewObjectFraming f) {
    if (f.width <= 0 || f.height <= 0) return std::nullopt;
    return f;
}

}  // namespace

std::optional<ViewObjectFraming> view_object_framing(const sim::GameObject& object, const EncounterShipAssets& ships,
                                                     const SystemSpaceBodies& bodies,
                                                     const std::vector<std::vector<GpuDrawItem>>& pilot_pictures) {
    switch (object.kind) {
        case sim::ObjectKind::kNpcShip: {
            const sim::NpcShip* ship = sim::as_npc(&object);
            const EncounterHullGpu* hull = ship ? at(ships.hull_gpu, ship->hull_index) : nullptr;
            if (!hull) return std::nullopt;
            return framed({hull->view_object_size[0], hull->view_object_size[1], hull->view_object_centre});
        }
        case sim::ObjectKind::kNavigableBody: {
            const auto& body = static_cast<const sim::NavigableBody&>(object);
            const SpaceBodyPicture* picture = at(bodies.bodies, body.body_index);
            if (!picture || !picture->present) return std::nullopt;
            return framed({sim::truncate_i32(picture->size[0]), sim::truncate_i32(picture->size[1]), picture->centre});
        }
        case sim::ObjectKind::kEjectedPilot: {
            const auto& pilot = static_cast<const sim::EjectedPilot&>(object);
            const std::vector<GpuDrawItem>* items = at(pilot_pictures, pilot.appearance_index);
            if (!items || items->empty()) return std::nullopt;
            ViewObjectFraming f;
            for (const GpuDrawItem& item : *items) {
                f.width = std::max(f.width, sim::truncate_i32(item.width));
                f.height = std::max(f.height, sim::truncate_i32(item.height));
            }
            f.centre = pilot.view_object_centre;
            return framed(f);
        }
        default: return std::nullopt;
    }
}

}  // namespace voidhaul::screens
