#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace voidhaul {

// "1 round", "0 rounds", "3 rounds": the count, a blank and the singular noun for exactly one,
// else the plural.
std::string count_text(std::size_t count, std::string_view singular, std::string_view plural);

}  // namespace voidhaul
