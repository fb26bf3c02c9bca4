#pragma once

#include <optional>

#include "formats/missions/misntext_extras.h"
#include "formats/missions/misntext_offer.h"
#include "game/missions/boards.h"
#include "game/missions/mod_records.h"

// A mission-mod type turned into a board offer, and the side-mission record of an accepted one.
namespace voidhaul::game {

struct SideMission;

std::optional<misntext::GeneratedOffer> generate_mod_offer(const mission_mods::MissionType& type,
                                                           const BoardOffers& offers,
                                                           const misntext::GenerationContext& ctx, sim::Rng& rng);

// Writes the mod type, the extras (for a mod offer or a stock offer flying a mod encounter),
// the mod base and the stable keys of systems past the generator's tables.
void record_mod_side_mission(SideMission& side, const misntext::GeneratedOffer& offer, const BoardOffers* offers,
                             const misntext::GeneratedMissionExtras& extras);

}  // namespace voidhaul::game
