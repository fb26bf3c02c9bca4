#pragma once

#include <cstdint>

namespace voidhaul::guns {

// The explosion an ordnance or a round shows where it goes off.
enum class DetonationArt : std::uint8_t { medium = 0, small = 1, none = 2 };

}  // namespace voidhaul::guns
