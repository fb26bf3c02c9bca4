#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "render/model/ship_model.h"

namespace voidhaul::render {

// Reads one binary glTF 2.0 file (.glb) into a ship model: one embedded buffer, triangle
// lists, float positions with optional normals and one texture coordinate set, node
// transforms baked in, up to three levels of detail (nodes or scenes named LOD1 and LOD2),
// base colour factors and embedded PNG or JPEG base colour textures, exhausts from nodes named
// EXHAUST_*. Members it does not name are never looked at. On failure: nothing, and the one
// line naming the first offending place in *error when given. Pure: any thread, no files.
std::optional<ShipModel> read_ship_model(std::span<const std::uint8_t> bytes, std::string* error,
                                         const ModelLimits& limits);

}  // namespace voidhaul::render
