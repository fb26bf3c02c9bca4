#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/mesh/mesh_geometry.h"

// A ship model in main memory, as read from a binary glTF file: up to three levels of detail,
// materials, decoded pictures and engine exhaust points, all in model space (+x right, +y the
// nose, +z up; a glTF position (x, y, z) enters as (-x, z, y)).
namespace voidhaul::render {

// The caps of one read.
struct ModelLimits {
    std::uint64_t max_file_bytes = 0;
    std::uint32_t max_triangles = 0;  // per LOD
    std::uint32_t max_vertices = 0;   // per LOD
    std::int32_t max_texture_side = 0;
    std::uint64_t max_images = 0;
    std::uint64_t max_materials = 0;
    std::int32_t max_node_depth = 0;  // the scene's root nodes are level 0
    // A node may be the child of several parents, so depth alone does not bound a walk: a
    // chain of nodes each listing the next twice visits 2^depth nodes.
    std::uint64_t max_node_visits = 0;  // over all scenes of a file
    std::uint64_t max_instances = 0;    // meshes placed, over all levels of detail
};

// What the model library reads with: 128 MiB, 400,000 triangles and 1,000,000 vertices a LOD,
// 4096 texels a side, 64 images, 256 materials, 32 node levels, 65,536 node visits and
// 16,384 placed meshes.
ModelLimits library_model_limits();

// Width x height texels of 8-bit RGBA, rows from the top; also one level of a mip chain.
struct ModelImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// One engine exhaust point, 32 bytes.
struct ModelExhaust {
    float position[3] = {0, 0, 0};
    float flame_radius = 0;  // 0: the flame code chooses
    float flame_length = 0;  // 0: the flame code chooses
    float direction[3] = {0, -1, 0};
};
static_assert(sizeof(ModelExhaust) == 32);

struct ModelMaterial {
    std::string name;
    float base_colour[4] = {1, 1, 1, 1};
    std::int32_t image = -1;       // position in ShipModel::images, -1 for none
    std::int32_t alpha_mode = 0;   // 0 opaque, 1 mask, 2 blend
    float alpha_cutoff = 0.5f;
    bool double_sided = false;
};

// One material's run of triangles in a LOD's index list.
struct ModelDrawRange {
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
    std::int32_t material = 0;
    bool operator==(const ModelDrawRange&) const = default;
};
static_assert(sizeof(ModelDrawRange) == 12);

// The ranges lie back to back in ascending material order and cover the whole index list.
struct ModelLod {
    MeshData mesh;
    std::vector<ModelDrawRange> ranges;
};

struct ShipModel {
    std::vector<ModelLod> lods;  // 1 to 3; LOD0 is the finest
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
    std::vector<ModelExhaust> exhausts;  // at most 16
    MeshBounds bounds;                   // of LOD0
};

}  // namespace voidhaul::render
