#include "render/gpu/gpu_internal.h"

namespace voidhaul::gpu {

namespace {

VkBlendFactor to_vk(BlendFactor f) {
    static const VkBlendFactor k[] = {
        VK_BLEND_FACTOR_ZERO, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_SRC_COLOR, VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR,
        VK_BLEND_FACTOR_DST_COLOR, VK_BLEND_FACTOR_ONE_MINUS_DST_COLOR, VK_BLEND_FACTOR_SRC_ALPHA,
        VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, VK_BLEND_FACTOR_DST_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA,
        VK_BLEND_FACTOR_CONSTANT_COLOR, VK_BLEND_FACTOR_ONE_MINUS_CONSTANT_COLOR,
    };
    return k[static_cast<int>(f)];
}

VkBlendOp to_vk(BlendOp op) {
    static const VkBlendOp k[] = {VK_BLEND_OP_ADD, VK_BLEND_OP_SUBTRACT, VK_BLEND_OP_REVERSE_SUBTRACT, VK_BLEND_OP_MIN,
                                  VK_BLEND_OP_MAX};
    return k[static_cast<int>(op)];
}

VkFormat to_vk(VertexElementFormat f) {
    static const VkFormat k[] = {VK_FORMAT_R32_SFLOAT, VK_FORMAT_R32G32_SFLOAT, VK_FORMAT_R32G32B32_SFLOAT,
                                 VK_FORMAT_R32G32B32A32_SFLOAT, VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_R32_UINT};
    return k[static_cast<int>(f)];
}

}  // namespace

BlendState blend_alpha() {
    BlendState b;
    b.enable = true;
    b.src_color = BlendFactor::SrcAlpha;
    b.dst_color = BlendFactor::OneMinusSrcAlpha;
    b.src_alpha = BlendFactor::One;
    b.dst_alpha = BlendFactor::OneMinusSrcAlpha;
    return b;
}

BlendState blend_additive_constant() {
    BlendState b;
    b.enable = true;
    b.src_color = BlendFactor::ConstantColor;
    b.dst_color = BlendFactor::One;
    b.src_alpha = BlendFactor::ConstantColor;
    b.dst_alpha = BlendFactor::One;
    return b;
}

GraphicsPipeline* create_graphics_pipeline(Device* d, const GraphicsPipelineCreateInfo& info) {
    if (!d) return nullptr;
    Shader* vs = info.vertex_shader;
    Shader* fs = info.fragment_shader;
    if (!vs || !fs || vs->stage != ShaderStage::Vertex || fs->stage != ShaderStage::Fragment) {
        set_error("create_graphics_pipeline: needs a vertex and a fragment shader");
        return nullptr;
    }
    if (info.num_color_targets > kMaxColorTargets || info.num_vertex_buffers > kMaxVertexBuffers ||
        info.num_vertex_attributes > kMaxVertexAttributes) {
        set_error("create_graphics_pipeline: too many targets, buffers or attributes");
        return nullptr;
    }
    for (std::uint32_t i = 0; i < info.num_color_targets; ++i) {
        TextureFormat f = info.color_targets[i].format;
        if (to_vk_format(f) == VK_FORMAT_UNDEFINED || is_depth_format(f)) {
            set_errorf("create_graphics_pipeline: %s is no colour target format", texture_format_name(f));
            return nullptr;
        }
    }
    if (info.has_depth_target && !is_depth_format(info.depth_format)) {
        set_error("create_graphics_pipeline: the depth target needs a depth format");
        return nullptr;
    }
    auto* p = new GraphicsPipeline();
    p->vertex_samplers = vs->num_samplers;
    p->vertex_uniforms = vs->num_uniform_buffers;
    p->fragment_samplers = fs->num_samplers;
    p->fragment_uniforms = fs->num_uniform_buffers;

    std::vector<VkDescriptorSetLayoutBinding> bindings;
    auto add = [&](std::uint32_t base, std::uint32_t count, VkDescriptorType type, VkShaderStageFlags stage) {
        for (std::uint32_t i = 0; i < count; ++i) bindings.push_back({base + i, type, 1, stage, nullptr});
    };
    add(0, p->vertex_uniforms, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, VK_SHADER_STAGE_VERTEX_BIT);
    add(4, p->fragment_uniforms, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, VK_SHADER_STAGE_FRAGMENT_BIT);
    add(8, p->fragment_samplers, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, VK_SHADER_STAGE_FRAGMENT_BIT);
    add(16, p->vertex_samplers, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, VK_SHADER_STAGE_VERTEX_BIT);
    VkDescriptorSetLayoutCreateInfo dslci{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    dslci.flags = VK_DESCRIPTOR_SET_LAYOUT_CREATE_PUSH_DESCRIPTOR_BIT_KHR;
    dslci.bindingCount = static_cast<std::uint32_t>(bindings.size());
    dslci.pBindings = bindings.data();
    VkResult r = vkCreateDescriptorSetLayout(d->device, &dslci, nullptr, &p->set_layout);
    if (r == VK_SUCCESS) {
        VkPipelineLayoutCreateInfo plci{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
        plci.setLayoutCount = 1;
        plci.pSetLayouts = &p->set_layout;
        r = vkCreatePipelineLayout(d->device, &plci, nullptr, &p->layout);
    }
    if (r != VK_SUCCESS) {
        set_errorf("create_graphics_pipeline: layout failed: %s", vk_result_name(r));
        if (p->set_layout) vkDestroyDescriptorSetLayout(d->device, p->set_layout, nullptr);
        delete p;
        return nullptr;
    }

    VkPipelineShaderStageCreateInfo stages[2] = {{VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO},
                                                 {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO}};
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = vs->module;
    stages[0].pName = vs->entrypoint.c_str();
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = fs->module;
    stages[1].pName = fs->entrypoint.c_str();

    VkVertexInputBindingDescription vb[kMaxVertexBuffers];
    for (std::uint32_t i = 0; i < info.num_vertex_buffers; ++i) {
        const auto& b = info.vertex_buffers[i];
        vb[i] = {b.slot, b.pitch,
                 b.input_rate == VertexInputRate::Instance ? VK_VERTEX_INPUT_RATE_INSTANCE : VK_VERTEX_INPUT_RATE_VERTEX};
    }
    VkVertexInputAttributeDescription va[kMaxVertexAttributes];
    for (std::uint32_t i = 0; i < info.num_vertex_attributes; ++i) {
        const auto& a = info.vertex_attributes[i];
        va[i] = {a.location, a.buffer_slot, to_vk(a.format), a.offset};
    }
    VkPipelineVertexInputStateCreateInfo vi{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    vi.vertexBindingDescriptionCount = info.num_vertex_buffers;
    vi.pVertexBindingDescriptions = vb;
    vi.vertexAttributeDescriptionCount = info.num_vertex_attributes;
    vi.pVertexAttributeDescriptions = va;

    VkPipelineInputAssemblyStateCreateInfo ia{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    ia.topology = info.primitive_type == PrimitiveType::TriangleStrip ? VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP
                  : info.primitive_type == PrimitiveType::LineList    ? VK_PRIMITIVE_TOPOLOGY_LINE_LIST
                                                                      : VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    VkPipelineViewportStateCreateInfo vp{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    vp.viewportCount = 1;
    vp.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo rs{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    rs.polygonMode = VK_POLYGON_MODE_FILL;
    rs.cullMode = info.cull_mode == CullMode::Back ? VK_CULL_MODE_BACK_BIT : VK_CULL_MODE_NONE;
    rs.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    rs.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo ms{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    ms.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    VkPipelineDepthStencilStateCreateInfo ds{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    ds.depthTestEnable = info.has_depth_target && info.depth_test;
    ds.depthWriteEnable = info.has_depth_target && info.depth_write;
    ds.depthCompareOp = static_cast<VkCompareOp>(static_cast<int>(info.depth_compare));  // same order as Vulkan's
    VkPipelineColorBlendAttachmentState blends[kMaxColorTargets];
    VkFormat color_formats[kMaxColorTargets];
    for (std::uint32_t i = 0; i < info.num_color_targets; ++i) {
        const BlendState& b = info.color_targets[i].blend;
        blends[i] = {};
        blends[i].blendEnable = b.enable;
        blends[i].srcColorBlendFactor = to_vk(b.src_color);
        blends[i].dstColorBlendFactor = to_vk(b.dst_color);
        blends[i].colorBlendOp = to_vk(b.color_op);
        blends[i].srcAlphaBlendFactor = to_vk(b.src_alpha);
        blends[i].dstAlphaBlendFactor = to_vk(b.dst_alpha);
        blends[i].alphaBlendOp = to_vk(b.alpha_op);
        blends[i].colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |
                                   VK_COLOR_COMPONENT_A_BIT;
        color_formats[i] = to_vk_format(info.color_targets[i].format);
    }
    VkPipelineColorBlendStateCreateInfo cbs{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    cbs.attachmentCount = info.num_color_targets;
    cbs.pAttachments = blends;
    VkDynamicState dyn[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR, VK_DYNAMIC_STATE_BLEND_CONSTANTS};
    VkPipelineDynamicStateCreateInfo dy{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dy.dynamicStateCount = 3;
    dy.pDynamicStates = dyn;
    VkPipelineRenderingCreateInfo rci{VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
    rci.colorAttachmentCount = info.num_color_targets;
    rci.pColorAttachmentFormats = color_formats;
    if (info.has_depth_target) {
        rci.depthAttachmentFormat = to_vk_format(info.depth_format);
        if (info.depth_format == TextureFormat::D24UnormS8Uint) rci.stencilAttachmentFormat = rci.depthAttachmentFormat;
    }

    VkGraphicsPipelineCreateInfo gci{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    gci.pNext = &rci;
    gci.stageCount = 2;
    gci.pStages = stages;
    gci.pVertexInputState = &vi;
    gci.pInputAssemblyState = &ia;
    gci.pViewportState = &vp;
    gci.pRasterizationState = &rs;
    gci.pMultisampleState = &ms;
    gci.pDepthStencilState = &ds;
    gci.pColorBlendState = &cbs;
    gci.pDynamicState = &dy;
    gci.layout = p->layout;
    r = vkCreateGraphicsPipelines(d->device, VK_NULL_HANDLE, 1, &gci, nullptr, &p->pipeline);
    if (r != VK_SUCCESS) {
        set_errorf("vkCreateGraphicsPipelines failed: %s", vk_result_name(r));
        vkDestroyPipelineLayout(d->device, p->layout, nullptr);
        vkDestroyDescriptorSetLayout(d->device, p->set_layout, nullptr);
        delete p;
        return nullptr;
    }
    d->pipelines.insert(p);
    return p;
}

}  // namespace voidhaul::gpu
