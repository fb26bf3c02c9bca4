#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/shp.h"

// The pictures the MFD pages draw besides text, as the application hands them over.
namespace voidhaul::screens {

// An ejected pilot's or a cargo canister's target picture and the name it shows once
// identified.
struct MfdTargetPicture {
    bool present = false;
    shp::Image picture;
    std::string display_name;
};

// The weapons page's icons and its five palette colours.
struct WeaponsPageArt {
    std::vector<std::optional<shp::Image>> gun_icons;       // two per gun catalogue index: pilot, turret
    std::vector<std::optional<shp::Image>> launcher_icons;  // by launcher type id - 50
    std::vector<std::optional<shp::Image>> decoy_icons;
    std::uint8_t text_colour = 0;
    std::uint8_t off_colour = 0;
    std::uint8_t on_colour = 0;
    std::uint8_t off_alternate_colour = 0;  // a mount whose status word is set
    std::uint8_t on_alternate_colour = 0;   // likewise; also the heat-locked charge bar
};

}  // namespace voidhaul::screens
