#include "render/gpu/fault_injection.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "render/gpu/gpu.h"

namespace voidhaul::gpu {

namespace {

struct Range {
    std::uint64_t first = 0;
    std::uint64_t last = 0;  // inclusive
    std::string error;
};

struct Point {
    std::atomic<std::uint64_t> calls{0};
    std::vector<Range> ranges;
};

std::mutex g_mutex;
Point g_points[kFaultPointCount];
// Nothing set: the hooked calls only count, without taking the lock.
std::atomic<bool> g_armed{false};

Point& at(FaultPoint point) { return g_points[static_cast<std::uint32_t>(point) % kFaultPointCount]; }

}  // namespace

void inject_fault(FaultPoint point, std::uint64_t first, std::uint64_t count, const char* error) {
    if (count == 0) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::uint64_t last = first + count - 1 < first ? UINT64_MAX : first + count - 1;
    at(point).ranges.push_back({first, last, error ? error : ""});
    g_armed = true;
}

void inject_fault_always(FaultPoint point, const char* error) {
    std::lock_guard<std::mutex> lock(g_mutex);
    at(point).ranges.push_back({at(point).calls.load() + 1, UINT64_MAX, error ? error : ""});
    g_armed = true;
}

void reset_fault_injection() {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (Point& p : g_points) {
        p.calls = 0;
        p.ranges.clear();
    }
    g_armed = false;
}

std::uint64_t fault_point_calls(FaultPoint point) { return at(point).calls.load(); }

bool fault_injected(FaultPoint point) {
    const std::uint64_t call = ++at(point).calls;
    if (!g_armed.load(std::memory_order_relaxed)) return false;
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const Range& r : at(point).ranges) {
        if (call >= r.first && call <= r.last) {
            set_error(r.error.c_str());
            return true;
        }
    }
    return false;
}

}  // namespace voidhaul::gpu
