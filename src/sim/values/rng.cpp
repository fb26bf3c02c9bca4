#include "sim/values/rng.h"

#include <ctime>
#include <mutex>

std::atomic<bool> g_bUseDosRand{false};

namespace voidhaul::sim {

namespace {

std::mutex dos_mutex;
std::atomic<bool> dos_seeded{false};
std::uint32_t dos_state = 0;

std::uint32_t random_device_seed() {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}

}  // namespace

Rng::Rng() : engine_(random_device_seed()) {}

namespace detail {

std::uint32_t& dos_rand_state() { return dos_state; }

void seed_dos_rand_once() {
    if (dos_seeded.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(dos_mutex);
    if (dos_seeded.load(std::memory_order_relaxed)) return;
    dos_state = static_cast<std::uint32_t>(std::time(nullptr)) & 0xFFFFu;
    dos_seeded.store(true, std::memory_order_release);
}

void set_dos_rand_state(std::uint32_t state) {
    const std::lock_guard lock(dos_mutex);
    dos_state = state;
    dos_seeded.store(true, std::memory_order_release);
}

}  // namespace detail

Rng& global_rng() {
    static Rng rng;
    return rng;
}

}  // namespace voidhaul::sim
