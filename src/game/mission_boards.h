#pragma once

#include <cstdint>
#include <string>

#include "formats/missions/misntext_context.h"

// The mission boards of a base. The generator of mission offers arrives with its subsystem;
// the screens read the site an offer set was made for.
namespace voidhaul::misntext {

// 1 the merchants' guild board, 2 the mercenaries' guild board, 3 the mission terminal.
enum class BoardKind : std::int32_t { merchants = 1, mercenaries = 2, terminal = 3 };

}  // namespace voidhaul::misntext

namespace voidhaul::game {

struct BoardOffers {
    struct Site {
        std::string key;  // not empty only for a mod base
        std::uint8_t value = 0;
    };
    Site site;
};

}  // namespace voidhaul::game
