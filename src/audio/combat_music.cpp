#include "audio/combat_music.h"

namespace voidhaul::audio::combat_music {

std::array<int, 8>& event_flags() {
    static std::array<int, 8> flags{};
    return flags;
}

}  // namespace voidhaul::audio::combat_music
