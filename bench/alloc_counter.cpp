#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};
std::atomic<long> g_bytes{0};

}  // namespace

// Kept out of line: inlined into a caller, free() after operator new looks mismatched to g++.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace voidhaul::bench {

long allocations() { return g_allocations.load(std::memory_order_relaxed); }
long allocated_bytes() { return g_bytes.load(std::memory_order_relaxed); }

}  // namespace voidhaul::bench
