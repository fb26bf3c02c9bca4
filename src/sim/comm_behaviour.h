#pragma once

#include <cstdint>

namespace voidhaul::sim {
struct NpcShip;
}

namespace voidhaul::sim::comms {

// The ship's shot killed something: raises the kill event; a killed player becomes the
// addressee of the next line.
void note_kill_by(NpcShip& ship, std::uint32_t player);

}  // namespace voidhaul::sim::comms
