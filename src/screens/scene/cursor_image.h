#pragma once

#include <vector>

#include "formats/archive/tre.h"
#include "screens/scene/overlay_art.h"

// The game's own mouse pointer from the stock archive.
namespace voidhaul::screens {

// The first picture of "PNT.SHP" in the colours of "PCMAIN.PAL", its hot spot at its centre
// (halves rounded down), and the second picture, when there is one, as the hover pointer; an
// empty, unloaded record when either file is missing. A damaged
// file throws.
CursorAsset load_cursor_image(const std::vector<unsigned char>& archive_bytes, const std::vector<tre::Entry>& entries);

}  // namespace voidhaul::screens
