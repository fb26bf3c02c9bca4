// The built-in star map: what a session pays to copy it (every session universe starts from
// a copy), next to one build of the table. Allocations are counted by a replaced global
// operator new and reported per copy.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/universe/universe_data.h"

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

namespace {

using voidhaul::universe::UniverseData;

void report(benchmark::State& state, long allocations, long bytes) {
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations) / n);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) / n);
}

void BM_StarMapCopy(benchmark::State& state) {
    const UniverseData& table = voidhaul::universe::fictional_universe_data();
    const long a0 = g_allocations.load();
    const long b0 = g_bytes.load();
    for (auto _ : state) {
        UniverseData copy = table;
        benchmark::DoNotOptimize(copy.systems.data());
    }
    report(state, g_allocations.load() - a0, g_bytes.load() - b0);
}
BENCHMARK(BM_StarMapCopy);

void BM_StarMapBuild(benchmark::State& state) {
    const long a0 = g_allocations.load();
    const long b0 = g_bytes.load();
    for (auto _ : state) {
        UniverseData built = voidhaul::universe::detail::build_fictional_universe();
        benchmark::DoNotOptimize(built.systems.data());
    }
    report(state, g_allocations.load() - a0, g_bytes.load() - b0);
}
BENCHMARK(BM_StarMapBuild);

}  // namespace
