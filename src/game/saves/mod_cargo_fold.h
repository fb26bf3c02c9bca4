#pragma once

#include "formats/saves/savegame_cargo.h"

#include <cstdint>
#include <string>
#include <vector>

// A hold split for the stock save: the stock commodities (ids 0-49) stay, the commodity mods'
// (50 and up) are taken out and, when folding, counted as the stock commodity they stand for.
namespace voidhaul::game {

// One mod commodity stack taken out of a hold.
struct SavedModCargo {
    std::string commodity;  // the mod commodity's key
    std::uint16_t quantity = 0;
    bool hidden = false;
    std::uint8_t alias = 0;    // the stock commodity it stands for
    std::uint16_t folded = 0;  // units added to the alias's stack
    std::uint64_t row = 0;     // its index in the hold

    bool operator==(const SavedModCargo&) const = default;
};

struct FoldedCargo {
    std::vector<savegame::CargoEntry> stock;
    std::vector<SavedModCargo> mod;

    bool operator==(const FoldedCargo&) const = default;
};

// Stacks of unregistered mod commodities are dropped. With `fold`, each mod stack is also
// added, up to 65535, to the stock stack of its alias with the same hidden flag (appended when
// there is none). Stock stacks left at 0 are removed.
FoldedCargo fold_mod_cargo_for_save(const std::vector<savegame::CargoEntry>& hold, bool fold);

}  // namespace voidhaul::game
