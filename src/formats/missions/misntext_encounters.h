#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/values/rng.h"

// The encounters that random and mod missions fly: variants of an encounter with their ship
// groups and later waves, and the bonus rules of a mission. Mission mods fill them; offers
// carry them into the mission-file builder.
namespace voidhaul::misntext {

// 0 the objective, 1 a nav point, 2 a jump point, 3 a base.
struct GroupPlace {
    std::uint8_t kind = 0;
    std::uint8_t nav = 0;  // nav number for kind 1

    bool operator==(const GroupPlace&) const = default;
};
using WavePlacement = GroupPlace;

struct EncounterShip {
    std::string type;        // stock ship type, at most 8 characters
    std::string ship_class;  // at most 8 characters
    std::int32_t weight = 1;
    std::string mod_ship;  // ships-mod key; empty for a stock ship

    bool operator==(const EncounterShip&) const = default;
};

// 0 kills, 1 destroyed, 2 seconds, 3 reached, 4 objective.
struct WaveTrigger {
    std::uint8_t kind = 0;
    std::vector<std::string> groups;
    std::int32_t count = 0;
    std::int32_t seconds = 1;
    std::uint8_t nav = 0;
    std::string objective;

    bool operator==(const WaveTrigger&) const = default;
};

struct FleeRule {
    std::vector<WaveTrigger> when;
    std::uint8_t to = 0;  // 2 a jump point, 3 a base

    bool operator==(const FleeRule&) const = default;
};

struct EncounterGroup {
    std::string key;
    std::uint8_t side = 0;  // 0 hostile, 1 friendly, 2 neutral
    bool flagship = false;
    std::vector<EncounterShip> ships;
    std::string pilot;
    std::pair<std::uint8_t, std::uint8_t> count{1, 1};  // min, max; 1 to 64
    std::uint8_t role = 0;  // 0 none, 1 escort, 2 guard, 3 convoy, 4 target
    std::string escorts;
    bool defend = false;
    GroupPlace at;
    GroupPlace guard;
    std::vector<GroupPlace> route;
    std::optional<FleeRule> flee;
    std::string pilot_alias;
    bool pilot_sets = false;
    bool piracy = false;

    bool operator==(const EncounterGroup&) const = default;
};

struct EncounterWave {
    std::string key;
    std::vector<WaveTrigger> when;  // all must hold
    WavePlacement at;
    std::vector<EncounterGroup> groups;

    bool operator==(const EncounterWave&) const = default;
};

struct EncounterVariant {
    std::string encounter;  // "<mod>/<key>"
    std::string key;
    std::int32_t weight = 10;
    std::pair<std::int32_t, std::int32_t> difficulty{0, 100};
    double pay_mul = 1.0;
    double pay_add = 0.0;
    std::vector<EncounterGroup> groups;
    std::vector<EncounterWave> waves;

    // Nav numbers are listed once each, in the order first met; groups are walked as the
    // variant's own groups, then each wave's groups.
    std::vector<std::uint8_t> wave_navs() const;
    std::vector<std::uint8_t> named_navs() const;
    bool needs_base() const;
    bool needs_jump() const;
    // The most ships alive at once when every kill removes one ship and a wave arrives once
    // the kills reach its threshold.
    std::int32_t peak_live_ships() const;

    bool operator==(const EncounterVariant&) const = default;
};

// 0 destroy, 1 clear, 2 defend, 3 alive, 4 seconds.
struct BonusRule {
    std::string key;
    std::uint8_t kind = 0;
    std::vector<std::string> groups;
    std::int32_t count = 0;
    std::int32_t seconds = 1;
    std::int32_t credits = 0;  // 0 to 1,000,000
    double mul = 0.0;
    bool is_mul = false;
    std::int32_t amount = 0;  // worked out for one offer
    std::string label;

    bool operator==(const BonusRule&) const = default;
};

// A mission-mod objective; the generator reads reach objectives' nav numbers.
struct EncounterObjective {
    std::string key;
    std::uint8_t kind = 0;  // kEncounterObjectiveReach: reach a nav point
    std::uint8_t nav = 0;
    std::vector<std::string> groups;

    bool operator==(const EncounterObjective&) const = default;
};
inline constexpr std::uint8_t kEncounterObjectiveReach = 3;

// A mission-mod failure rule: 0 escortee destroyed, 1 time expired, 2 cargo lost, 3 target escaped.
struct FailureRule {
    std::uint8_t kind = 0;
    std::vector<std::string> groups;
    std::int32_t seconds = 0;

    bool operator==(const FailureRule&) const = default;
};

// The variant to fly: by weight among those with weight above 0 whose difficulty band holds
// `difficulty` (every one when it is absent). One candidate is taken without a draw.
std::optional<std::size_t> pick_encounter_variant(const std::vector<EncounterVariant>& variants,
                                                  std::optional<std::int32_t> difficulty, sim::Rng& rng);

}  // namespace voidhaul::misntext
