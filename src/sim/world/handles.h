#pragma once

#include <cstdint>
#include <vector>

namespace voidhaul::sim {

class HandleRegistry;

// A weak reference to a world object by identity. While listed in the world's registry it
// is cleared when its object leaves the world; an unlisted handle (registry full) may keep
// naming an object that has gone, so users resolve it by id.
struct RegisteredHandle {
    std::uint32_t id = 0;
    HandleRegistry* registry = nullptr;

    RegisteredHandle() = default;
    // A copy names the same object but is not listed: the registry lists addresses.
    RegisteredHandle(const RegisteredHandle& other) : id(other.id) {}
    RegisteredHandle& operator=(const RegisteredHandle& other);
    ~RegisteredHandle() { detach(); }

    // Takes the handle off its registry's list; the id stays.
    void detach();
};

class HandleRegistry {
public:
    static constexpr std::size_t kCapacity = 200;

    HandleRegistry() = default;
    HandleRegistry(const HandleRegistry&) = delete;
    HandleRegistry& operator=(const HandleRegistry&) = delete;
    // Clears the registry pointer of every handle still listed; their ids stay.
    ~HandleRegistry();

    // Unlists the handle when it is listed here with a non-zero id; then, for a non-zero
    // id, names it and lists it while fewer than kCapacity are listed (else counts an
    // overflow and leaves its registry pointer as it was).
    void assign(RegisteredHandle& handle, std::uint32_t id);
    // Unlists the handle (first match by address, swap with the last) and clears it.
    void remove_self(RegisteredHandle& handle);
    // Clears and unlists every listed handle naming `id`.
    void clear_id(std::uint32_t id);
    // Takes the handle off the list without touching it.
    void unlist(const RegisteredHandle& handle);

    const std::vector<RegisteredHandle*>& handles() const { return handles_; }
    std::uint64_t overflow() const { return overflow_; }

private:
    std::vector<RegisteredHandle*> handles_;
    std::uint64_t overflow_ = 0;
};

}  // namespace voidhaul::sim
