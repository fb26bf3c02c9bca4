#include "platform/os/environment.h"

#include <cstdlib>

namespace voidhaul::platform {

std::string env_get(const char* name) {
    if (!name || !*name) return {};
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string env_get(const std::string& name) { return env_get(name.c_str()); }

}  // namespace voidhaul::platform
