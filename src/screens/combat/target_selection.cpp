#include "screens/combat/target_selection.h"

#include <cstddef>

#include "input/graphics_settings.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

const sim::GameObject* first_with_id(const sim::World& world, std::int32_t id) {
    if (id == 0) return nullptr;
    return world.find(static_cast<std::uint32_t>(id));
}

const sim::GameObject* live_of_kind(const sim::World& world, std::int32_t id, sim::ObjectKind kind) {
    const sim::GameObject* object = first_with_id(world, id);
    if (object == nullptr || object->kind != kind || !object->alive) return nullptr;
    return object;
}

bool targetable_kind(sim::ObjectKind kind) {
    return kind == sim::ObjectKind::kNpcShip || kind == sim::ObjectKind::kEjectedPilot ||
           kind == sim::ObjectKind::kNavigableBody;
}

bool hosted(const FlightState& state, const sim::GameObject& object) {
    if (object.kind != sim::ObjectKind::kNavigableBody) return false;
    return game::is_hosted_body(state.hosted_bases, static_cast<const sim::NavigableBody&>(object));
}

// Within the range, at least 1 unit off and inside the forward cone.
bool in_front(const TargetingViewpoint& view, const sim::Vector3& position, float range) {
    const sim::Vector3 offset = position - view.position;
    const float d = sim::length(offset);
    if (d > range || d < 1.0f) return false;
    return sim::dot(offset, view.forward) / d >= kTargetConeCosine;
}

bool listed(const sim::World& world, std::int32_t id) { return first_with_id(world, id) != nullptr; }

}  // namespace

const sim::NpcShip* live_npc_target(const sim::World& world, std::int32_t id) {
    return sim::as_npc(live_of_kind(world, id, sim::ObjectKind::kNpcShip));
}

const sim::GameObject* live_ejected_pilot_target(const sim::World& world, std::int32_t id) {
    return live_of_kind(world, id, sim::ObjectKind::kEjectedPilot);
}

const sim::NavigableBody* live_navigable_body_target(const sim::World& world, std::int32_t id) {
    return static_cast<const sim::NavigableBody*>(live_of_kind(world, id, sim::ObjectKind::kNavigableBody));
}

const sim::GameObject* live_target_object(const sim::World& world, std::int32_t id) {
    if (const sim::GameObject* o = live_npc_target(world, id)) return o;
    if (const sim::GameObject* o = live_ejected_pilot_target(world, id)) return o;
    return live_navigable_body_target(world, id);
}

std::optional<TargetingViewpoint> targeting_viewpoint(const FlightState& state, const sim::World& world) {
    const sim::GameObject* player = world.player;
    if (player == nullptr) return std::nullopt;
    TargetingViewpoint view{player->position, player->orientation.row(2)};
    const int seat = state.camera_view - 4;
    if (g_iExperienceMode != 0 && seat >= 0 && seat < 8 && state.turrets[seat].kind != 0) {
        const sim::Turret& turret = state.turrets[seat];
        view.position = player->position + sim::to_world(player->orientation, turret.offset);
        view.forward = turret.aim.row(2);
    }
    return view;
}

void cycle_target_forward(FlightState& state, const sim::World& world, float range) {
    const std::optional<TargetingViewpoint> view = targeting_viewpoint(state, world);
    if (!view) {
        state.target_id = 0;
        return;
    }
    const auto& objects = world.objects;
    const std::size_t n = objects.size();
    std::size_t start = 0;
    if (state.target_id != 0) {
        for (std::size_t i = 0; i < n; ++i) {
            if (objects[i] && objects[i]->id == static_cast<std::uint32_t>(state.target_id)) {
                start = i + 1;
                break;
            }
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        const sim::GameObject* o = objects[(start + k) % n].get();
        if (o == nullptr || o == world.player || o->id == world.player->id) continue;
        if (!o->alive || !targetable_kind(o->kind) || hosted(state, *o)) continue;
        if (!in_front(*view, o->position, range)) continue;
        state.target_id = static_cast<std::int32_t>(o->id);
        return;
    }
    if (!listed(world, state.target_id)) state.target_id = 0;
}

void flight_cycle_target(FlightState& state, const sim::World& world, float range) {
    state.target_locked = false;
    cycle_target_forward(state, world, range);
}

void flight_toggle_target_lock(FlightState& state, bool pressed) {
    if (pressed && state.target_id != 0) state.target_locked = !state.target_locked;
}

void flight_auto_acquire_target(FlightState& state, const sim::World& world, float range) {
    const std::optional<TargetingViewpoint> view = targeting_viewpoint(state, world);
    if (!view) {
        state.target_id = 0;
        state.target_locked = false;
        return;
    }
    if (state.equipment_condition.scanner.fitted && !state.scanner_static && !state.target_locked) {
        const sim::GameObject* target = live_target_object(world, state.target_id);
        if (target == nullptr || !in_front(*view, target->position, range)) {
            cycle_target_forward(state, world, range);
        }
    }
    if (state.target_id != 0) {
        const sim::GameObject* target = live_target_object(world, state.target_id);
        if (target == nullptr) return;
        if (sim::distance(target->position, world.player->position) <= range) return;
        state.target_id = 0;
        cycle_target_forward(state, world, range);
        if (state.target_id != 0) return;
    }
    state.target_locked = false;
}

}  // namespace voidhaul::screens
