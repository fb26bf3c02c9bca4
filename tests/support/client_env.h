#pragma once

#include <string>
#include <vector>

#include "support/env_guard.h"

namespace voidhaul::test {

// HOME and XDG_DATA_HOME below `root` (ending in '/'), and none of the variables the client's
// start-up reads for its home, data and front screens set.
void isolate_client_environment(EnvGuard& env, const std::string& root);

// An argument vector, as main receives it, for as long as the object lives.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> args);
    int argc() const { return static_cast<int>(pointers_.size()); }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> args_;
    std::vector<char*> pointers_;
};

}  // namespace voidhaul::test
