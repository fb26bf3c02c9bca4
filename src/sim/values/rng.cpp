#include "sim/values/rng.h"

std::atomic<bool> g_bUseDosRand{true};

namespace voidhaul::sim {

namespace detail {

std::atomic<std::uint32_t> dos_rand_state{0};
std::once_flag seed_dos_rand_once;

}  // namespace detail

namespace {

std::uint32_t random_device_seed() {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}

}  // namespace

Rng::Rng() : engine_(random_device_seed()) {}

namespace detail {

void set_dos_rand_state(std::uint32_t state) {
    std::call_once(seed_dos_rand_once, [] {});
    dos_rand_state.store(state, std::memory_order_relaxed);
}

}  // namespace detail

void set_dos_rand_seed(std::uint16_t seed) { detail::set_dos_rand_state(seed); }

Rng& global_rng() {
    static Rng rng;
    return rng;
}

}  // namespace voidhaul::sim
