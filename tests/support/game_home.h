#pragma once

#include <string>

#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace voidhaul::test {

// A temporary user environment whose location record points the home folder at a fresh
// folder (VOIDHAUL_HOME unset) for the life of the object. Tests run one per process, so the
// record starts fresh in each.
class GameHome {
public:
    GameHome();
    // platform::home_dir(): ends in '/'.
    std::string home() const;

private:
    TempHome user_;
    EnvGuard env_;
    TempDir dir_;
};

}  // namespace voidhaul::test
