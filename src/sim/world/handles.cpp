#include "sim/world/handles.h"

namespace voidhaul::sim {

RegisteredHandle& RegisteredHandle::operator=(const RegisteredHandle& other) {
    if (this != &other) {
        detach();
        id = other.id;
    }
    return *this;
}

void RegisteredHandle::detach() {
    if (!registry) return;
    registry->unlist(*this);
    registry = nullptr;
}

HandleRegistry::~HandleRegistry() {
    for (RegisteredHandle* handle : handles_) handle->registry = nullptr;
}

void HandleRegistry::unlist(const RegisteredHandle& handle) {
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        if (handles_[i] != &handle) continue;
        handles_[i] = handles_.back();
        handles_.pop_back();
        return;
    }
}

void HandleRegistry::assign(RegisteredHandle& handle, std::uint32_t id) {
    if (handle.registry == this && handle.id != 0) remove_self(handle);
    if (id == 0) return;
    if (handle.registry && handle.registry != this) handle.detach();  // listed in one registry at most
    handle.id = id;
    if (handle.registry == this) return;  // still listed (with id 0 before): never twice
    if (handles_.size() < kCapacity) {
        handles_.push_back(&handle);
        handle.registry = this;
    } else {
        ++overflow_;
    }
}

void HandleRegistry::remove_self(RegisteredHandle& handle) {
    unlist(handle);
    handle.registry = nullptr;
    handle.id = 0;
}

void HandleRegistry::clear_id(std::uint32_t id) {
    for (std::size_t i = 0; i < handles_.size();) {
        RegisteredHandle* handle = handles_[i];
        if (handle->id != id) {
            ++i;
            continue;
        }
        handle->id = 0;
        handle->registry = nullptr;
        handles_[i] = handles_.back();
        handles_.pop_back();
    }
}

}  // namespace voidhaul::sim
