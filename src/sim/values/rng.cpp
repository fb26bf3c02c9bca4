#include "sim/values/rng.h"

#include <ctime>
#include <mutex>

std::atomic<bool> g_bUseDosRand{false};

namespace voidhaul::sim {

namespace {

std::mutex dos_mutex;
bool dos_seeded = false;
std::uint32_t dos_state = 0;

std::uint32_t random_device_seed() {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}

}  // namespace

Rng::Rng() : engine_(random_device_seed()) {}

int rand15(Rng& rng) {
    if (g_bUseDosRand.load(std::memory_order_relaxed)) {
        const std::lock_guard lock(dos_mutex);
        if (!dos_seeded) {
            dos_state = static_cast<std::uint32_t>(std::time(nullptr)) & 0xFFFFu;
            dos_seeded = true;
        }
        dos_state = dos_state * 22695477u + 1u;
        return static_cast<int>((dos_state >> 16) & 0x7FFFu);
    }
    return static_cast<int>(rng.next() & 0x7FFFu);
}

namespace detail {

void set_dos_rand_state(std::uint32_t state) {
    const std::lock_guard lock(dos_mutex);
    dos_state = state;
    dos_seeded = true;
}

}  // namespace detail

Rng& global_rng() {
    static Rng rng;
    return rng;
}

}  // namespace voidhaul::sim
