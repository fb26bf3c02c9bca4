#pragma once

#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_ship.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A Tessarine pilot continuing in Vowfire: the expansion's new-game template takes the
// Tessarine save's pilot status block (with the template's base and the drone ambush
// cleared), standings and kills, name, callsign and ship record. The cargo, the carried
// missions, the plot mission and one Quennari gun (types 8 and 9) stay behind and are counted.
namespace voidhaul::game {

struct ImportedSave {
    std::vector<std::uint8_t> save;
    std::uint8_t base_code = 0;      // where the pilot starts: the template's
    savegame::GunMount dropped_gun;  // when gun_dropped
    bool gun_dropped = false;
    std::size_t cargo_dropped = 0;     // cargo records
    std::size_t missions_dropped = 0;  // carried missions
    bool plot_mission_dropped = false;

    bool operator==(const ImportedSave&) const = default;
};

// The gun hardpoints of a player hull, in the order the Quennari gun is looked for.
using GunSlotSource = std::function<std::vector<std::uint8_t>(savegame::HullClass)>;

// Nothing on failure, with `error` (when given) set to "the Vowfire new-game template is not
// a valid save", "not a valid Tessarine save", "the Tessarine save's ship could not be read"
// or "the imported save is too large for the save file's chunk table". Neither input changes.
std::optional<ImportedSave> import_tessarine_save(std::span<const std::uint8_t> template_bytes,
                                                  std::span<const std::uint8_t> tessarine_bytes,
                                                  const GunSlotSource& gun_slots, std::string* error = nullptr);

}  // namespace voidhaul::game
