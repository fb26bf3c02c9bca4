#include "render/mesh_renderer.h"

#include <utility>

#include "platform/logging/client_log.h"
#include "render/model/model_mips.h"
#include "render/model/ship_model_library.h"
#include "shaders/billboard_vert.h"
#include "shaders/mesh_frag.h"
#include "shaders/mesh_vert.h"
#include "shaders/texture_frag.h"
#include "shaders/world_line_vert.h"
#include "shaders/world_poly_vert.h"
#include "util/work_pool.h"

namespace voidhaul::render {

namespace {

const char* const kFilterNames[] = {"Bilinear", "Trilinear", "Aniso2x", "Aniso4x", "Aniso8x", "Aniso16x"};

gpu::Shader* make_shader(gpu::Device* device, const std::uint32_t* code, std::size_t bytes, gpu::ShaderStage stage,
                         std::uint32_t samplers, std::uint32_t uniforms) {
    // SPIR-V is the one form this build ships.
    if (!(gpu::device_shader_formats(device) & gpu::kShaderFormatSpirv)) {
        gpu::set_error("the device takes no SPIR-V shaders");
        return nullptr;
    }
    gpu::ShaderCreateInfo info;
    info.code = code;
    info.code_size = bytes;
    info.entrypoint = "main";
    info.stage = stage;
    info.num_samplers = samplers;
    info.num_uniform_buffers = uniforms;
    return gpu::create_shader(device, info);
}

struct PipelineShape {
    gpu::Shader* vertex = nullptr;
    gpu::Shader* fragment = nullptr;
    bool mesh = false;  // MeshVertex input, triangle list, depth written
    bool cull = false;
    gpu::BlendState blend;
};

gpu::GraphicsPipeline* make_pipeline(gpu::Device* device, const PipelineShape& s, gpu::TextureFormat colour,
                                     gpu::TextureFormat depth) {
    gpu::GraphicsPipelineCreateInfo info;
    info.vertex_shader = s.vertex;
    info.fragment_shader = s.fragment;
    info.primitive_type = s.mesh ? gpu::PrimitiveType::TriangleList : gpu::PrimitiveType::TriangleStrip;
    info.cull_mode = s.cull ? gpu::CullMode::Back : gpu::CullMode::None;
    if (s.mesh) {
        info.num_vertex_buffers = 1;
        info.vertex_buffers[0] = {0, sizeof(MeshVertex), gpu::VertexInputRate::Vertex};
        info.num_vertex_attributes = 4;
        info.vertex_attributes[0] = {0, 0, gpu::VertexElementFormat::Float3, 0};
        info.vertex_attributes[1] = {1, 0, gpu::VertexElementFormat::Float3, 12};
        info.vertex_attributes[2] = {2, 0, gpu::VertexElementFormat::Float2, 24};
        info.vertex_attributes[3] = {3, 0, gpu::VertexElementFormat::UByte4Norm, 32};
    }
    info.num_color_targets = 1;
    info.color_targets[0].format = colour;
    info.color_targets[0].blend = s.blend;
    info.has_depth_target = true;
    info.depth_format = depth;
    info.depth_test = true;
    info.depth_write = s.mesh && !s.blend.enable;
    info.depth_compare = s.mesh ? gpu::CompareOp::Greater : gpu::CompareOp::GreaterOrEqual;
    return gpu::create_graphics_pipeline(device, info);
}

// colour = source x blend constant + destination; alpha = destination.
gpu::BlendState additive_by_constant() {
    gpu::BlendState b;
    b.enable = true;
    b.src_color = gpu::BlendFactor::ConstantColor;
    b.dst_color = gpu::BlendFactor::One;
    b.src_alpha = gpu::BlendFactor::Zero;
    b.dst_alpha = gpu::BlendFactor::One;
    return b;
}

gpu::Sampler* make_model_sampler(gpu::Device* device, std::int32_t filter) {
    gpu::SamplerCreateInfo info;
    info.min_filter = gpu::Filter::Linear;
    info.mag_filter = gpu::Filter::Linear;
    info.mipmap_mode = filter == 0 ? gpu::SamplerMipmapMode::Nearest : gpu::SamplerMipmapMode::Linear;
    info.address_mode_u = info.address_mode_v = info.address_mode_w = gpu::AddressMode::Repeat;
    info.max_lod = 1000.0f;
    info.enable_anisotropy = filter >= 2;
    info.max_anisotropy = filter >= 2 ? float(1 << (filter - 1)) : 1.0f;
    return gpu::create_sampler(device, info);
}

bool make_pipelines(MeshRenderer* r, gpu::TextureFormat colour, gpu::TextureFormat depth) {
    gpu::Device* d = r->device;
    gpu::Shader* mesh_vs = make_shader(d, shaders::kMeshVert, sizeof shaders::kMeshVert, gpu::ShaderStage::Vertex, 0, 1);
    gpu::Shader* mesh_fs =
        make_shader(d, shaders::kMeshFrag, sizeof shaders::kMeshFrag, gpu::ShaderStage::Fragment, 2, 1);
    gpu::Shader* billboard_vs =
        make_shader(d, shaders::kBillboardVert, sizeof shaders::kBillboardVert, gpu::ShaderStage::Vertex, 0, 1);
    gpu::Shader* line_vs =
        make_shader(d, shaders::kWorldLineVert, sizeof shaders::kWorldLineVert, gpu::ShaderStage::Vertex, 0, 1);
    gpu::Shader* poly_vs =
        make_shader(d, shaders::kWorldPolyVert, sizeof shaders::kWorldPolyVert, gpu::ShaderStage::Vertex, 0, 1);
    gpu::Shader* texture_fs =
        make_shader(d, shaders::kTextureFrag, sizeof shaders::kTextureFrag, gpu::ShaderStage::Fragment, 1, 0);
    bool ok = mesh_vs && mesh_fs && billboard_vs && line_vs && poly_vs && texture_fs;
    if (ok) {
        for (int pass = 0; pass < 2; ++pass)
            for (int sides = 0; sides < 2; ++sides) {
                PipelineShape s{mesh_vs, mesh_fs, true, sides == 0, pass == 1 ? gpu::blend_alpha() : gpu::BlendState{}};
                r->mesh_pipelines[pass * 2 + sides] = make_pipeline(d, s, colour, depth);
            }
        r->billboard_pipeline = make_pipeline(d, {billboard_vs, texture_fs, false, false, gpu::blend_alpha()}, colour, depth);
        r->line_pipeline = make_pipeline(d, {line_vs, texture_fs, false, false, gpu::blend_alpha()}, colour, depth);
        r->polygon_pipeline = make_pipeline(d, {poly_vs, texture_fs, false, false, gpu::blend_alpha()}, colour, depth);
        r->flame_pipeline = make_pipeline(d, {poly_vs, texture_fs, false, false, additive_by_constant()}, colour, depth);
        for (gpu::GraphicsPipeline* p : r->mesh_pipelines) ok = ok && p;
        ok = ok && r->billboard_pipeline && r->line_pipeline && r->polygon_pipeline && r->flame_pipeline;
    }
    const std::string error = ok ? "" : gpu::last_error();
    for (gpu::Shader* s : {mesh_vs, mesh_fs, billboard_vs, line_vs, poly_vs, texture_fs}) gpu::release_shader(d, s);
    if (!ok) gpu::set_error(error.c_str());
    return ok;
}

}  // namespace

MeshRenderer* mesh_renderer_create(gpu::Device* device, gpu::TextureFormat colour_format,
                                   const std::string& model_folder, const GamePalette* palette) {
    if (!device) return nullptr;
    const char* driver = gpu::device_driver(device) ? gpu::device_driver(device) : "unknown";
    if (!(gpu::device_shader_formats(device) & (gpu::kShaderFormatSpirv | gpu::kShaderFormatMsl))) {
        screens::log_message(screens::Warning, "render",
                             "ship meshes: the %s backend takes no SPIR-V or MSL shaders, the only formats the mesh "
                             "pass is compiled to; ships stay sprites",
                             driver);
        return nullptr;
    }
    static constexpr std::pair<gpu::TextureFormat, const char*> kDepthFormats[] = {
        {gpu::TextureFormat::D32Float, "D32_FLOAT"},
        {gpu::TextureFormat::D24UnormS8Uint, "D24_UNORM"},
        {gpu::TextureFormat::D16Unorm, "D16_UNORM"},
    };
    std::int32_t depth = 0;
    for (std::int32_t i = 0; i < 3 && depth == 0; ++i)
        if (gpu::texture_supports_format(device, kDepthFormats[i].first, gpu::kTextureUsageDepthStencilTarget))
            depth = i + 1;
    if (depth == 0) {
        screens::log_message(screens::Warning, "render",
                             "ship meshes: the %s device offers no depth target format; ships stay sprites", driver);
        return nullptr;
    }

    auto* r = new MeshRenderer();
    r->device = device;
    r->depth_format = depth;
    if (!make_pipelines(r, colour_format, kDepthFormats[depth - 1].first)) {
        screens::log_message(screens::Warning, "render",
                             "ship meshes: the mesh pipelines could not be created (%s); ships stay sprites",
                             gpu::last_error());
        mesh_renderer_destroy(r);
        return nullptr;
    }

    gpu::SamplerCreateInfo linear;
    linear.min_filter = linear.mag_filter = gpu::Filter::Linear;
    linear.mipmap_mode = gpu::SamplerMipmapMode::Linear;
    linear.address_mode_u = linear.address_mode_v = linear.address_mode_w = gpu::AddressMode::Repeat;
    linear.max_lod = 1000.0f;
    r->linear_sampler = gpu::create_sampler(device, linear);
    if (r->linear_sampler) {
        r->model_sampler = make_model_sampler(device, 1);
        if (!r->model_sampler) {
            gpu::release_sampler(device, r->linear_sampler);
            r->linear_sampler = nullptr;
        }
    }
    r->model_filter = 1;
    if (r->linear_sampler) r->white_texture = upload_texture(r, {1, 1, {255, 255, 255, 255}});

    if (palette && r->white_texture) {
        // A missing look-up picture only leaves the palette look unavailable.
        r->palette_lut = upload_texture(r, build_palette_lut(*palette));
        gpu::SamplerCreateInfo lut;
        lut.max_lod = 0.0f;
        r->lut_sampler = gpu::create_sampler(device, lut);
    }
    if (r->white_texture) {
        for (int ramp = 0; ramp < 2; ++ramp) {
            const auto which = static_cast<MeshFlameRamp>(ramp);
            r->flame_textures[ramp * 2] = upload_texture(r, build_flame_streak(which, 128, 32));
            r->flame_textures[ramp * 2 + 1] = upload_texture(r, build_flame_disc(which, 32));
        }
        ShipModel ship;
        ModelLod& lod = ship.lods.emplace_back();
        lod.mesh = build_synthetic_ship_mesh();
        lod.ranges.push_back({0, static_cast<std::uint32_t>(lod.mesh.indices.size()), 0});
        ModelMaterial material;
        material.name = "synthetic";
        ship.materials.push_back(material);
        ship.bounds = mesh_bounds(lod.mesh);
        r->synthetic_ship = ship_model_gpu_create(r, ship, {}, nullptr, nullptr);
    }
    if (!r->white_texture || !r->synthetic_ship) {
        screens::log_message(screens::Warning, "render",
                             "ship meshes: the stand-in ship, its texture or its sampler could not be created (%s); "
                             "ships stay sprites",
                             gpu::last_error());
        mesh_renderer_destroy(r);
        return nullptr;
    }

    r->library = new ShipModelLibrary(
        model_folder,
        [r](const ShipModel& model, const ShipModelLibrary::MipChains& chains, std::uint64_t* bytes,
            std::string* error) { return ship_model_gpu_create(r, model, chains, bytes, error); },
        [r](ShipModelGpu* model) { ship_model_gpu_destroy(r, model); },
        [](std::function<void()> task) { return work_pool::shared_pool().post(std::move(task)); },
        [](bool warning, const std::string& line) {
            screens::log_message(warning ? screens::Warning : screens::Info, "render", "%s", line.c_str());
        },
        kModelBudgetBytes);
    screens::log_message(screens::Info, "render", "ship meshes: mesh pass ready on %s, depth target %s, reverse Z",
                         driver, kDepthFormats[depth - 1].second);
    return r;
}

void mesh_renderer_destroy(MeshRenderer* r) {
    if (!r) return;
    gpu::Device* d = r->device;
    delete r->library;  // releases its models through ship_model_gpu_destroy
    ship_model_gpu_destroy(r, r->synthetic_ship);
    gpu::release_texture(d, r->white_texture);
    gpu::release_texture(d, r->palette_lut);
    for (gpu::Texture* t : r->flame_textures) gpu::release_texture(d, t);
    gpu::release_sampler(d, r->lut_sampler);
    gpu::release_sampler(d, r->linear_sampler);
    gpu::release_sampler(d, r->model_sampler);
    gpu::release_texture(d, r->depth_texture);
    for (gpu::GraphicsPipeline* p : r->mesh_pipelines) gpu::release_graphics_pipeline(d, p);
    gpu::release_graphics_pipeline(d, r->billboard_pipeline);
    gpu::release_graphics_pipeline(d, r->line_pipeline);
    gpu::release_graphics_pipeline(d, r->polygon_pipeline);
    gpu::release_graphics_pipeline(d, r->flame_pipeline);
    delete r;
}

void mesh_renderer_set_model_filter(MeshRenderer* r, std::int32_t filter) {
    if (!r) return;
    if (filter < 0 || filter > 5) filter = 1;
    if (filter == r->model_filter) return;
    gpu::Sampler* sampler = make_model_sampler(r->device, filter);
    if (sampler) {
        gpu::release_sampler(r->device, r->model_sampler);
        r->model_sampler = sampler;
        screens::log_message(screens::Info, "render", "mesh filter applied: %s", kFilterNames[filter]);
    } else {
        screens::log_message(screens::Warning, "render",
                             "mesh filter %s: the sampler could not be created (%s); keeping the last one",
                             kFilterNames[filter], gpu::last_error());
    }
    // Also after a failure, so it is logged once and not retried every frame.
    r->model_filter = filter;
}

std::int32_t mesh_renderer_depth_format(const MeshRenderer* r) { return r ? r->depth_format : 0; }

bool mesh_renderer_palette_look_ready(const MeshRenderer* r) { return r && r->palette_lut && r->lut_sampler; }

void mesh_renderer_begin_frame(MeshRenderer* r) {
    if (!r) return;
    if (r->library) r->library->begin_frame();
    r->stats = r->counters;
    r->counters = {};
    if (r->library) {
        r->stats.models_loaded = r->library->resident_count();
        r->stats.model_bytes = r->library->resident_bytes();
    }
}

MeshFrameStats mesh_renderer_stats(const MeshRenderer* r) { return r ? r->stats : MeshFrameStats{}; }

void mesh_renderer_count_ship(MeshRenderer* r, std::int32_t lod) {
    if (!r) return;
    ++r->counters.ships;
    if (lod >= 0 && lod <= 2) ++r->counters.ships_lod[lod];
}

void mesh_renderer_count_object(MeshRenderer* r, MeshObjectKind kind) {
    if (!r) return;
    switch (kind) {
        case MeshObjectKind::Base: ++r->counters.bases; break;
        case MeshObjectKind::Missile: ++r->counters.missiles; break;
        case MeshObjectKind::Asteroid: ++r->counters.asteroids; break;
        case MeshObjectKind::Debris: ++r->counters.debris; break;
        case MeshObjectKind::Pod: ++r->counters.pods; break;
        default: break;
    }
}

void mesh_renderer_count_flame(MeshRenderer* r, bool afterburner) {
    if (!r) return;
    ++(afterburner ? r->counters.flames_afterburner : r->counters.flames_glow);
}

ShipModelGpu* mesh_renderer_model(MeshRenderer* r, const ShipModelRequest& request) {
    return r && r->library ? r->library->model_for(request) : nullptr;
}

ShipModelGpu* mesh_renderer_synthetic_ship(MeshRenderer* r) { return r ? r->synthetic_ship : nullptr; }

std::int32_t mesh_renderer_choose_lod(MeshRenderer* r, std::uint64_t object_key, float projected_size,
                                      std::int32_t lod_count) {
    return r && r->library ? r->library->choose_lod(object_key, projected_size, lod_count) : 0;
}

gpu::Texture* mesh_renderer_flame_texture(MeshRenderer* r, MeshFlameRamp ramp, MeshFlamePart part) {
    if (!r) return nullptr;
    return r->flame_textures[(ramp == MeshFlameRamp::Hot ? 2 : 0) + (part == MeshFlamePart::Disc ? 1 : 0)];
}

}  // namespace voidhaul::render
