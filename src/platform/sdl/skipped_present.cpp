#include "platform/sdl/skipped_present.h"

#include <SDL2/SDL.h>

namespace voidhaul::screens {

bool wait_after_skipped_present() { return SDL_WaitEventTimeout(nullptr, 50) != 0; }

}  // namespace voidhaul::screens
