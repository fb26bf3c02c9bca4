#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "screens/flight/state.h"
#include "screens/combat/player_beam_records.h"
#include "sim/world/game_object.h"

// The player's beam guns within a flight frame: the beam fire the energy steps counted, from
// each gun slot's muzzle, for the hit pass; then what the hit pass found, for the view.
namespace voidhaul::screens {

inline constexpr std::uint64_t kBeamFreshNs = 150'000'000;

// The beams of one frame and the gun slot of each.
struct PlayerBeamFireList {
    std::vector<PlayerBeamFire> beams;
    std::vector<std::size_t> slots;
};

// The turret seat of a gun hardpoint (-1 a forward gun), or none for a hardpoint with no
// place on the hull.
std::optional<std::int32_t> beam_hardpoint_seat(const sim::PlayerHardpointLayout& layout, std::int32_t hardpoint);

// Every gun slot whose beam fired or counted steps gets its mark aimed; counted steps become
// one beam of the list and are emptied. A slot without a place, or on a seat not present,
// is cleared with its mark; a slot that stopped firing has its mark put out.
PlayerBeamFireList collect_player_beam_fire(FlightState& state, const sim::GameObject& ship,
                                            const std::vector<savegame::GunMount>& mounts,
                                            const std::vector<guns::GunType>& gun_types, std::uint64_t now_ns);

// Each beam's outcome back to its slot's mark, and the marks to the view's hit-scan beams.
void present_player_beam_fire(FlightState& state, const PlayerBeamFireList& list, std::uint64_t now_ns);

}  // namespace voidhaul::screens
