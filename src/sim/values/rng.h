#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <random>

// When set (the default), every 15-bit draw comes from one process-wide DOS-style generator
// instead of the caller's generator (settings key "UseDosRand", debug overlay switch).
extern std::atomic<bool> g_bUseDosRand;

namespace voidhaul::sim {

// The simulation's random source: MT19937-64 seeded with one 32-bit value.
class Rng {
public:
    // Seeded from the system's random device.
    Rng();
    explicit Rng(std::uint32_t seed) : engine_(seed) {}

    std::uint64_t next() { return engine_(); }

    bool operator==(const Rng&) const = default;

private:
    std::mt19937_64 engine_;
};

namespace detail {

// The stock DOS generator's state, shared by the whole process and by no Rng. It advances
// by compare-and-swap, so concurrent draws never lose or tear a step.
extern std::atomic<std::uint32_t> dos_rand_state;
// Consumed by the first DOS draw (which seeds from the clock) or by an explicit seed.
extern std::once_flag seed_dos_rand_once;

inline std::uint32_t dos_rand_step() {
    std::call_once(seed_dos_rand_once, [] {
        dos_rand_state.store(static_cast<std::uint32_t>(std::time(nullptr)) & 0xFFFFu, std::memory_order_relaxed);
    });
    std::uint32_t state = dos_rand_state.load(std::memory_order_relaxed);
    std::uint32_t next = 0;
    do {
        next = state * 22695477u + 1u;
    } while (!dos_rand_state.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return next;
}

// Sets the process-wide state and counts it as seeded, so tests and seeded runs start from a
// known state.
void set_dos_rand_state(std::uint32_t state);

}  // namespace detail

// The next number 0 to 32767. DOS mode: state = state * 22695477 + 1 (mod 2^32), bits 16 to 30;
// the state starts at the low 16 bits of the clock's seconds on the first DOS draw, so two
// processes started in the same second share a sequence; `rng` is not touched. Otherwise the
// low 15 bits of the generator's next output.
inline int rand15(Rng& rng) {
    if (g_bUseDosRand.load(std::memory_order_relaxed)) {
        return static_cast<int>((detail::dos_rand_step() >> 16) & 0x7FFFu);
    }
    return static_cast<int>(rng.next() & 0x7FFFu);
}

// Sets the DOS state from a 16-bit seed (the digest harness's --seed=); the clock seeding of
// the first DOS draw no longer happens afterwards.
void set_dos_rand_seed(std::uint16_t seed);

// The process-wide generator of the client's game, created on first use from the system's
// random device. One thread owns it.
Rng& global_rng();

}  // namespace voidhaul::sim
