#pragma once

#include <cstdint>
#include <string>

#include "formats/missions/misntext_category.h"
#include "formats/missions/misntext_context.h"

// The mission boards of a base; the screens read the site an offer set was made for.

namespace voidhaul::game {

struct BoardOffers {
    struct Site {
        std::string key;  // not empty only for a mod base
        std::uint8_t value = 0;
    };
    Site site;
};

}  // namespace voidhaul::game
