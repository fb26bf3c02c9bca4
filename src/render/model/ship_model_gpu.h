#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/gpu/gpu.h"
#include "render/model/ship_model.h"

// A ship model on the GPU: per LOD a vertex and an index buffer with its draw ranges, one
// texture per model image with its whole mip chain, and the model's materials, bounds and
// exhausts. Made in one staged copy on the main thread and freed only by
// ship_model_gpu_destroy with the renderer whose device made it.
namespace voidhaul::render {

struct MeshRenderer;

struct ShipModelGpu {
    struct Lod {
        gpu::Buffer* vertex_buffer = nullptr;
        gpu::Buffer* index_buffer = nullptr;
        std::vector<ModelDrawRange> ranges;
        bool has_blend = false;  // a range's material blends
    };
    std::vector<Lod> lods;
    std::vector<ModelMaterial> materials;
    std::vector<gpu::Texture*> textures;
    float radius = 0;
    MeshBounds bounds;
    std::vector<ModelExhaust> exhausts;
    std::uint32_t lod_triangles[3] = {0, 0, 0};
};

// Where each block of one model lies in the staging area: every vertex, index and mip level
// block at the next multiple of 256. `bytes` counts the blocks without the gaps.
struct ModelStagingLayout {
    std::vector<std::uint64_t> vertex_offsets;
    std::vector<std::uint64_t> index_offsets;
    std::vector<std::vector<std::uint64_t>> level_offsets;
    std::uint64_t size = 0;
    std::uint64_t bytes = 0;
};

// Blocks in order, each at the next multiple of 256 after the end of the one before.
struct StagingBlocks {
    std::vector<std::uint64_t> offsets;
    std::uint64_t size = 0;   // the end of the last block
    std::uint64_t bytes = 0;  // the blocks without the gaps
};
StagingBlocks lay_out_staging(const std::vector<std::uint64_t>& block_bytes);

// Nothing, with one of the upload's messages, for chains that do not match the model's
// images, an incomplete chain or a staging area of 4 GiB or more.
std::optional<ModelStagingLayout> model_staging_layout(const ShipModel& model,
                                                       const std::vector<std::vector<ModelImage>>& chains,
                                                       std::string* error);

// Uploads the model with one mip chain per model image. On failure null and the message in
// *error (when given); *bytes (when given) receives the vertex, index and texel bytes.
ShipModelGpu* ship_model_gpu_create(MeshRenderer* renderer, const ShipModel& model,
                                    const std::vector<std::vector<ModelImage>>& chains, std::uint64_t* bytes,
                                    std::string* error);
// Frees the GPU objects through the renderer's device (only when a renderer is given).
void ship_model_gpu_destroy(MeshRenderer* renderer, ShipModelGpu* model);

std::int32_t ship_model_gpu_lod_count(const ShipModelGpu* model);
float ship_model_gpu_radius(const ShipModelGpu* model);
MeshBounds ship_model_gpu_bounds(const ShipModelGpu* model);
const std::vector<ModelExhaust>& ship_model_gpu_exhausts(const ShipModelGpu* model);
bool ship_model_gpu_has_blend(const ShipModelGpu* model, std::int32_t lod);

// One picture in a one-level sampled texture; null for a picture without texels or whose
// byte count is not width x height x 4 (no GPU call then) and when any GPU step fails.
gpu::Texture* upload_texture(MeshRenderer* renderer, const ModelImage& picture);

}  // namespace voidhaul::render
