#pragma once

#include <cstdint>
#include <vector>

// The in-memory triangle mesh every 3D model is made of, in model space (+x right, +y the
// nose, +z up). The vertex record is also the GPU vertex format of the mesh pipelines.
namespace voidhaul::render {

// 36 bytes, uploaded byte for byte (pitch 36).
struct MeshVertex {
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 1};
    float uv[2] = {0, 0};
    std::uint8_t colour[4] = {255, 255, 255, 255};
};
static_assert(sizeof(MeshVertex) == 36);

// A triangle list; front faces run counter-clockwise seen from outside.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The box and the largest distance of a vertex from the model origin (not the box centre).
struct MeshBounds {
    float min[3] = {0, 0, 0};
    float max[3] = {0, 0, 0};
    float radius = 0;
};

// Seven zeros for a mesh without vertices.
MeshBounds mesh_bounds(const MeshData& mesh);
// The built-in stand-in ship: a box with a wedge nose, 34 vertices, 48 indices, vertex colours.
MeshData build_synthetic_ship_mesh();
// A closed, consistently wound surface: vertices welded by exact position, every directed
// edge used once and its reverse once.
bool mesh_is_closed(const MeshData& mesh);

}  // namespace voidhaul::render
