#pragma once

#include "sim/values/rng.h"

namespace voidhaul::test {

// Sets the 15-bit draws to the DOS generator (true) or to the caller's twister (false) for
// one scope and puts the flag back after.
class RandModeGuard {
public:
    explicit RandModeGuard(bool dos) : before_(g_bUseDosRand.load()) { g_bUseDosRand = dos; }
    ~RandModeGuard() { g_bUseDosRand = before_; }
    RandModeGuard(const RandModeGuard&) = delete;
    RandModeGuard& operator=(const RandModeGuard&) = delete;

private:
    bool before_;
};

}  // namespace voidhaul::test
