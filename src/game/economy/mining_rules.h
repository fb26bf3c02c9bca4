#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/saves/savegame_cargo.h"

// Asteroid mining by turret: the rules, the per-field budget between landings, the hashed rolls
// of each burst and the texts the pilot sees. Every roll is a hash of the field, the shot
// number and the rock, so the same shots always yield the same pods.
namespace voidhaul::game {

struct MiningOre {
    std::string good;
    std::int32_t commodity = 0;
    std::int32_t weight = 0;  // 0 or less never drops
    std::int32_t min_units = 1;
    std::int32_t max_units = 2;
};

struct MiningRules {
    bool enabled = true;
    float stationary_kps = 10.0f;
    std::string gate_commodity = "Mining Eqpmnt";
    std::int32_t gate_commodity_id = -1;
    std::int32_t gate_units = 1;  // 0 or less: no gate
    std::int32_t gate_wear = 0;   // one unit worn on average every this many pods; 0 never
    std::int32_t chance = 50;
    std::int32_t budget = 12;
    std::int32_t diminishing_after = 8;
    std::int32_t diminishing_factor = 50;
    std::vector<MiningOre> ores;
};

struct MiningFieldKey {
    std::int32_t system = 0;
    std::int32_t zone = 0;

    bool operator==(const MiningFieldKey&) const = default;
};

struct MiningFieldTally {
    MiningFieldKey key;
    std::int32_t pods = 0;
    std::int32_t shots = 0;
    bool depleted_noted = false;
    bool ready_noted = false;
};

struct MiningFlightTally {
    std::vector<MiningFieldTally> fields;  // in the order first worked
    bool no_gate_noted = false;
    bool full_stop_noted = false;

    const MiningFieldTally* find(const MiningFieldKey& key) const;
    // Appended, zeroed, when missing.
    MiningFieldTally& field(const MiningFieldKey& key);
};

struct MiningShipState {
    float speed = 0.0f;
    bool afterburner = false;
    bool autopilot = false;
};

// 0 off, 1 not still, 2 no gate equipment, 3 depleted, 4 no pod this time, 5 a pod.
enum : std::uint8_t {
    kMiningOff = 0,
    kMiningNotStill = 1,
    kMiningNoGate = 2,
    kMiningDepleted = 3,
    kMiningNoPod = 4,
    kMiningPod = 5,
};

struct MiningOutcome {
    std::uint8_t kind = kMiningOff;
    bool pod = false;
    std::int32_t ore = -1;
    std::uint8_t commodity = 0;
    std::uint16_t units = 0;
    bool worn = false;
    std::string text;
};

struct MiningTexts {
    std::string depleted = "Asteroid field depleted";
    std::string no_equipment = "No mining equipment aboard";
    std::string full_stop = "Mining needs a full stop";
    std::string ready = "Mining ready: %d pods left";
    std::string ready_one = "Mining ready: 1 pod left";
    std::string worn = "Mining equipment worn out";
};

bool mining_stationary(const MiningRules& rules, const MiningShipState& ship);
std::int32_t mining_gate_units(const MiningRules& rules, const std::vector<savegame::CargoEntry>& hold);
bool mining_gate_met(const MiningRules& rules, const std::vector<savegame::CargoEntry>& hold);
std::int32_t mining_budget_left(const MiningRules& rules, const MiningFlightTally& tally, const MiningFieldKey& key);
std::int32_t mining_chance_percent(const MiningRules& rules, std::int32_t pods);
bool mining_rule_live(const MiningRules& rules, const MiningShipState& ship, const std::vector<savegame::CargoEntry>& hold,
                      const MiningFlightTally& tally, const MiningFieldKey& key);
// FNV-1a over system, zone, shot, rock and salt (32-bit each, least significant byte first)
// with the MurmurHash3 finaliser.
std::uint32_t mining_roll_hash(const MiningFieldKey& key, std::int32_t shot, std::int32_t rock, std::int32_t salt);
MiningOutcome mine_turret_burst(const MiningRules& rules, const MiningShipState& ship,
                                const std::vector<savegame::CargoEntry>& hold, MiningFlightTally& tally,
                                const MiningFieldKey& key, std::int32_t rock, const MiningTexts& texts);

// The built-in rules: the gate and the ores by their stock cargo names; built once.
const MiningRules& default_mining_rules();
// The first stock cargo id 0-49 whose catalogue name is exactly `name`; -1 when none.
std::int32_t mining_commodity_by_name(const std::string& name);
// The texts in the user-interface language; a text with bytes outside printable ASCII falls
// back to its English default.
MiningTexts localized_mining_texts();
// The ready text once per field while mining is live (marks the field's tally); else empty.
std::string mining_ready_tag(const MiningRules& rules, MiningFlightTally& tally, const MiningFieldKey& key, bool live,
                             const MiningTexts& texts);
// Takes up to `units` of the gate commodity, the normal hold's stacks first, then the secret
// compartment's; emptied stacks leave the hold. The units taken.
std::int32_t use_up_mining_gate(const MiningRules& rules, std::vector<savegame::CargoEntry>& hold, std::int32_t units);

}  // namespace voidhaul::game
