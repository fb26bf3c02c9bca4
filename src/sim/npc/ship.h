#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "formats/tables/maneuver.h"
#include "sim/npc/ai_pilot_state.h"
#include "sim/comms/state.h"
#include "sim/weapons/decoy.h"
#include "sim/ship/equipment_condition.h"
#include "sim/world/factions.h"
#include "sim/world/game_object.h"
#include "sim/weapons/gun_rounds.h"
#include "sim/weapons/mine.h"
#include "sim/weapons/ordnance_hold.h"
#include "sim/ship/shield_armour.h"
#include "sim/values/ship_flight_model.h"

namespace voidhaul::sim {

// One cargo row of a ship.
struct ShipCargoStack {
    std::uint8_t commodity = 0;
    std::int32_t amount = 0;
    std::uint8_t flag = 0;  // a flagged row is never lost to hits

    bool operator==(const ShipCargoStack&) const = default;
};

// The undamaged flight figures from which mobility damage recomputes the flight model.
struct UndamagedFlight {
    float max_speed = 0.0f;
    float accel = 0.0f;
    float afterburner_speed = 0.0f;
    float decel = 0.0f;
    float afterburner_accel = 0.0f;

    bool operator==(const UndamagedFlight&) const = default;
};

// A ship's own weapon fit (the player's fleet ships carry one); without it the hull's fit
// applies.
struct NpcFittedEquipment {
    bool present = false;
    std::vector<savegame::GunMount> guns;
    std::vector<savegame::LauncherMount> launchers;
    std::vector<GunRounds> rounds;
    guns::OrdnanceHold hold;
    std::vector<std::uint8_t> turret_kinds;
    std::int32_t ecm = 0;

    bool operator==(const NpcFittedEquipment&) const = default;
};

// A non-player ship, its members grouped by sub-record in their fixed order. Ship building
// fills hull, faction, pilot and equipment members; the defaults are those of a new ship.
struct NpcShip : GameObject {
    std::int32_t hull_index = -1;
    ShieldArmourState defence;
    float radius = 0.0f;
    std::uint8_t dying = 0;
    std::uint8_t passive = 0;  // a mirrored copy: out of comms and targeting
    Vector3 tumble;            // radians a second
    std::uint8_t destroyed = 0;
    std::uint32_t scene_owner = 0xFFFFFFFFu;
    std::int32_t squad_record = -1;
    std::int32_t squad_member = -1;
    Faction faction = kFactionUnknown;
    NpcPlayerRelation relation;  // the single-player record
    std::uint32_t last_hit_player = 0;
    std::uint8_t per_player_relation = 0;
    comms::ShipCommState comm;
    std::string spawn_name;  // also the comm profile key
    std::string name;        // shown on the target readouts; empty: the hull's name
    float armour_memo = -1.0f;
    std::uint8_t spawn_sphere = 0;
    Vector3 home;
    AiPilotState ai;
    NpcDecoyState decoys;  // the guided rounds already answered, the release wait
    NpcMineState mines;
    ShipFlightModel flight;
    float pitch_carry = 0.0f;
    float roll_carry = 0.0f;
    float yaw_carry = 0.0f;
    EquipmentCondition equipment;
    UndamagedFlight undamaged_flight;
    std::uint8_t damage_model = 0;  // mobility and control damage apply
    std::uint8_t uses_generators = 0;
    AiPilotMorale morale = 0;
    AiPilotSkill skill = 0;
    std::vector<maneuver::Row> maneuvers;  // from the pilot profile; empty: the stock tables
    float close_margin = 600.0f;
    float pursuer_range = 1500.0f;
    float turn_budget = 45.0f;
    float scatter_angle = 60.0f;
    float reaction_time = 1.0f;
    float energy = 0.0f;
    float energy_capacity = 0.0f;
    float energy_recharge = 0.0f;
    float energy_tick_clock = 0.0f;
    std::uint8_t afterburner_lit = 0;
    float shield_regenerator = 0.0f;
    float gun_cooler = 1.0f;  // divides the refire time of the ship's guns
    std::int32_t ecm = 0;
    std::uint8_t station = 0;
    std::uint8_t externally_driven = 0;
    std::uint8_t capital = 0;
    std::uint8_t base_host = 0;  // carries a destructible base
    std::uint8_t strike_player = 0;
    std::uint8_t wanderer = 0;  // spawned by a wander group
    std::string mod_faction_key;
    std::string mod_faction_name;
    std::vector<ShipCargoStack> cargo;
    std::uint32_t owned_ship_key = 0;
    NpcFittedEquipment fitted;
    std::vector<GunRounds> rounds;  // used when the ship carries no own fit
    std::uint8_t repair_fitted = 0;
    float repair_interval = 0.0f;
    float repair_clock = 0.0f;
    std::uint32_t owner_player = 0;
    std::uint8_t follows_owner = 0;
    std::uint8_t stance = 0;  // 1 formation, 0 defend near the owner, 2 engage anywhere
    std::uint32_t assigned_target = 0;
    std::uint8_t leaving = 0;
    Vector3 formation_slot_point;
    std::int32_t formation_slot_index = -1;
    std::uint8_t player_owned = 0;
    // Standing changes per pilot faction (merchant ... purist) that a kill applies instead of
    // the hull's own while the override is on: the host of a destructible base.
    std::array<std::int8_t, 9> kill_reputation{};
    std::uint8_t kill_reputation_override = 0;
    std::uint8_t piracy_answer = 0;  // salts where a complying ship's dumped cargo goes
    // Kill credit: what the ship took from its encounter record, copied unchanged into a
    // credited kill.
    std::string pilot_template;
    std::string encounter_text_a;
    std::string encounter_text_b;
    std::uint64_t encounter_value = ~std::uint64_t{0};
    std::uint8_t encounter_flag = 0;
    std::int32_t group_id = -1;
    std::uint8_t flyby_latch = 0;  // the fly-by cue was given; cleared once it leaves the radius

    NpcShip() : GameObject(ObjectKind::kNpcShip) {}
};

}  // namespace voidhaul::sim
