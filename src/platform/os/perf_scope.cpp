#include "platform/os/perf_scope.h"

#include <cstring>

namespace voidhaul::perf {

PerfLog g_perf_log;
bool g_perf_enabled = false;

namespace {

bool on_owner_thread() { return g_perf_log.has_owner && pthread_equal(pthread_self(), g_perf_log.owner) != 0; }

// Index of the name among the first `used` entries, appending it when there is room; -1 when
// the table is full.
template <typename Table>
std::int32_t intern(Table& table, std::int32_t& used, const char* name) {
    for (std::int32_t i = 0; i < used; ++i)
        if (table[i].name == name || std::strcmp(table[i].name, name) == 0) return i;
    if (used >= static_cast<std::int32_t>(table.size())) return -1;
    table[used].name = name;
    return used++;
}

}  // namespace

void start_session() {
    for (std::int32_t i = 0; i < g_perf_log.scope_count; ++i) {
        const char* name = g_perf_log.scopes[i].name;
        g_perf_log.scopes[i] = ScopeEntry{};
        g_perf_log.scopes[i].name = name;
    }
    for (std::int32_t i = 0; i < g_perf_log.counter_count; ++i) g_perf_log.counters[i].value = 0;
    g_perf_log.nested_ns = {};
    g_perf_log.depth = 0;
    g_perf_log.owner = pthread_self();
    g_perf_log.has_owner = true;
    g_perf_enabled = true;
}

void stop_session() {
    g_perf_enabled = false;
    g_perf_log.has_owner = false;
}

int histogram_bucket(std::uint64_t ns) {
    if (ns <= 3) return static_cast<int>(ns);
    const int p = 63 - __builtin_clzll(ns);
    const int m = static_cast<int>((ns >> (p - 2)) & 3u);
    const int bucket = 4 * p + m;
    return bucket < kHistogramBuckets - 1 ? bucket : kHistogramBuckets - 1;
}

void ScopeTimer::begin(std::int32_t& cached, const char* name) {
    if (!on_owner_thread()) return;
    if (cached < 0) {
        cached = intern(g_perf_log.scopes, g_perf_log.scope_count, name);
        if (cached < 0) return;
    }
    index = cached;
    const std::int32_t d = g_perf_log.depth;
    if (d < kMaxDepth) g_perf_log.nested_ns[d] = 0;
    g_perf_log.depth = d + 1;
    depth = d;
    start = std::chrono::steady_clock::now();
}

std::uint64_t ScopeTimer::end() {
    const auto now = std::chrono::steady_clock::now();
    const std::uint64_t elapsed =
        now > start ? static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now - start).count())
                    : 0;
    g_perf_log.depth = depth;
    const std::uint64_t nested = depth < kMaxDepth ? g_perf_log.nested_ns[depth] : 0;
    if (depth >= 1 && depth <= kMaxDepth) g_perf_log.nested_ns[depth - 1] += elapsed;
    const std::uint64_t self = elapsed > nested ? elapsed - nested : 0;
    if (index >= 0 && index < g_perf_log.scope_count) {
        ScopeEntry& e = g_perf_log.scopes[index];
        ++e.count;
        e.total_ns += elapsed;
        e.self_ns += self;
        if (elapsed > e.max_ns) e.max_ns = elapsed;
        ++e.histogram[histogram_bucket(elapsed)];
        ++e.window_count;
        e.window_total_ns += elapsed;
    }
    return elapsed;
}

void counter_set(std::int32_t& cached, const char* name, std::int64_t value) {
    if (!on_owner_thread()) return;
    if (cached < 0) {
        cached = intern(g_perf_log.counters, g_perf_log.counter_count, name);
        if (cached < 0) return;
    }
    if (cached < g_perf_log.counter_count) g_perf_log.counters[cached].value = value;
}

}  // namespace voidhaul::perf
