#pragma once

#include <pthread.h>

#include <array>
#include <chrono>
#include <cstdint>

// Profiling scopes and counters of the performance log: one process-wide record that only
// its owner thread (the thread that started the session) writes, so it needs no lock. Scope
// names are interned once per call site into a table of 160; nesting keeps the time spent in
// child scopes for 64 levels.
namespace voidhaul::perf {

inline constexpr int kMaxScopes = 160;
inline constexpr int kMaxCounters = 64;
inline constexpr int kMaxDepth = 64;
inline constexpr int kHistogramBuckets = 172;

struct ScopeEntry {
    const char* name = nullptr;  // a string constant; compared by content
    std::uint32_t count = 0;
    std::uint64_t total_ns = 0;
    std::uint64_t self_ns = 0;  // total minus the time of nested scopes
    std::uint64_t max_ns = 0;
    std::array<std::uint32_t, kHistogramBuckets> histogram{};
    std::uint64_t window_count = 0;
    std::uint64_t window_total_ns = 0;
};

struct CounterEntry {
    const char* name = nullptr;
    std::int64_t value = 0;
};

struct PerfLog {
    std::array<ScopeEntry, kMaxScopes> scopes{};
    std::array<CounterEntry, kMaxCounters> counters{};
    std::int32_t scope_count = 0;
    std::int32_t counter_count = 0;
    std::array<std::uint64_t, kMaxDepth> nested_ns{};  // child time of each open level
    std::int32_t depth = 0;                           // may pass kMaxDepth
    pthread_t owner{};
    bool has_owner = false;
};

extern PerfLog g_perf_log;
// Callers test it before they open a scope; off, a scope costs this one test.
extern bool g_perf_enabled;

// Starts recording on the calling thread: every accumulator cleared, the thread made the
// owner, the switch on. Names stay interned.
void start_session();
// The switch off and no owner: nothing records until the next start.
void stop_session();

// d for d up to 3; else 4 * (highest set bit) + the two bits below it, at most 171.
int histogram_bucket(std::uint64_t ns);

// One open scope, usually on the caller's stack. `index` -1: the scope does not record.
struct ScopeTimer {
    std::int32_t index = -1;
    std::int32_t depth = 0;
    std::chrono::steady_clock::time_point start{};

    // `cached` is the call site's own slot, -1 at first. Does nothing off the owner thread;
    // with all 160 names taken the slot stays -1 and the timer does not record.
    void begin(std::int32_t& cached, const char* name);
    // Closes the scope opened by begin and answers its elapsed nanoseconds (0 when the clock
    // reads earlier than the start). Call only when index is not negative.
    std::uint64_t end();
};

// Sets a per-frame counter (the last value of a frame wins). Owner thread only.
void counter_set(std::int32_t& cached, const char* name, std::int64_t value);

// A scope for the life of a block, opened only while the log is on:
//   static std::int32_t slot = -1;
//   perf::Scope scope(slot, "upload.batch_submit");
class Scope {
public:
    Scope(std::int32_t& cached, const char* name) {
        if (g_perf_enabled) timer_.begin(cached, name);
    }
    ~Scope() {
        if (timer_.index >= 0) timer_.end();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    ScopeTimer timer_;
};

}  // namespace voidhaul::perf
