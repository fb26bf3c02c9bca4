#pragma once

#include <optional>
#include <vector>

#include "mods/hud_style.h"

// The cockpit layouts that ships mods give their hulls.
namespace voidhaul::ship_mods {

// One forward MFD of a cockpit layout ("mfds"): its side letter ('r' the right MFD, anything
// else the left) and the pages that live on it, in order, when the layout lists them.
struct CockpitMfd {
    char side = 'l';
    std::optional<std::vector<hud_style::Page>> pages;
};

}  // namespace voidhaul::ship_mods
