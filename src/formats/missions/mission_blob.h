#pragma once

#include "formats/missions/mission.h"

#include <cstdint>
#include <vector>

// Writing a carried mission back as the stock mission file that mission.h reads, for a save
// that holds no usable bytes of it. FORM MSSN, children in the stock files' order:
//   TYPE (type bytes, when any), CARG (u8 base, u8 commodity, u8 quantity, when set),
//   TEXT (text and a NUL), PAYS (u32), JUMP (u8 system, u8 system, when set),
//   FORM SCRP (when the mission has a script): CAST (8 NUL-filled bytes a name), FLAG, PROG,
//   PART (45 bytes a participant, as read), FORM PLAY (SCEN: 9 head bytes, u16 members).
// Sizes are big-endian, pad bytes 0, and the final leaf goes without its pad byte.
namespace voidhaul::savegame {

std::vector<std::uint8_t> serialize_mission_blob(const mission::Mission& m);

}  // namespace voidhaul::savegame
