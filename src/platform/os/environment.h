#pragma once

#include <string>

// The one way this program reads its environment (our stand-in for SDL's copy of the
// process environment). Product code never writes the environment.
namespace voidhaul::platform {

// The variable's value; an empty string when it is unset, so unset and empty are the same.
std::string env_get(const char* name);
std::string env_get(const std::string& name);

}  // namespace voidhaul::platform
