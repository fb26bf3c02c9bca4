#include "platform/os/perf_scope.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace voidhaul::perf {

namespace {

std::atomic<ScopeSink> g_sink{nullptr};
void* g_user = nullptr;
std::thread::id g_owner;

std::uint64_t now_ns() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

}  // namespace

void set_scope_sink(ScopeSink sink, void* user) {
    g_user = user;
    g_owner = std::this_thread::get_id();
    g_sink = sink;
}

ScopeTimer::ScopeTimer(const char* name) : name_(name) {
    if (g_sink.load(std::memory_order_relaxed) == nullptr || std::this_thread::get_id() != g_owner) return;
    active_ = true;
    start_ns_ = now_ns();
}

ScopeTimer::~ScopeTimer() {
    if (!active_) return;
    if (ScopeSink sink = g_sink.load(std::memory_order_relaxed)) sink(g_user, name_, now_ns() - start_ns_);
}

}  // namespace voidhaul::perf
