#pragma once

#include "formats/saves/savegame_ship.h"
#include "sim/weapons/ordnance_hold.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The stock save knows the stock launchers and the five stock round counts only: mod
// launchers go in as their stock alias, dispensers stay out, and mod rounds are counted as
// the stock round they are like, as far as the ship's stock-family launchers have room.
namespace voidhaul::game {

struct ShipLoadout;

// A stock-family launcher holds this many rounds in the stock save.
inline constexpr std::int32_t kSavedRoundsPerLauncher = 20;

struct OrdnanceSaveFold {
    std::array<std::int32_t, 5> stock_rounds{};  // hold slot order, mod rounds folded in
    std::vector<std::pair<std::uint8_t, std::int32_t>> folded;  // (mod round id, rounds), by id then count

    // 0 when the id was not folded.
    std::int32_t folded_of(std::uint8_t id) const;

    bool operator==(const OrdnanceSaveFold&) const = default;
};

// Stock mounts copied; a registered mod launcher as its alias with the wear cut to the
// alias's limit (when it has one); dispensers and unregistered mod launchers left out.
std::vector<savegame::LauncherMount> stock_launcher_mounts(const std::vector<savegame::LauncherMount>& mounts);

// Mod rounds fill the room the missile launchers, then the torpedo launchers leave above the
// stock rounds aboard, lowest id first.
OrdnanceSaveFold fold_ordnance_for_save(const ShipLoadout& loadout);

// The folded stock counts and no other entries.
guns::OrdnanceHold saved_stock_ordnance(const ShipLoadout& loadout);

}  // namespace voidhaul::game
