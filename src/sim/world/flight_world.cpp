#include "sim/world/flight_world.h"

#include "sim/npc/ship.h"

namespace voidhaul::sim {

World::~World() {
    for (std::unique_ptr<GameObject>& object : objects) object.reset();
    objects.clear();
}

GameObject& World::add(std::unique_ptr<GameObject> object) {
    ++last_id;
    object->id = last_id;
    objects.push_back(std::move(object));
    return *objects.back();
}

GameObject* World::find(std::uint32_t id) const {
    if (id == 0) return nullptr;
    for (const std::unique_ptr<GameObject>& object : objects) {
        if (object && object->id == id) return object.get();
    }
    return nullptr;
}

NpcShip* World::find_npc(std::uint32_t id) const { return as_npc(find(id)); }

bool World::remove(std::uint32_t id) {
    if (id == 0) return false;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (!*it || (*it)->id != id) continue;
        registry.clear_id(id);
        if (player == it->get()) player = nullptr;
        objects.erase(it);
        return true;
    }
    return false;
}

NpcShip* as_npc(GameObject* object) {
    return object && object->kind == ObjectKind::kNpcShip ? static_cast<NpcShip*>(object) : nullptr;
}

const NpcShip* as_npc(const GameObject* object) {
    return object && object->kind == ObjectKind::kNpcShip ? static_cast<const NpcShip*>(object) : nullptr;
}

}  // namespace voidhaul::sim
