#pragma once

#include <utility>

#include "render/gpu/gpu.h"

// One GPU object owned by the renderer that made it: released through the GPU layer when the
// holder goes or takes another, so a create path that fails half-way needs no release of its
// own. Null is a valid, empty holder.
namespace voidhaul::render {

template <typename T, void (*Release)(gpu::Device*, T*)>
class GpuOwned {
public:
    GpuOwned() = default;
    GpuOwned(gpu::Device* device, T* object) : device_(device), object_(object) {}
    GpuOwned(GpuOwned&& other) noexcept
        : device_(std::exchange(other.device_, nullptr)), object_(std::exchange(other.object_, nullptr)) {}
    GpuOwned& operator=(GpuOwned&& other) noexcept {
        if (this != &other) {
            reset();
            device_ = std::exchange(other.device_, nullptr);
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    GpuOwned(const GpuOwned&) = delete;
    GpuOwned& operator=(const GpuOwned&) = delete;
    ~GpuOwned() { reset(); }

    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void reset() {
        if (object_) Release(device_, object_);
        device_ = nullptr;
        object_ = nullptr;
    }

private:
    gpu::Device* device_ = nullptr;
    T* object_ = nullptr;
};

using OwnedShader = GpuOwned<gpu::Shader, &gpu::release_shader>;
using OwnedPipeline = GpuOwned<gpu::GraphicsPipeline, &gpu::release_graphics_pipeline>;

}  // namespace voidhaul::render
