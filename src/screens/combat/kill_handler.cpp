#include "screens/combat/kill_handler.h"

#include <algorithm>
#include <limits>

#include "audio/combat_music.h"
#include "sim/npc/step.h"
#include "sim/log.h"
#include "util/ascii.h"

namespace voidhaul::screens {

namespace {

std::int16_t saturated_sum(std::int16_t value, std::int32_t delta) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value + delta, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

sim::CreditedKill credit_for(const sim::NpcShip& ship, const game::NpcHullStats& hull, int faction_index,
                             const sim::PlayerFactionState& factions) {
    sim::CreditedKill kill;
    kill.victim_id = ship.id;
    kill.faction_index = faction_index;
    for (const std::int16_t k : factions.kills()) kill.kills_before += k;
    kill.pilot_template = ship.pilot_template;
    const bool mod_hull = hull.ship_class.find('/') != std::string::npos;
    if (!mod_hull) {
        kill.craft = ascii::upper(hull.ship_class);
    } else {
        kill.craft = hull.variant ? ascii::upper(hull.variant->base_craft) : std::string();
        kill.hull_key = hull.ship_class;
    }
    kill.encounter_text_a = ship.encounter_text_a;
    kill.encounter_text_b = ship.encounter_text_b;
    kill.encounter_value = ship.encounter_value;
    kill.encounter_flag = ship.encounter_flag;
    return kill;
}

}  // namespace

void apply_kill_tally(const EncounterShipAssets& assets, const sim::NpcShip& ship, sim::PlayerFactionState& factions,
                      std::vector<sim::CreditedKill>* credited) {
    if (!ship.relation.marked || ship.player_owned) return;
    audio::combat_music::event_flags()[0] = 1;
    const std::vector<game::NpcHullStats>& hulls = assets.hull_set.hulls;
    if (ship.hull_index < 0 || static_cast<std::size_t>(ship.hull_index) >= hulls.size()) return;
    const game::NpcHullStats& hull = hulls[static_cast<std::size_t>(ship.hull_index)];
    const int faction_index = sim::tally_index_of_faction(ship.faction);
    if (credited) credited->push_back(credit_for(ship, hull, faction_index, factions));

    const std::array<std::int8_t, 9>* deltas = ship.kill_reputation_override ? &ship.kill_reputation
                                               : hull.has_standing_deltas    ? &hull.standing_deltas
                                                                             : nullptr;
    if (deltas) {
        for (std::size_t i = 0; i < sim::kTallyFactions; ++i)
            factions.standing()[i] = saturated_sum(factions.standing()[i], (*deltas)[i]);
    }
    if (faction_index >= 0) {
        std::int16_t& kills = factions.kills()[static_cast<std::size_t>(faction_index)];
        kills = saturated_sum(kills, 1);
    }
    const auto s = factions.standing();
    const auto k = factions.kills();
    sim::log_message(sim::LogSeverity::kTrace, "combat",
                     "kill tally: standing now Mer %d, Hun %d, Coa %d, Vor %d, Mil %d, Pir %d, QDr %d, QSc %d, Pur %d "
                     "| kills %d/%d/%d/%d/%d/%d/%d/%d/%d",
                     s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], k[0], k[1], k[2], k[3], k[4], k[5], k[6],
                     k[7], k[8]);
}

sim::KillHandler make_kill_handler(const KillHandlerRefs& refs) {
    return [refs](sim::NpcShip& ship) {
        apply_kill_tally(refs.assets, ship, refs.factions, refs.events ? &refs.events->credited_kills : nullptr);
        sim::provoke_faction_on_kill(refs.world, sim::local_player_relations(), ship);
        if (ship.player_owned && ship.fitted.present && ship.owned_ship_key != 0 && refs.events)
            refs.events->losses.push_back({ship.owned_ship_key, ship.id, ship.group_id});
        spawn_cargo_from_destroyed_ship(refs.spawned, ship, refs.canisters, refs.pilots, refs.rng, refs.now_ns,
                                        CargoDropCause::destroyed, refs.debris);
    };
}

}  // namespace voidhaul::screens
