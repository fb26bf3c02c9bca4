#pragma once

#include "formats/assets/shp.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voidhaul::screens {

// A row a mod offers at the equipment dealer. Prices left open take the stock row's.
struct ModDealerRow {
    std::string key;
    std::string label;
    std::int32_t kind = 0;  // 0 gun, 1 launcher, 2 ordnance, 17 ammunition
    std::int32_t id = 0;
    std::int32_t alias = 0;  // the id of the stock row it stands in for
    std::optional<std::int32_t> buy;
    std::optional<std::int32_t> sell;
    std::optional<std::int32_t> repair;
    std::optional<shp::Image> picture;
    std::optional<shp::Image> broken_picture;
    std::array<bool, 4> hulls{};  // by save hull code, when given
    bool hulls_given = false;
    std::vector<std::string> mod_hulls;  // "<mod>/<hull key>" as written
    bool sellable = true;
    std::int32_t rounds_per_pack = 0;
};

}  // namespace voidhaul::screens
