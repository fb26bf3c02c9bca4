#pragma once

#include "formats/saves/savegame_entry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Launcher hardpoints, rounds per launcher and ordnance capacity. Capacity is never stored:
// it is the sum over the fitted launchers, per family ("missile", "torpedo" or a mod's).
// Under Classic (`classic`) a launcher holds 10 rounds and mod rules are ignored; otherwise
// 20 unless a rule says otherwise. `rules` and `profile` may be null.
namespace voidhaul::game {

struct HullProfile;
struct ShipLoadout;

// The launcher rules of the dealer-item mods; an unset entry means no rule.
struct LauncherRules {
    // By save hull code of a stock hull: its launcher hardpoints.
    std::array<std::optional<std::vector<std::uint8_t>>, 4> launcher_hardpoints;
    // [save hull code][0 missile launcher (50), 1 torpedo launcher (51)]: rounds a launcher.
    std::array<std::array<std::optional<std::int32_t>, 2>, 4> launcher_rounds;
    // Rounds a launcher of types 50 and 51 on ships-mod hulls, by hull layer key; a key may
    // appear more than once.
    std::vector<std::pair<std::string, std::array<std::optional<std::int32_t>, 2>>> hull_launcher_rounds;

    bool operator==(const LauncherRules&) const = default;
};

// Process-wide copy of the rules in effect, empty at start (created on first use,
// thread-safe). The client sets it at mod loading and at the start of every frame; it is
// read and written only on the thread that owns the game state. The dedicated server passes
// its own rules to each call instead. The pointer stays valid until the next set.
void set_launcher_rules_in_effect(const LauncherRules* rules);
const LauncherRules* launcher_rules_in_effect();

int ordnance_rounds_per_launcher(bool classic);
// The launcher type that fires the hold slot's family (50 for a slot outside 0-4).
std::uint8_t ordnance_launcher_kind(int slot);
// "missile" for a slot outside 0-4.
std::string_view ordnance_slot_family(int slot);
// Whether a family's held rounds are cut to capacity: always for missiles and torpedoes,
// else only while weapons-mod ordnance is in effect.
bool mod_family_rounds_trimmed(std::string_view ordnance_family);

std::vector<std::uint8_t> hull_launcher_hardpoints(savegame::HullClass hull);
std::vector<std::uint8_t> hull_launcher_hardpoints(savegame::HullClass hull, const LauncherRules* rules);
// A player_hulls profile can only take stock launcher hardpoints away, never add any.
std::vector<std::uint8_t> hull_launcher_hardpoints(const HullProfile* profile, const LauncherRules* rules);

std::int32_t launcher_kind_rounds(savegame::HullClass hull, std::uint8_t launcher_type, bool classic,
                                  const LauncherRules* rules);
std::int32_t launcher_kind_rounds(const HullProfile* profile, std::uint8_t launcher_type, bool classic,
                                  const LauncherRules* rules);
std::int32_t ordnance_rounds_per_launcher(const HullProfile* profile, int slot, bool classic, const LauncherRules* rules);
std::int32_t ordnance_rounds_per_launcher(savegame::HullClass hull, int slot, bool classic, const LauncherRules* rules);
// One fitted launcher, stock or weapons-mod; the profile when given, else the hull class.
std::int32_t launcher_rounds(std::uint8_t launcher_type, const HullProfile* profile, savegame::HullClass hull,
                             bool classic, const LauncherRules* rules);

std::int32_t ordnance_family_capacity(const ShipLoadout& loadout, std::string_view ordnance_family, bool classic,
                                      const LauncherRules* rules, const HullProfile* profile);
std::int32_t ordnance_family_capacity(const ShipLoadout& loadout, std::string_view ordnance_family, bool classic);
std::int32_t ordnance_capacity(const ShipLoadout& loadout, int slot, bool classic, const LauncherRules* rules,
                               const HullProfile* profile);
std::int32_t ordnance_capacity(const ShipLoadout& loadout, int slot, bool classic, const LauncherRules* rules);
std::int32_t ordnance_capacity(const ShipLoadout& loadout, int slot, bool classic);
// 0 when the ordnance id has no family.
std::int32_t ordnance_type_capacity(const ShipLoadout& loadout, int ordnance_id, bool classic);

std::int32_t ordnance_held(const ShipLoadout& loadout, int slot);
std::int32_t ordnance_family_held(const ShipLoadout& loadout, std::string_view ordnance_family);
std::int32_t ordnance_type_family_held(const ShipLoadout& loadout, int ordnance_id);

// Cuts each family's rounds to its capacity: the stock counts in slot order first, then the
// mod rounds by ascending id. Nothing is removed from the hold; negative counts become 0.
void trim_ordnance_to_capacity(ShipLoadout& loadout, bool classic, const LauncherRules* rules,
                               const HullProfile* profile);
void trim_ordnance_to_capacity(ShipLoadout& loadout, bool classic, const LauncherRules* rules);

}  // namespace voidhaul::game
