#include "support/alloc/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace voidhaul::test {

namespace {

std::atomic<long> g_allocations{0};
std::atomic<long> g_fail_at{0};
thread_local AllocationCounter* t_active = nullptr;

void* allocate(std::size_t size) {
    const long n = g_allocations.fetch_add(1, std::memory_order_relaxed) + 1;
    if (n == g_fail_at.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (t_active != nullptr) t_active->record(size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* allocate_or_null(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

long allocations() { return g_allocations.load(); }

void fail_allocation_at(long n) { g_fail_at = n; }

AllocationCounter::AllocationCounter() : outer_(t_active) { t_active = this; }

AllocationCounter::~AllocationCounter() { t_active = outer_; }

}  // namespace voidhaul::test

// Kept out of line: inlined into a caller, free() after operator new looks mismatched to g++.
// The library's nothrow forms (std::stable_sort's buffer) must meet the same delete.
[[gnu::noinline]] void* operator new(std::size_t n) { return voidhaul::test::allocate(n); }
[[gnu::noinline]] void* operator new[](std::size_t n) { return voidhaul::test::allocate(n); }
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return voidhaul::test::allocate_or_null(n);
}
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return voidhaul::test::allocate_or_null(n);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
