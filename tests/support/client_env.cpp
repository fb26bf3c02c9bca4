#include "support/client_env.h"

namespace voidhaul::test {

void isolate_client_environment(EnvGuard& env, const std::string& root) {
    env.set("HOME", root + "user");
    env.set("XDG_DATA_HOME", root + "user/data");
    for (const char* name : {"VOIDHAUL_HOME", "VOIDHAUL_DATA", "VOIDHAUL_LANG_DATA", "VOIDHAUL_SKIP_LAUNCHER",
                             "VOIDHAUL_SKIP_MODE_SELECT"})
        env.unset(name);
}

Arguments::Arguments(std::vector<std::string> args) : args_(std::move(args)) {
    for (std::string& a : args_) pointers_.push_back(a.data());
}

}  // namespace voidhaul::test
