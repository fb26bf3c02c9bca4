#pragma once

#include <cstdint>
#include <optional>

namespace voidhaul::platform {

// Nanoseconds of the monotonic clock since the first call.
std::uint64_t ticks_ns();

// The frame-state digest harness's fixed frame clock: its time while the harness runs, which
// then replaces the real clock for what must repeat bit for bit. Main thread.
std::optional<std::uint64_t> fixed_frame_clock();
void set_fixed_frame_clock(std::optional<std::uint64_t> now_ns);

}  // namespace voidhaul::platform
