#include "audio/combat_music.h"

namespace voidhaul::audio::combat_music {

std::array<std::uint8_t, 4>& event_flags() {
    static std::array<std::uint8_t, 4> flags{};
    return flags;
}

}  // namespace voidhaul::audio::combat_music
