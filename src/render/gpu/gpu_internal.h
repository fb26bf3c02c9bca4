#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "render/gpu/fault_injection.h"
#include "render/gpu/gpu.h"
#include "render/gpu/range_allocator.h"

// The objects behind the GPU layer's handles. Only the layer's own files include this.
namespace voidhaul::gpu {

void set_errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* vk_result_name(VkResult result);

// ---- Memory -----------------------------------------------------------------------------

struct MemoryBlock {
    VkDeviceMemory memory = VK_NULL_HANDLE;
    std::uint32_t type_index = 0;
    bool linear = false;  // buffers and images never share a block (buffer-image granularity)
    void* mapped = nullptr;
    RangeAllocator ranges;
    explicit MemoryBlock(std::uint64_t size) : ranges(size) {}
};

struct Allocation {
    MemoryBlock* block = nullptr;
    VkDeviceSize offset = 0;
    VkDeviceSize size = 0;
    void* mapped() const { return block && block->mapped ? static_cast<char*>(block->mapped) + offset : nullptr; }
};

// Thousands of small objects share a few large driver allocations.
class BlockAllocator {
public:
    static constexpr VkDeviceSize kBlockSize = 32ull << 20;

    void init(VkDevice device, VkPhysicalDevice physical);
    void shutdown();
    bool allocate(const VkMemoryRequirements& req, VkMemoryPropertyFlags wanted, bool linear, Allocation* out);
    void free(Allocation& allocation);
    std::uint32_t block_count() const { return static_cast<std::uint32_t>(blocks_.size()); }

private:
    VkDevice device_ = VK_NULL_HANDLE;
    VkPhysicalDeviceMemoryProperties props_{};
    std::vector<std::unique_ptr<MemoryBlock>> blocks_;
};

// ---- Objects ----------------------------------------------------------------------------

struct Tracked {
    std::uint64_t last_use = 0;  // serial of the last command buffer that used the object
};

struct Texture : Tracked {
    TextureCreateInfo info;
    VkImage image = VK_NULL_HANDLE;
    VkFormat vk_format = VK_FORMAT_UNDEFINED;
    VkImageAspectFlags aspect = 0;
    VkImageView view = VK_NULL_HANDLE;          // all levels, for sampling
    std::vector<VkImageView> level_views;        // one per level, for targets and blits
    VkImageLayout resting = VK_IMAGE_LAYOUT_UNDEFINED;  // layout between operations
    bool initialized = false;
    bool swapchain = false;  // owned by a swapchain, not by the device lists
    Allocation memory;
};

struct Sampler : Tracked {
    VkSampler sampler = VK_NULL_HANDLE;
};

struct Buffer : Tracked {
    VkBuffer buffer = VK_NULL_HANDLE;
    std::uint32_t size = 0;
    Allocation memory;
};

struct TransferBuffer : Tracked {
    TransferBufferUsage usage = TransferBufferUsage::Upload;
    VkBuffer buffer = VK_NULL_HANDLE;
    std::uint32_t size = 0;
    Allocation memory;
};

struct Shader {
    VkShaderModule module = VK_NULL_HANDLE;
    ShaderStage stage = ShaderStage::Vertex;
    std::string entrypoint;
    std::uint32_t num_samplers = 0;
    std::uint32_t num_uniform_buffers = 0;
};

struct GraphicsPipeline : Tracked {
    VkPipeline pipeline = VK_NULL_HANDLE;
    VkPipelineLayout layout = VK_NULL_HANDLE;
    VkDescriptorSetLayout set_layout = VK_NULL_HANDLE;
    std::uint32_t vertex_samplers = 0, vertex_uniforms = 0;
    std::uint32_t fragment_samplers = 0, fragment_uniforms = 0;
};

struct Fence {
    VkFence fence = VK_NULL_HANDLE;
    int refs = 0;  // the command buffer's and the caller's
};

struct UniformBlock {
    VkBuffer buffer = VK_NULL_HANDLE;
    Allocation memory;
    VkDeviceSize used = 0;
};

struct UniformBinding {
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceSize offset = 0;
};

struct SamplerBinding {
    Texture* texture = nullptr;
    Sampler* sampler = nullptr;
    VkImageView view = VK_NULL_HANDLE;  // set: one level instead of the whole chain
    VkImageLayout layout = VK_IMAGE_LAYOUT_UNDEFINED;  // set: instead of the resting layout
};

struct RenderPass {
    CommandBuffer* cb = nullptr;
};
struct CopyPass {
    CommandBuffer* cb = nullptr;
};

struct PendingPresent {
    Window* window = nullptr;
    std::uint32_t image_index = 0;
    std::uint32_t frame_slot = 0;
};

struct CommandBuffer {
    Device* device = nullptr;
    VkCommandBuffer vk = VK_NULL_HANDLE;
    std::uint64_t serial = 0;
    Fence* fence = nullptr;
    bool submitted = false;
    std::vector<UniformBlock> uniform_blocks;
    UniformBinding vertex_uniforms[kMaxUniformSlots];
    UniformBinding fragment_uniforms[kMaxUniformSlots];
    SamplerBinding vertex_samplers[kMaxVertexSamplers];
    SamplerBinding fragment_samplers[kMaxFragmentSamplers];
    GraphicsPipeline* pipeline = nullptr;
    bool descriptors_dirty = true;
    bool in_render_pass = false;
    bool in_copy_pass = false;
    struct Target {
        Texture* texture;
        std::uint32_t level;
    };
    std::vector<Target> pass_targets;
    VkExtent2D pass_extent{};
    RenderPass render_pass;
    CopyPass copy_pass;
    std::vector<PendingPresent> presents;
};

struct SwapchainFrame {
    VkSemaphore acquired = VK_NULL_HANDLE;
    Fence* fence = nullptr;  // of the submission that waited on `acquired`
};

struct Window {
    WindowSurfaceSource source;
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    VkSwapchainKHR swapchain = VK_NULL_HANDLE;
    VkSurfaceFormatKHR format{};
    VkExtent2D extent{};
    PresentMode present_mode = PresentMode::Vsync;
    std::vector<std::unique_ptr<Texture>> images;
    std::vector<VkSemaphore> rendered;  // one per image, signalled by the submission, waited by present
    std::vector<SwapchainFrame> frames;
    std::uint32_t frame_index = 0;
    bool needs_recreate = false;
};

struct PendingRelease {
    enum Kind { KTexture, KSampler, KBuffer, KTransferBuffer, KPipeline } kind;
    void* object;
    std::uint64_t last_use;
};

struct BlitPipelineKey {
    VkFormat format;
    bool operator<(const BlitPipelineKey& o) const { return format < o.format; }
};

struct Device {
    VkInstance instance = VK_NULL_HANDLE;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
    VkPhysicalDevice physical = VK_NULL_HANDLE;
    VkPhysicalDeviceProperties props{};
    bool anisotropy = false;
    bool has_swapchain_ext = false;
    VkDevice device = VK_NULL_HANDLE;
    std::uint32_t queue_family = 0;
    VkQueue queue = VK_NULL_HANDLE;
    VkCommandPool pool = VK_NULL_HANDLE;
    PFN_vkCmdPushDescriptorSetKHR push_descriptor_set = nullptr;
    ShaderFormat shader_formats = kShaderFormatSpirv;
    std::uint32_t validation_messages = 0;

