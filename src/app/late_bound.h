#pragma once

#include <new>
#include <utility>

// A member established after its owner's construction: in-place storage and a pointer that one
// phase binds exactly once. Binding a bound member is a programming error that aborts the
// process; the destructor destroys only a bound member.
namespace voidhaul::app {

[[noreturn]] void late_bound_twice();

template <typename T>
class Late {
public:
    Late() = default;
    ~Late() { reset(); }
    Late(const Late&) = delete;
    Late& operator=(const Late&) = delete;

    template <typename... Args>
    T& bind(Args&&... args) {
        if (value_) late_bound_twice();
        value_ = ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
        return *value_;
    }
    bool bound() const { return value_ != nullptr; }
    T* get() const { return value_; }
    T& operator*() const { return *value_; }
    T* operator->() const { return value_; }
    // Destroys a bound member; the member can be bound again afterwards.
    void reset() {
        if (!value_) return;
        value_->~T();
        value_ = nullptr;
    }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
    T* value_ = nullptr;
};

}  // namespace voidhaul::app
