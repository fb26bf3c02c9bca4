#include "render/post_pass.h"

#include "platform/logging/client_log.h"
#include "render/flat_pipeline.h"

namespace voidhaul::render {

gpu::GraphicsPipeline* make_post_pipeline(gpu::Device* device, const PostShaders& shaders, gpu::TextureFormat format,
                                          PostPipelineFailure* failure) {
    *failure = PostPipelineFailure::None;
    // The shaders go with the holders; the pipeline keeps what it needs of them.
    OwnedShader vs = flat_shader(device, {shaders.vertex, shaders.vertex_bytes, gpu::ShaderStage::Vertex, 0,
                                          shaders.vertex_uniforms});
    OwnedShader fs;
    if (vs.get())
        fs = flat_shader(device, {shaders.fragment, shaders.fragment_bytes, gpu::ShaderStage::Fragment,
                                  shaders.fragment_samplers, shaders.fragment_uniforms});
    if (!vs.get() || !fs.get()) {
        *failure = PostPipelineFailure::Shaders;
        return nullptr;
    }
    gpu::GraphicsPipelineCreateInfo info;
    info.vertex_shader = vs.get();
    info.fragment_shader = fs.get();
    info.primitive_type = gpu::PrimitiveType::TriangleList;
    info.num_color_targets = 1;
    info.color_targets[0].format = format;
    gpu::GraphicsPipeline* pipeline = gpu::create_graphics_pipeline(device, info);
    if (!pipeline) *failure = PostPipelineFailure::Pipeline;
    return pipeline;
}

gpu::Sampler* make_post_sampler(gpu::Device* device, gpu::Filter filter) {
    gpu::SamplerCreateInfo info;
    info.min_filter = filter;
    info.mag_filter = filter;
    info.mipmap_mode = filter == gpu::Filter::Linear ? gpu::SamplerMipmapMode::Linear : gpu::SamplerMipmapMode::Nearest;
    info.max_lod = 0.0f;
    return gpu::create_sampler(device, info);
}

bool make_post_objects(gpu::Device* device, const PostShaders& shaders, gpu::TextureFormat format,
                       const char* component, gpu::GraphicsPipeline** pipeline, gpu::Sampler** sampler) {
    PostPipelineFailure failure = PostPipelineFailure::None;
    *pipeline = make_post_pipeline(device, shaders, format, &failure);
    *sampler = nullptr;
    if (!*pipeline) {
        screens::log_message(screens::Warning, "render", "%s: failed to %s: %s", component,
                             failure == PostPipelineFailure::Shaders ? "load shaders" : "create pipeline",
                             gpu::last_error());
        return false;
    }
    *sampler = make_post_sampler(device, gpu::Filter::Nearest);
    if (!*sampler) {
        screens::log_message(screens::Warning, "render", "%s: failed to create sampler: %s", component,
                             gpu::last_error());
        gpu::release_graphics_pipeline(device, *pipeline);
        *pipeline = nullptr;
        return false;
    }
    return true;
}

void draw_post_pass(const PostDraw& d) {
    gpu::ColorTargetInfo target;
    target.texture = d.target;
    target.load_op = d.load_op;
    target.clear_color = gpu::FColor{0, 0, 0, 1};
    target.store_op = gpu::StoreOp::Store;
    gpu::RenderPass* pass = gpu::begin_render_pass(d.command_buffer, &target, 1, nullptr);
    if (!pass) return;
    gpu::set_viewport(pass, gpu::Viewport{float(d.viewport.x), float(d.viewport.y), float(d.viewport.w),
                                          float(d.viewport.h), 0.0f, 1.0f});
    gpu::set_scissor(pass, d.viewport);
    gpu::bind_graphics_pipeline(pass, d.pipeline);
    gpu::TextureSamplerBinding binding{d.source, d.sampler};
    gpu::bind_fragment_samplers(pass, 0, &binding, 1);
    if (d.vertex_uniforms) gpu::push_vertex_uniform_data(d.command_buffer, 0, d.vertex_uniforms, d.vertex_uniform_bytes);
    if (d.fragment_uniforms)
        gpu::push_fragment_uniform_data(d.command_buffer, 0, d.fragment_uniforms, d.fragment_uniform_bytes);
    gpu::draw_primitives(pass, 3, 1, 0, 0);
    gpu::end_render_pass(pass);
}

}  // namespace voidhaul::render
