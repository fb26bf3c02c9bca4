#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "audio/voc.h"
#include "formats/assets/skeleton.h"
#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "screens/cockpit/hull_assets.h"
#include "sim/weapons/ordnance_hold.h"
#include "sim/weapons/projectile.h"

// What the player's ordnance lock, launches and decoys read of the ship's fit and of the
// client's sounds and cockpits.
namespace voidhaul::screens {

struct OrdnancePlayerRefs {
    const std::vector<guns::MissileType>* ordnance = nullptr;
    const std::vector<guns::LauncherType>* launcher_types = nullptr;
    const std::vector<savegame::LauncherMount>* launchers = nullptr;
    const std::vector<skeleton::Hardpoint>* launcher_hardpoints = nullptr;
    const sim::ProjectileArt* art = nullptr;
    guns::OrdnanceHold* hold = nullptr;
};

struct OrdnanceRenderRefs {
    const std::vector<voc::Sample>* sounds = nullptr;  // the lock and launch cues index it
    const std::vector<std::optional<CockpitHullAssets>>* cockpits = nullptr;
    std::size_t cockpit_slot = 0;
    const voc::Sample* torpedo_launch_sfx = nullptr;
    const voc::Sample* missile_launch_sfx = nullptr;
    const voc::Sample* decoy_launch_sfx = nullptr;
};

// The sample of a sound index; null outside the list.
const voc::Sample* ordnance_sound(const OrdnanceRenderRefs& render, int index);

}  // namespace voidhaul::screens
