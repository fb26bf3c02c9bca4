#include "render/model/ship_model_gpu.h"

#include <cstring>

#include "render/mesh_renderer.h"
#include "render/model/model_mips.h"

namespace voidhaul::render {

namespace {

constexpr std::uint64_t kBlockAlign = 256;
constexpr std::uint64_t kMaxStaging = std::uint64_t(1) << 32;

std::uint64_t align_up(std::uint64_t v) { return (v + kBlockAlign - 1) / kBlockAlign * kBlockAlign; }

std::uint64_t vertex_bytes(const ModelLod& lod) { return lod.mesh.vertices.size() * sizeof(MeshVertex); }
std::uint64_t index_bytes(const ModelLod& lod) { return lod.mesh.indices.size() * sizeof(std::uint32_t); }

template <typename T>
T* fail_with(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return nullptr;
}

std::string with_gpu_error(const char* what) { return std::string(what) + " (" + gpu::last_error() + ")"; }

// Each level halves the one above (at least 1) and holds exactly its texels.
bool complete_chain(const std::vector<ModelImage>& chain) {
    if (chain.empty() || std::int32_t(chain.size()) != mip_level_count(chain[0].width, chain[0].height)) return false;
    std::int32_t w = chain[0].width;
    std::int32_t h = chain[0].height;
    for (const ModelImage& level : chain) {
        if (level.width != w || level.height != h || level.rgba.size() != std::size_t(w) * std::size_t(h) * 4)
            return false;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    return true;
}

}  // namespace

StagingBlocks lay_out_staging(const std::vector<std::uint64_t>& block_bytes) {
    StagingBlocks out;
    for (std::uint64_t b : block_bytes) {
        out.offsets.push_back(align_up(out.size));
        out.size = out.offsets.back() + b;
        out.bytes += b;
    }
    return out;
}

std::optional<ModelStagingLayout> model_staging_layout(const ShipModel& model,
                                                       const std::vector<std::vector<ModelImage>>& chains,
                                                       std::string* error) {
    const auto refuse = [error](const char* message) -> std::optional<ModelStagingLayout> {
        if (error) *error = message;
        return std::nullopt;
    };
    if (model.lods.empty() || chains.size() != model.images.size()) return refuse("nothing to upload");
    // Each LOD's vertices then its indices, then every level of every chain.
    std::vector<std::uint64_t> sizes;
    for (const ModelLod& lod : model.lods) sizes.insert(sizes.end(), {vertex_bytes(lod), index_bytes(lod)});
    for (const std::vector<ModelImage>& chain : chains) {
        if (!complete_chain(chain)) return refuse("an image has no complete mip chain");
        for (const ModelImage& level : chain) sizes.push_back(level.rgba.size());
    }
    const StagingBlocks blocks = lay_out_staging(sizes);
    if (blocks.size >= kMaxStaging) return refuse("the model is too large to upload");
    ModelStagingLayout layout;
    std::size_t next = 0;
    for (std::size_t i = 0; i < model.lods.size(); ++i) {
        layout.vertex_offsets.push_back(blocks.offsets[next++]);
        layout.index_offsets.push_back(blocks.offsets[next++]);
    }
    for (const std::vector<ModelImage>& chain : chains) {
        std::vector<std::uint64_t>& levels = layout.level_offsets.emplace_back();
        for (std::size_t l = 0; l < chain.size(); ++l) levels.push_back(blocks.offsets[next++]);
    }
    layout.size = blocks.size;
    layout.bytes = blocks.bytes;
    return layout;
}

ShipModelGpu* ship_model_gpu_create(MeshRenderer* renderer, const ShipModel& model,
                                    const std::vector<std::vector<ModelImage>>& chains, std::uint64_t* bytes,
                                    std::string* error) {
    if (!renderer) return fail_with<ShipModelGpu>(error, "nothing to upload");
    const std::optional<ModelStagingLayout> layout = model_staging_layout(model, chains, error);
    if (!layout) return nullptr;
    gpu::Device* device = renderer->device;

    auto* out = new ShipModelGpu();
    out->materials = model.materials;
    out->bounds = model.bounds;
    out->radius = model.bounds.radius;
    out->exhausts = model.exhausts;
    for (std::size_t i = 0; i < model.lods.size() && i < 3; ++i)
        out->lod_triangles[i] = static_cast<std::uint32_t>(model.lods[i].mesh.indices.size() / 3);
    bool made = true;
    for (const ModelLod& lod : model.lods) {
        ShipModelGpu::Lod& g = out->lods.emplace_back();
        g.vertex_buffer = gpu::create_buffer(device, {gpu::kBufferUsageVertex, std::uint32_t(vertex_bytes(lod))});
        g.index_buffer = gpu::create_buffer(device, {gpu::kBufferUsageIndex, std::uint32_t(index_bytes(lod))});
        g.ranges = lod.ranges;
        for (const ModelDrawRange& r : lod.ranges)
            if (r.material >= 0 && std::size_t(r.material) < model.materials.size() &&
                model.materials[std::size_t(r.material)].alpha_mode == 2)
                g.has_blend = true;
        made = made && g.vertex_buffer && g.index_buffer;
    }
    for (const std::vector<ModelImage>& chain : chains) {
        if (!made) break;
        gpu::TextureCreateInfo info;
        info.format = gpu::TextureFormat::R8G8B8A8Unorm;
        info.usage = gpu::kTextureUsageSampler;
        info.width = std::uint32_t(chain[0].width);
        info.height = std::uint32_t(chain[0].height);
        info.num_levels = std::uint32_t(chain.size());
        out->textures.push_back(gpu::create_texture(device, info));
        made = out->textures.back() != nullptr;
    }
    if (!made) {
        const std::string message = with_gpu_error("a buffer or texture could not be created");
        ship_model_gpu_destroy(renderer, out);
        return fail_with<ShipModelGpu>(error, message);
    }

    // One transfer buffer, one mapping, one command buffer and one copy pass for everything.
    gpu::TransferBuffer* staging =
        gpu::create_transfer_buffer(device, {gpu::TransferBufferUsage::Upload, std::uint32_t(layout->size)});
    auto* mapped = staging ? static_cast<std::uint8_t*>(gpu::map_transfer_buffer(device, staging, false)) : nullptr;
    gpu::CommandBuffer* cb = nullptr;
    bool submitted = false;
    if (mapped) {
        for (std::size_t i = 0; i < model.lods.size(); ++i) {
            const MeshData& mesh = model.lods[i].mesh;
            std::memcpy(mapped + layout->vertex_offsets[i], mesh.vertices.data(), vertex_bytes(model.lods[i]));
            std::memcpy(mapped + layout->index_offsets[i], mesh.indices.data(), index_bytes(model.lods[i]));
        }
        for (std::size_t c = 0; c < chains.size(); ++c)
            for (std::size_t l = 0; l < chains[c].size(); ++l)
                std::memcpy(mapped + layout->level_offsets[c][l], chains[c][l].rgba.data(), chains[c][l].rgba.size());
        gpu::unmap_transfer_buffer(device, staging);
        cb = gpu::acquire_command_buffer(device);
    }
    if (cb) {
        gpu::CopyPass* copy = gpu::begin_copy_pass(cb);
        for (std::size_t i = 0; i < model.lods.size(); ++i) {
            const ShipModelGpu::Lod& g = out->lods[i];
            gpu::upload_to_buffer(copy, {staging, std::uint32_t(layout->vertex_offsets[i])},
                                  {g.vertex_buffer, 0, std::uint32_t(vertex_bytes(model.lods[i]))});
            gpu::upload_to_buffer(copy, {staging, std::uint32_t(layout->index_offsets[i])},
                                  {g.index_buffer, 0, std::uint32_t(index_bytes(model.lods[i]))});
        }
        for (std::size_t c = 0; c < chains.size(); ++c)
            for (std::size_t l = 0; l < chains[c].size(); ++l) {
                gpu::TextureTransferInfo source{staging, std::uint32_t(layout->level_offsets[c][l]),
                                                std::uint32_t(chains[c][l].width), 0};
                gpu::TextureRegion destination{out->textures[c], std::uint32_t(l), 0, 0,
                                               std::uint32_t(chains[c][l].width), std::uint32_t(chains[c][l].height)};
                gpu::upload_to_texture(copy, source, destination);
            }
        gpu::end_copy_pass(copy);
        submitted = gpu::submit(cb);
    }
    const std::string upload_error = submitted ? "" : with_gpu_error("the upload failed");
    gpu::release_transfer_buffer(device, staging);
    if (!submitted) {
        ship_model_gpu_destroy(renderer, out);
        return fail_with<ShipModelGpu>(error, upload_error);
    }
    if (bytes) *bytes = layout->bytes;
    return out;
}

void ship_model_gpu_destroy(MeshRenderer* renderer, ShipModelGpu* model) {
    if (!model) return;
    if (renderer) {
        for (ShipModelGpu::Lod& lod : model->lods) {
            gpu::release_buffer(renderer->device, lod.vertex_buffer);
            gpu::release_buffer(renderer->device, lod.index_buffer);
        }
        for (gpu::Texture* t : model->textures) gpu::release_texture(renderer->device, t);
    }
    delete model;
}

std::int32_t ship_model_gpu_lod_count(const ShipModelGpu* model) {
    return model ? static_cast<std::int32_t>(model->lods.size()) : 0;
}

float ship_model_gpu_radius(const ShipModelGpu* model) { return model ? model->radius : 0.0f; }

MeshBounds ship_model_gpu_bounds(const ShipModelGpu* model) { return model ? model->bounds : MeshBounds{}; }

const std::vector<ModelExhaust>& ship_model_gpu_exhausts(const ShipModelGpu* model) {
    static const std::vector<ModelExhaust> kNone;
    return model ? model->exhausts : kNone;
}

bool ship_model_gpu_has_blend(const ShipModelGpu* model, std::int32_t lod) {
    if (!model || lod < 0 || std::size_t(lod) >= model->lods.size()) return false;
    return model->lods[std::size_t(lod)].has_blend;
}

gpu::Texture* upload_texture(MeshRenderer* renderer, const ModelImage& picture) {
    if (!renderer || picture.width < 1 || picture.height < 1 ||
        picture.rgba.size() != std::size_t(picture.width) * std::size_t(picture.height) * 4)
        return nullptr;
    gpu::Device* device = renderer->device;
    gpu::TextureCreateInfo info;
    info.width = std::uint32_t(picture.width);
    info.height = std::uint32_t(picture.height);
    gpu::Texture* texture = gpu::create_texture(device, info);
    if (!texture) return nullptr;
    gpu::TransferBuffer* staging =
        gpu::create_transfer_buffer(device, {gpu::TransferBufferUsage::Upload, std::uint32_t(picture.rgba.size())});
    void* mapped = staging ? gpu::map_transfer_buffer(device, staging, false) : nullptr;
    bool submitted = false;
    if (mapped) {
        std::memcpy(mapped, picture.rgba.data(), picture.rgba.size());
        gpu::unmap_transfer_buffer(device, staging);
        if (gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device)) {
            gpu::CopyPass* copy = gpu::begin_copy_pass(cb);
            gpu::upload_to_texture(copy, {staging, 0, 0, 0}, {texture, 0});
            gpu::end_copy_pass(copy);
            submitted = gpu::submit(cb);
        }
    }
    gpu::release_transfer_buffer(device, staging);
    if (!submitted) {
        gpu::release_texture(device, texture);
        return nullptr;
    }
    return texture;
}

}  // namespace voidhaul::render
