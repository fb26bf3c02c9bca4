#pragma once

#include <cstdint>

// Named timing scopes of the performance log. The log installs a sink on its own thread;
// scopes begun on any other thread, or while no sink is set, measure nothing.
namespace voidhaul::perf {

using ScopeSink = void (*)(void* user, const char* name, std::uint64_t elapsed_ns);

// Installs the sink and makes the calling thread the log's thread; null turns scopes off.
void set_scope_sink(ScopeSink sink, void* user);

// Times its own life and hands the elapsed nanoseconds to the sink under `name` (a string
// that outlives the scope).
class ScopeTimer {
public:
    explicit ScopeTimer(const char* name);
    ~ScopeTimer();
    ScopeTimer(const ScopeTimer&) = delete;
    ScopeTimer& operator=(const ScopeTimer&) = delete;

private:
    const char* name_ = nullptr;
    std::uint64_t start_ns_ = 0;
    bool active_ = false;
};

}  // namespace voidhaul::perf
