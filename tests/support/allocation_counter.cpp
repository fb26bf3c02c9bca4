#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace voidhaul::test {

namespace {

thread_local AllocationCounter* t_active = nullptr;

void* allocate(std::size_t n) {
    if (t_active != nullptr) t_active->record(n);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}

}  // namespace

AllocationCounter::AllocationCounter() : outer_(t_active) { t_active = this; }

AllocationCounter::~AllocationCounter() { t_active = outer_; }

}  // namespace voidhaul::test

void* operator new(std::size_t n) { return voidhaul::test::allocate(n); }
void* operator new[](std::size_t n) { return voidhaul::test::allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return voidhaul::test::allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
