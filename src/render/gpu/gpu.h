#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The GPU layer: devices, textures, buffers, copy and render passes, pipelines and a
// swapchain, shaped like the GPU interface the renderers were written for and built over
// Vulkan 1.3 (dynamic rendering, synchronization2, push descriptors). Handles are opaque
// and every function accepts null. Failures come back as null or false with last_error().
//
// Clip space is y up (the viewport is flipped), depth 0..1, front faces counter-clockwise.
//
// Shader resource bindings, all in descriptor set 0 (one push-descriptor set):
//   vertex uniform slot s    -> binding s        (s < 4)
//   fragment uniform slot s  -> binding 4 + s    (s < 4)
//   fragment sampler slot s  -> binding 8 + s    (s < 8)
//   vertex sampler slot s    -> binding 16 + s   (s < 4)
// Uniform blocks are std140 and at most kMaxUniformBytes long.
namespace voidhaul::gpu {

struct Device;
struct Texture;
struct Sampler;
struct Buffer;
struct TransferBuffer;
struct Shader;
struct GraphicsPipeline;
struct CommandBuffer;
struct RenderPass;
struct CopyPass;
struct Fence;

inline constexpr std::uint32_t kMaxUniformSlots = 4;
inline constexpr std::uint32_t kMaxFragmentSamplers = 8;
inline constexpr std::uint32_t kMaxVertexSamplers = 4;
inline constexpr std::uint32_t kMaxUniformBytes = 256;
inline constexpr std::uint32_t kMaxColorTargets = 4;
inline constexpr std::uint32_t kMaxVertexBuffers = 4;
inline constexpr std::uint32_t kMaxVertexAttributes = 8;

// The error text of the last failed call on this thread (empty when none); clear_error empties it.
const char* last_error();
void set_error(const char* text);
void clear_error();

// ---- Device -------------------------------------------------------------------------------

using ShaderFormat = std::uint32_t;
inline constexpr ShaderFormat kShaderFormatSpirv = 1u << 0;
inline constexpr ShaderFormat kShaderFormatMsl = 1u << 1;

struct DeviceCreateInfo {
    ShaderFormat shader_formats = kShaderFormatSpirv;  // the forms the caller can supply
    bool debug_mode = false;                           // validation layers when installed
    bool prefer_low_power = false;                     // an integrated device before a discrete one
};

// A fresh Vulkan instance is made for every device, so loader environment variables set
// just before the call take effect. Null when no device serves any of the shader formats.
Device* create_device(const DeviceCreateInfo& info);
void destroy_device(Device* device);  // waits for the GPU, frees everything still alive
const char* device_driver(Device* device);  // "vulkan"
// The largest width or height of a 2D texture the device makes; 0 without a device.
std::uint32_t max_texture_dimension_2d(Device* device);
ShaderFormat device_shader_formats(Device* device);
// True when any shader format offered works with this driver ("vulkan": SPIR-V only).
bool supports_shader_formats(ShaderFormat formats, const char* driver_name);
// The device's name as the driver gives it ("llvmpipe (LLVM ...)").
std::string device_name(Device* device);
// Waits until the GPU is idle and runs deferred releases.
bool wait_for_idle(Device* device);

// Objects alive in the device, for leak checks and tests (released ones still waited on count).
struct DeviceStats {
    std::uint32_t textures = 0;
    std::uint32_t buffers = 0;
    std::uint32_t transfer_buffers = 0;
    std::uint32_t pending_releases = 0;
    std::uint32_t memory_blocks = 0;  // driver allocations made by the block allocator
    std::uint32_t validation_messages = 0;  // warnings and errors of the validation layer
};
DeviceStats device_stats(Device* device);

// ---- Textures and samplers ----------------------------------------------------------------

enum class TextureFormat : std::uint32_t {
    Invalid = 0,
    R8G8B8A8Unorm,
    B8G8R8A8Unorm,
    D16Unorm,
    D24UnormS8Uint,
    D32Float,
};
const char* texture_format_name(TextureFormat format);
std::uint32_t texture_format_texel_bytes(TextureFormat format);  // 4 for the colour formats

using TextureUsage = std::uint32_t;
inline constexpr TextureUsage kTextureUsageSampler = 1u << 0;
inline constexpr TextureUsage kTextureUsageColorTarget = 1u << 1;
inline constexpr TextureUsage kTextureUsageDepthStencilTarget = 1u << 2;

bool texture_supports_format(Device* device, TextureFormat format, TextureUsage usage);

struct TextureCreateInfo {
    TextureFormat format = TextureFormat::R8G8B8A8Unorm;
    TextureUsage usage = kTextureUsageSampler;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t num_levels = 1;  // 1 to the full chain, floor(log2(max(w, h))) + 1
};
Texture* create_texture(Device* device, const TextureCreateInfo& info);
// Freed once no submitted or recording command buffer that used it is still running.
void release_texture(Device* device, Texture* texture);
std::uint32_t texture_width(const Texture* texture);
std::uint32_t texture_height(const Texture* texture);
TextureFormat texture_format(const Texture* texture);
std::uint32_t mip_level_count(std::uint32_t width, std::uint32_t height);

enum class Filter : std::uint32_t { Nearest, Linear };
enum class SamplerMipmapMode : std::uint32_t { Nearest, Linear };
enum class AddressMode : std::uint32_t { ClampToEdge, Repeat };

struct SamplerCreateInfo {
    Filter min_filter = Filter::Nearest;
    Filter mag_filter = Filter::Nearest;
    SamplerMipmapMode mipmap_mode = SamplerMipmapMode::Nearest;
    AddressMode address_mode_u = AddressMode::ClampToEdge;
    AddressMode address_mode_v = AddressMode::ClampToEdge;
    AddressMode address_mode_w = AddressMode::ClampToEdge;
    float min_lod = 0.0f;
    float max_lod = 1000.0f;
    bool enable_anisotropy = false;
    float max_anisotropy = 1.0f;  // clamped to the device's limit
};
Sampler* create_sampler(Device* device, const SamplerCreateInfo& info);
void release_sampler(Device* device, Sampler* sampler);

// ---- Buffers ------------------------------------------------------------------------------

using BufferUsage = std::uint32_t;
inline constexpr BufferUsage kBufferUsageVertex = 1u << 0;
inline constexpr BufferUsage kBufferUsageIndex = 1u << 1;

struct BufferCreateInfo {
    BufferUsage usage = kBufferUsageVertex;
    std::uint32_t size = 0;
};
Buffer* create_buffer(Device* device, const BufferCreateInfo& info);
void release_buffer(Device* device, Buffer* buffer);

enum class TransferBufferUsage : std::uint32_t { Upload, Download };
struct TransferBufferCreateInfo {
    TransferBufferUsage usage = TransferBufferUsage::Upload;
    std::uint32_t size = 0;
};
TransferBuffer* create_transfer_buffer(Device* device, const TransferBufferCreateInfo& info);
void release_transfer_buffer(Device* device, TransferBuffer* buffer);
// Host pointer to the whole buffer. With cycle set, a buffer still in use by the GPU gets a
// fresh backing store first, so the pending copy keeps its data.
void* map_transfer_buffer(Device* device, TransferBuffer* buffer, bool cycle);
void unmap_transfer_buffer(Device* device, TransferBuffer* buffer);

// ---- Shaders and pipelines ----------------------------------------------------------------

enum class ShaderStage : std::uint32_t { Vertex, Fragment };

struct ShaderCreateInfo {
    const std::uint32_t* code = nullptr;  // SPIR-V words
    std::size_t code_size = 0;            // in bytes
    const char* entrypoint = "main";
    ShaderFormat format = kShaderFormatSpirv;
    ShaderStage stage = ShaderStage::Vertex;
    std::uint32_t num_samplers = 0;
    std::uint32_t num_uniform_buffers = 0;
};
Shader* create_shader(Device* device, const ShaderCreateInfo& info);
void release_shader(Device* device, Shader* shader);

enum class PrimitiveType : std::uint32_t { TriangleList, TriangleStrip, LineList };
enum class CullMode : std::uint32_t { None, Back };
enum class CompareOp : std::uint32_t { Never, Less, Equal, LessOrEqual, Greater, NotEqual, GreaterOrEqual, Always };
enum class BlendFactor : std::uint32_t {
    Zero, One, SrcColor, OneMinusSrcColor, DstColor, OneMinusDstColor,
    SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha, ConstantColor, OneMinusConstantColor,
};
enum class BlendOp : std::uint32_t { Add, Subtract, ReverseSubtract, Min, Max };
enum class VertexElementFormat : std::uint32_t { Float, Float2, Float3, Float4, UByte4Norm, UInt };
enum class VertexInputRate : std::uint32_t { Vertex, Instance };
enum class IndexElementSize : std::uint32_t { Bits16, Bits32 };

struct BlendState {
    bool enable = false;
    BlendFactor src_color = BlendFactor::One;
    BlendFactor dst_color = BlendFactor::Zero;
    BlendOp color_op = BlendOp::Add;
    BlendFactor src_alpha = BlendFactor::One;
    BlendFactor dst_alpha = BlendFactor::Zero;
    BlendOp alpha_op = BlendOp::Add;
};
// colour = src × src alpha + dst × (1 − src alpha); alpha = src alpha + dst alpha × (1 − src alpha).
BlendState blend_alpha();
// colour and alpha = src × blend constant + dst.
BlendState blend_additive_constant();

struct ColorTargetDescription {
    TextureFormat format = TextureFormat::R8G8B8A8Unorm;
    BlendState blend;
};

struct VertexBufferDescription {
    std::uint32_t slot = 0;
    std::uint32_t pitch = 0;
    VertexInputRate input_rate = VertexInputRate::Vertex;
};
struct VertexAttribute {
    std::uint32_t location = 0;
    std::uint32_t buffer_slot = 0;
    VertexElementFormat format = VertexElementFormat::Float2;
    std::uint32_t offset = 0;
};

struct GraphicsPipelineCreateInfo {
    Shader* vertex_shader = nullptr;
    Shader* fragment_shader = nullptr;
    PrimitiveType primitive_type = PrimitiveType::TriangleList;
    CullMode cull_mode = CullMode::None;
    std::uint32_t num_vertex_buffers = 0;
    VertexBufferDescription vertex_buffers[kMaxVertexBuffers] = {};
    std::uint32_t num_vertex_attributes = 0;
    VertexAttribute vertex_attributes[kMaxVertexAttributes] = {};
    std::uint32_t num_color_targets = 1;
    ColorTargetDescription color_targets[kMaxColorTargets] = {};
    bool has_depth_target = false;
    TextureFormat depth_format = TextureFormat::D32Float;
    bool depth_test = false;
    bool depth_write = false;
    CompareOp depth_compare = CompareOp::Greater;
};
GraphicsPipeline* create_graphics_pipeline(Device* device, const GraphicsPipelineCreateInfo& info);
void release_graphics_pipeline(Device* device, GraphicsPipeline* pipeline);

// ---- Command buffers, passes, fences --------------------------------------------------------

CommandBuffer* acquire_command_buffer(Device* device);
bool submit(CommandBuffer* cb);
// Submits and hands out a fence the caller releases with release_fence.
Fence* submit_and_acquire_fence(CommandBuffer* cb);
// Gives the command buffer back unsubmitted (nothing it recorded runs).
void cancel(CommandBuffer* cb);

bool query_fence(Device* device, Fence* fence);  // true when signalled
bool wait_for_fences(Device* device, bool wait_all, Fence* const* fences, std::uint32_t count);
void release_fence(Device* device, Fence* fence);

// Uniform data stays bound for the rest of the command buffer until pushed again.
void push_vertex_uniform_data(CommandBuffer* cb, std::uint32_t slot, const void* data, std::uint32_t size);
void push_fragment_uniform_data(CommandBuffer* cb, std::uint32_t slot, const void* data, std::uint32_t size);

enum class LoadOp : std::uint32_t { Load, Clear, DontCare };
enum class StoreOp : std::uint32_t { Store, DontCare };

struct FColor {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ColorTargetInfo {
    Texture* texture = nullptr;
    std::uint32_t mip_level = 0;
    FColor clear_color;
    LoadOp load_op = LoadOp::Load;
    StoreOp store_op = StoreOp::Store;
};
struct DepthTargetInfo {
    Texture* texture = nullptr;
    float clear_depth = 0.0f;
    LoadOp load_op = LoadOp::Clear;
    StoreOp store_op = StoreOp::DontCare;
};

// Viewport and scissor start as the whole first target.
RenderPass* begin_render_pass(CommandBuffer* cb, const ColorTargetInfo* color_targets,
                              std::uint32_t num_color_targets, const DepthTargetInfo* depth_target);
void end_render_pass(RenderPass* pass);

struct Viewport {
    float x = 0, y = 0, w = 0, h = 0;
    float min_depth = 0, max_depth = 1;
};
struct Rect {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};
void set_viewport(RenderPass* pass, const Viewport& viewport);
void set_scissor(RenderPass* pass, const Rect& scissor);
void set_blend_constants(RenderPass* pass, FColor constants);
void bind_graphics_pipeline(RenderPass* pass, GraphicsPipeline* pipeline);

struct BufferBinding {
    Buffer* buffer = nullptr;
    std::uint32_t offset = 0;
};
struct TextureSamplerBinding {
    Texture* texture = nullptr;
    Sampler* sampler = nullptr;
};
void bind_vertex_buffers(RenderPass* pass, std::uint32_t first_slot, const BufferBinding* bindings, std::uint32_t count);
void bind_index_buffer(RenderPass* pass, const BufferBinding& binding, IndexElementSize size);
void bind_fragment_samplers(RenderPass* pass, std::uint32_t first_slot, const TextureSamplerBinding* bindings,
                            std::uint32_t count);
void bind_vertex_samplers(RenderPass* pass, std::uint32_t first_slot, const TextureSamplerBinding* bindings,
                          std::uint32_t count);
void draw_primitives(RenderPass* pass, std::uint32_t num_vertices, std::uint32_t num_instances,
                     std::uint32_t first_vertex, std::uint32_t first_instance);
void draw_indexed_primitives(RenderPass* pass, std::uint32_t num_indices, std::uint32_t num_instances,
                             std::uint32_t first_index, std::int32_t vertex_offset, std::uint32_t first_instance);

CopyPass* begin_copy_pass(CommandBuffer* cb);
void end_copy_pass(CopyPass* pass);

struct TextureTransferInfo {
    TransferBuffer* transfer_buffer = nullptr;
    std::uint32_t offset = 0;
    std::uint32_t pixels_per_row = 0;  // 0: tightly packed rows of the region's width
    std::uint32_t rows_per_layer = 0;  // 0: the region's height
};
struct TextureRegion {
    Texture* texture = nullptr;
    std::uint32_t mip_level = 0;
    std::uint32_t x = 0, y = 0, w = 0, h = 0;  // w or h 0: the whole level
};
struct TransferBufferLocation {
    TransferBuffer* transfer_buffer = nullptr;
    std::uint32_t offset = 0;
};
struct BufferRegion {
    Buffer* buffer = nullptr;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};
void upload_to_texture(CopyPass* pass, const TextureTransferInfo& source, const TextureRegion& destination);
void upload_to_buffer(CopyPass* pass, const TransferBufferLocation& source, const BufferRegion& destination);
void download_from_texture(CopyPass* pass, const TextureRegion& source, const TextureTransferInfo& destination);

// Draws the source region scaled into the destination region through an internal pipeline.
// With load_op Clear the whole destination level is cleared first (letterbox bars).
struct BlitRegion {
    Texture* texture = nullptr;
    std::uint32_t mip_level = 0;
    std::uint32_t x = 0, y = 0, w = 0, h = 0;  // w or h 0: the whole level
};
struct BlitInfo {
    BlitRegion source;
    BlitRegion destination;
    LoadOp load_op = LoadOp::DontCare;
    FColor clear_color;
    Filter filter = Filter::Nearest;
};
void blit_texture(CommandBuffer* cb, const BlitInfo& info);

// ---- Swapchain ----------------------------------------------------------------------------

// What the window layer hands over so the GPU layer can present to it without knowing the
// window system: a surface maker and the drawable size (0 x 0 while minimised).
struct WindowSurfaceSource {
    void* user = nullptr;
    // Creates a VkSurfaceKHR for the instance (passed as VkInstance, returned in *surface).
    bool (*create_surface)(void* user, void* vk_instance, std::uint64_t* surface) = nullptr;
    void (*drawable_size)(void* user, std::uint32_t* width, std::uint32_t* height) = nullptr;
};

enum class PresentMode : std::uint32_t { Vsync, Immediate, Mailbox };
const char* present_mode_name(PresentMode mode);

struct Window;  // a claimed window
Window* claim_window(Device* device, const WindowSurfaceSource& source);
void release_window(Device* device, Window* window);
bool window_supports_present_mode(Device* device, Window* window, PresentMode mode);
// Vsync is always accepted; a mode the surface refuses leaves the present mode unchanged and
// answers false.
bool set_swapchain_parameters(Device* device, Window* window, PresentMode mode);
PresentMode window_present_mode(Window* window);
TextureFormat swapchain_texture_format(Device* device, Window* window);
// Waits for a free image. True with *texture null while the window is minimised (nothing to
// draw); false on failure. The image is presented when the command buffer is submitted.
bool wait_and_acquire_swapchain_texture(CommandBuffer* cb, Window* window, Texture** texture,
                                        std::uint32_t* width, std::uint32_t* height);

}  // namespace voidhaul::gpu
