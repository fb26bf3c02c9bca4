#include "support/alloc/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};
std::atomic<long> g_fail_at{0};

}  // namespace

// Kept out of line: inlined into a caller, free() after operator new looks mismatched to g++.
[[gnu::noinline]] void* operator new(std::size_t size) {
    const long n = g_allocations.fetch_add(1, std::memory_order_relaxed) + 1;
    if (n == g_fail_at.load(std::memory_order_relaxed)) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// The library's nothrow form (std::stable_sort's buffer) must meet the same delete.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace voidhaul::test {

long allocations() { return g_allocations.load(); }

void fail_allocation_at(long n) { g_fail_at = n; }

}  // namespace voidhaul::test
