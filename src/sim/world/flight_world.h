#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/world/game_object.h"
#include "sim/world/handles.h"

namespace voidhaul::sim {

struct NpcShip;

// The flight world of one star system: the objects in space around the player, owned here,
// and the weak handles to them.
struct World {
    HandleRegistry registry;
    // Owning; a null entry is a free slot that every walk skips. Walked in order.
    std::vector<std::unique_ptr<GameObject>> objects;
    GameObject* player = nullptr;  // the client's own ship; not owned
    std::uint32_t last_id = 0;     // the identity of the object added last

    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // The objects go first, in array order; then the handles still listed lose their
    // registry pointer.
    ~World();

    // Gives the object the next identity (last_id + 1) and appends it.
    GameObject& add(std::unique_ptr<GameObject> object);
    template <class T>
    T& add(std::unique_ptr<T> object) {
        return static_cast<T&>(add(std::unique_ptr<GameObject>(std::move(object))));
    }

    // The first object with that identity, in array order; null for 0 or none.
    GameObject* find(std::uint32_t id) const;
    NpcShip* find_npc(std::uint32_t id) const;

    // Clears and unlists the handles naming the object, then removes it. False when no
    // object has that identity.
    bool remove(std::uint32_t id);
};

// The object as an NPC ship, or null.
NpcShip* as_npc(GameObject* object);
const NpcShip* as_npc(const GameObject* object);

}  // namespace voidhaul::sim
