#pragma once

#include <cstdint>

namespace voidhaul::platform {

// Nanoseconds of the monotonic clock since the first call.
std::uint64_t ticks_ns();

}  // namespace voidhaul::platform