    BlockAllocator allocator;
    std::uint64_t next_serial = 1;
    std::set<std::uint64_t> live_serials;  // command buffers acquired and not yet finished
    std::vector<CommandBuffer*> submitted;
    std::vector<CommandBuffer*> free_command_buffers;
    std::vector<Fence*> free_fences;
    std::vector<UniformBlock> free_uniform_blocks;
    std::vector<PendingRelease> pending;
    std::set<Texture*> textures;
    std::set<Buffer*> buffers;
    std::set<TransferBuffer*> transfer_buffers;
    std::set<Window*> windows;
    std::set<Sampler*> samplers;
    std::set<GraphicsPipeline*> pipelines;

    // Internal blit: one pipeline per destination format, two samplers.
    Shader* blit_vertex = nullptr;
    Shader* blit_fragment = nullptr;
    std::map<BlitPipelineKey, GraphicsPipeline*> blit_pipelines;
    Sampler* blit_nearest = nullptr;
    Sampler* blit_linear = nullptr;
};

// Helpers shared by the layer's files.
VkFormat to_vk_format(TextureFormat format);
bool is_depth_format(TextureFormat format);
void mark_use(CommandBuffer* cb, Tracked* object);
// Moves (levels of) a texture from its resting layout to `layout`, or back with to_rest.
void transition(CommandBuffer* cb, Texture* texture, std::uint32_t base_level, std::uint32_t level_count,
                VkImageLayout from, VkImageLayout to);
// Brings a texture out of its undefined start into its resting layout on first use.
void prepare_texture(CommandBuffer* cb, Texture* texture);
void memory_barrier(CommandBuffer* cb);
// Finished submissions go back to the pools; deferred releases whose users are done run.
void collect(Device* device);
void destroy_texture_now(Device* device, Texture* texture);
void destroy_graphics_pipeline_now(Device* device, GraphicsPipeline* pipeline);
void destroy_window_swapchain(Device* device, Window* window);
void fence_unref(Device* device, Fence* fence);
void release_blit_resources(Device* device);
void run_pending_releases(Device* device);
// Swapchain steps of a submission.
void record_present_transitions(CommandBuffer* cb);
void present_semaphores(CommandBuffer* cb, std::vector<VkSemaphoreSubmitInfo>& waits,
                        std::vector<VkSemaphoreSubmitInfo>& signals);
void present_after_submit(CommandBuffer* cb);
bool make_uniform_block(Device* device, VkDeviceSize size, UniformBlock* out);
// Copies uniform data into the command buffer's ring and points `out` at it.
bool ring_push(CommandBuffer* cb, const void* data, std::uint32_t size, UniformBinding* out);

}  // namespace voidhaul::gpu
