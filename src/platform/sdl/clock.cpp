#include "platform/sdl/clock.h"

#include <ctime>

namespace voidhaul::platform {

namespace {
std::uint64_t now_ns() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::uint64_t(ts.tv_sec) * 1000000000ull + std::uint64_t(ts.tv_nsec);
}
const std::uint64_t g_start = now_ns();
std::optional<std::uint64_t> g_fixed_frame_ns;
}  // namespace

std::uint64_t ticks_ns() { return now_ns() - g_start; }

std::optional<std::uint64_t> fixed_frame_clock() { return g_fixed_frame_ns; }
void set_fixed_frame_clock(std::optional<std::uint64_t> now_ns) { g_fixed_frame_ns = now_ns; }

}  // namespace voidhaul::platform
