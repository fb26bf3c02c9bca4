#pragma once

#include <cstdint>

// The settings that decide what the world pass draws as meshes.
namespace voidhaul::render {

// "ShipMeshes": 0 no meshes, 1 real models, 2 the synthetic box in place of every NPC ship.
enum class ShipMeshMode : std::int32_t { Off = 0, On = 1, Box = 2 };
// "MeshObjects": 0 ships only; 1 rocks, bases, debris, missiles and pods too (in mode On).
enum class MeshObjectScope : std::int32_t { Ships = 0, All = 1 };

// Any other stored value counts as Off.
inline ShipMeshMode ship_mesh_mode_from_setting(std::int32_t v) {
    return v == 1 ? ShipMeshMode::On : (v == 2 ? ShipMeshMode::Box : ShipMeshMode::Off);
}
// Any value other than 0 counts as All.
inline MeshObjectScope mesh_object_scope_from_setting(std::int32_t v) {
    return v == 0 ? MeshObjectScope::Ships : MeshObjectScope::All;
}

}  // namespace voidhaul::render
