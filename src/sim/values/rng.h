#pragma once

#include <atomic>
#include <cstdint>
#include <random>

// When set, every 15-bit draw comes from one process-wide DOS-style generator seeded from the
// clock instead of the caller's generator (settings key "UseDosRand", debug overlay switch).
extern std::atomic<bool> g_bUseDosRand;

namespace voidhaul::sim {

// The simulation's random source: MT19937-64 seeded with one 32-bit value.
class Rng {
public:
    // Seeded from the system's random device.
    Rng();
    explicit Rng(std::uint32_t seed) : engine_(seed) {}

    std::uint64_t next() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

namespace detail {

// Sets the DOS generator's process-wide state and counts it as seeded, so tests and seeded
// runs start from a known state.
void set_dos_rand_state(std::uint32_t state);

}  // namespace detail

// The next number 0 to 32767: the low 15 bits of the generator's next output, or, while
// g_bUseDosRand is set, the DOS generator's (state = state * 22695477 + 1, bits 16 to 30),
// whose state starts at the low 16 bits of the clock's seconds on its first draw.
int rand15(Rng& rng);

// The process-wide generator of the client's game, created on first use from the system's
// random device. One thread owns it.
Rng& global_rng();

}  // namespace voidhaul::sim
