#include "game/saves/ordnance_in_saves.h"

#include "game/mod_records/mod_ordnance.h"
#include "game/session/ship_loadout.h"
#include "sim/weapons/stock_ordnance.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace voidhaul::game {

namespace {

constexpr std::uint8_t kMissileLauncher = 50;
constexpr std::uint8_t kTorpedoLauncher = 51;

// Launchers that fire the family in the stock save: a mod launcher counts as its alias; an
// unregistered one, like any launcher of another type, counts only for the empty family.
std::int64_t stock_family_launchers(const ShipLoadout& loadout, std::string_view family) {
    std::int64_t n = 0;
    for (const savegame::LauncherMount& m : loadout.launchers) {
        int type = m.type;
        if (type >= 128) {
            const ModLauncher* launcher = mod_ordnance_registry().launcher_by_id(type);
            if (!launcher) {
                n += family.empty() ? 1 : 0;
                continue;
            }
            type = launcher->alias;
        }
        if (type == kMissileLauncher) {
            n += family == guns::kMissileFamily ? 1 : 0;
        } else if (type == kTorpedoLauncher) {
            n += family == guns::kTorpedoFamily ? 1 : 0;
        } else {
            n += family.empty() ? 1 : 0;
        }
    }
    return n;
}

// The hold slot of a stock round id 1-5 of the family; -1 otherwise.
int stock_slot_in_family(int id, std::string_view family) {
    for (std::size_t slot = 0; slot < guns::kStockOrdnance.size(); ++slot) {
        if (guns::kStockOrdnance[slot].id == id && guns::kStockOrdnance[slot].family == family) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

std::int32_t saturated(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t OrdnanceSaveFold::folded_of(std::uint8_t id) const {
    for (const auto& [folded_id, count] : folded) {
        if (folded_id == id) return count;
    }
    return 0;
}

std::vector<savegame::LauncherMount> stock_launcher_mounts(const std::vector<savegame::LauncherMount>& mounts) {
    std::vector<savegame::LauncherMount> out;
    out.reserve(mounts.size());
    for (savegame::LauncherMount m : mounts) {
        if (m.type >= 128) {
            const ModLauncher* launcher = mod_ordnance_registry().launcher_by_id(m.type);
            if (!launcher || launcher->dispenser) continue;
            m.type = launcher->alias;
            if (launcher->alias_wear_limit != 0) m.wear = std::min(m.wear, launcher->alias_wear_limit);
        }
        out.push_back(m);
    }
    return out;
}

OrdnanceSaveFold fold_ordnance_for_save(const ShipLoadout& loadout) {
    OrdnanceSaveFold fold;
    fold.stock_rounds = loadout.ordnance.counts;
    std::vector<guns::OrdnanceHold::Entry> rounds = loadout.ordnance.mod_rounds;
    std::erase_if(rounds, [](const guns::OrdnanceHold::Entry& e) { return e.id >= 1 && e.id <= 5; });
    if (rounds.empty()) return fold;
    std::stable_sort(rounds.begin(), rounds.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    for (const std::string_view family : {guns::kMissileFamily, guns::kTorpedoFamily}) {
        std::int64_t held = 0;
        for (std::size_t slot = 0; slot < guns::kStockOrdnance.size(); ++slot) {
            if (guns::kStockOrdnance[slot].family == family) held += loadout.ordnance.counts[slot];
        }
        std::int64_t room = std::max(held, kSavedRoundsPerLauncher * stock_family_launchers(loadout, family)) - held;
        for (const guns::OrdnanceHold::Entry& entry : rounds) {
            if (room <= 0) break;
            const ModOrdnance* round = mod_ordnance_registry().by_id(entry.id);
            if (!round || entry.count < 1) continue;
            const int slot = stock_slot_in_family(round->alias, family);
            if (slot < 0) continue;
            const std::int64_t n = std::min<std::int64_t>(room, entry.count);
            auto& stock = fold.stock_rounds[static_cast<std::size_t>(slot)];
            stock = saturated(std::int64_t{stock} + n);
            fold.folded.emplace_back(entry.id, static_cast<std::int32_t>(n));
            room -= n;
        }
    }
    std::sort(fold.folded.begin(), fold.folded.end());
    return fold;
}

guns::OrdnanceHold saved_stock_ordnance(const ShipLoadout& loadout) {
    guns::OrdnanceHold hold;
    hold.counts = fold_ordnance_for_save(loadout).stock_rounds;
    return hold;
}

}  // namespace voidhaul::game
