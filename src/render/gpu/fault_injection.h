#pragma once

#include <cstdint>

// A test hook of the GPU layer: chosen calls fail as a refusing driver would, leaving a
// last_error() text. Every call of a hooked operation is counted, also while nothing is set
// to fail, so tests can tell that no GPU call was made. Not for use outside tests.
namespace voidhaul::gpu {

enum class FaultPoint : std::uint32_t {
    CreateTexture,
    CreateTransferBuffer,
    MapTransferBuffer,
    AcquireCommandBuffer,
    WaitForIdle,
    TextureSupportsFormat,  // the answer is "not supported"
};
inline constexpr std::uint32_t kFaultPointCount = 6;

// Calls number first .. first + count - 1 of the operation (counted from 1 since the last
// reset) fail with `error` as the error text. Several ranges may be set per operation.
void inject_fault(FaultPoint point, std::uint64_t first, std::uint64_t count, const char* error);
// Every later call of the operation fails until the next reset.
void inject_fault_always(FaultPoint point, const char* error);
// Forgets every range and zeroes the call counts.
void reset_fault_injection();
// Calls of the operation since the last reset.
std::uint64_t fault_point_calls(FaultPoint point);

// Called by the layer at the start of each hooked operation: counts the call and answers
// whether it must fail (the error text is then set).
bool fault_injected(FaultPoint point);

}  // namespace voidhaul::gpu
