#pragma once

#include <cstdint>
#include <vector>

#include "game/destroyed_base.h"

// Stock bases the universe mods moved onto host ships: such a base can be destroyed with its
// host, and is then listed as "base:#<code>" among the destroyed bases.
namespace voidhaul::game {

struct StockBaseHost {
    std::uint8_t base_code = 0;
};

bool stock_base_destroyed_now(const std::vector<StockBaseHost>& hosts, const std::vector<DestroyedBase>& destroyed,
                              std::uint8_t base_code);

}  // namespace voidhaul::game
