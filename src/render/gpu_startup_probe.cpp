#include "render/gpu_startup.h"

// On Linux the loader's own search is the whole story: nothing to list before the attempts.
namespace voidhaul::render::gpu_startup {

std::vector<Adapter> list_adapters() { return {}; }
std::vector<LayerManifest> list_implicit_layers() { return {}; }
std::vector<std::string> list_vulkan_drivers() { return {}; }
bool process_elevated() { return false; }

}  // namespace voidhaul::render::gpu_startup
