#pragma once

#include <cstdint>

// The HUD style of the generic HUD, as the style file and the ships mods give it.
namespace voidhaul::hud_style {

// An MFD page named in a style's page list ("shields", "target", ...). Values above 7 can
// arrive from a style and stand for no page.
enum class Page : std::uint8_t {
    kShields = 0,
    kTarget = 1,
    kWeapons = 2,
    kDamage = 3,
    kCargo = 4,
    kDestination = 5,
    kComm = 6,
    kViewObject = 7,
};

}  // namespace voidhaul::hud_style
