#pragma once

// Every allocation of the benchmark program goes through a replaced global operator new that
// counts it; a benchmark reads the counts before and after its loop.
namespace voidhaul::bench {

long allocations();
long allocated_bytes();

}  // namespace voidhaul::bench
