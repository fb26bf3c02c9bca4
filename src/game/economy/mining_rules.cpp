#include "game/economy/mining_rules.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "formats/texts/i18n.h"
#include "util/word_hash.h"

namespace voidhaul::game {

const MiningFieldTally* MiningFlightTally::find(const MiningFieldKey& key) const {
    for (const MiningFieldTally& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}

MiningFieldTally& MiningFlightTally::field(const MiningFieldKey& key) {
    for (MiningFieldTally& f : fields)
        if (f.key == key) return f;
    fields.push_back(MiningFieldTally{key});
    return fields.back();
}

bool mining_stationary(const MiningRules& rules, const MiningShipState& ship) {
    if (ship.afterburner || ship.autopilot) return false;
    return ship.speed <= rules.stationary_kps;
}

std::int32_t mining_gate_units(const MiningRules& rules, const std::vector<savegame::CargoEntry>& hold) {
    if (rules.gate_commodity_id < 0) return 0;
    std::int64_t units = 0;
    for (const savegame::CargoEntry& e : hold)
        if (e.type == rules.gate_commodity_id) units += e.quantity;
    return static_cast<std::int32_t>(std::min<std::int64_t>(units, INT32_MAX));
}

bool mining_gate_met(const MiningRules& rules, const std::vector<savegame::CargoEntry>& hold) {
    if (rules.gate_units <= 0) return true;
    if (rules.gate_commodity_id < 0) return false;
    return mining_gate_units(rules, hold) >= rules.gate_units;
}

std::int32_t mining_budget_left(const MiningRules& rules, const MiningFlightTally& tally, const MiningFieldKey& key) {
    const MiningFieldTally* f = tally.find(key);
    const std::int64_t left = static_cast<std::int64_t>(rules.budget) - (f ? f->pods : 0);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
}

std::int32_t mining_chance_percent(const MiningRules& rules, std::int32_t pods) {
    if (pods >= rules.budget) return 0;
    std::int32_t chance = std::clamp(rules.chance, 0, 100);
    if (pods >= rules.diminishing_after) chance = chance * std::clamp(rules.diminishing_factor, 0, 100) / 100;
    return chance;
}

bool mining_rule_live(const MiningRules& rules, const MiningShipState& ship, const std::vector<savegame::CargoEntry>& hold,
                      const MiningFlightTally& tally, const MiningFieldKey& key) {
    return rules.enabled && !rules.ores.empty() && mining_stationary(rules, ship) && mining_gate_met(rules, hold) &&
           mining_budget_left(rules, tally, key) > 0;
}

std::uint32_t mining_roll_hash(const MiningFieldKey& key, std::int32_t shot, std::int32_t rock, std::int32_t salt) {
    const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    return hash_words({u(key.system), u(key.zone), u(shot), u(rock), u(salt)});
}

MiningOutcome mine_turret_burst(const MiningRules& rules, const MiningShipState& ship,
                                const std::vector<savegame::CargoEntry>& hold, MiningFlightTally& tally,
                                const MiningFieldKey& key, std::int32_t rock, const MiningTexts& texts) {
    MiningOutcome out;
    if (!rules.enabled || rules.ores.empty()) return out;
    const bool gate = mining_gate_met(rules, hold);
    const bool still = mining_stationary(rules, ship);
    const MiningFieldTally* known = tally.find(key);
    const std::int64_t room = static_cast<std::int64_t>(rules.budget) - (known ? known->pods : 0);
    if (!gate) {
        out.kind = kMiningNoGate;
        if (still && !tally.no_gate_noted) {
            tally.no_gate_noted = true;
            out.text = texts.no_equipment;
        }
        return out;
    }
    if (room <= 0) {
        out.kind = still ? kMiningDepleted : kMiningNotStill;
        return out;
    }
    if (!still) {
        out.kind = kMiningNotStill;
        if (!tally.full_stop_noted) {
            tally.full_stop_noted = true;
            out.text = texts.full_stop;
        }
        return out;
    }
    MiningFieldTally& field = tally.field(key);
    const std::int32_t shot = field.shots;
    field.shots = field.shots < INT32_MAX ? field.shots + 1 : field.shots;
    out.kind = kMiningNoPod;
    if (field.pods >= rules.budget) return out;
    if (mining_roll_hash(key, shot, rock, 0) % 100u >= static_cast<std::uint32_t>(mining_chance_percent(rules, field.pods)))
        return out;
    std::int64_t total = 0;
    for (const MiningOre& ore : rules.ores)
        if (ore.weight > 0) total += ore.weight;
    if (total < 1) return out;
    std::uint64_t u = mining_roll_hash(key, shot, rock, 1) % static_cast<std::uint64_t>(total);
    std::size_t chosen = rules.ores.size() - 1;
    for (std::size_t i = 0; i < rules.ores.size(); ++i) {
        const std::int32_t w = rules.ores[i].weight;
        if (w <= 0) continue;
        if (static_cast<std::uint64_t>(w) > u) {
            chosen = i;
            break;
        }
        u -= static_cast<std::uint64_t>(w);
    }
    const MiningOre& ore = rules.ores[chosen];
    const std::int64_t lo = std::max(ore.min_units, 1);
    const std::int64_t hi = std::max<std::int64_t>(ore.max_units, lo);
    const std::int64_t units = lo + static_cast<std::int64_t>(mining_roll_hash(key, shot, rock, 2) %
                                                              static_cast<std::uint64_t>(hi - lo + 1));
    out.kind = kMiningPod;
    out.pod = true;
    out.ore = static_cast<std::int32_t>(chosen);
    out.commodity = static_cast<std::uint8_t>(ore.commodity);
    out.units = static_cast<std::uint16_t>(std::min<std::int64_t>(units, 65535));
    ++field.pods;
    out.worn = rules.gate_wear >= 1 && rules.gate_units >= 1 && rules.gate_commodity_id >= 0 &&
               mining_roll_hash(key, shot, rock, 7) % static_cast<std::uint32_t>(rules.gate_wear) == 0;
    if (field.pods >= rules.budget && !field.depleted_noted) {
        field.depleted_noted = true;
        out.text = texts.depleted;
    } else if (out.worn) {
        out.text = texts.worn;
    }
    return out;
}

namespace {

std::string ascii_text(const char* key, const char* english) {
    std::string text = i18n::get_raw(key, english);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte > 126) return english;
    }
    return text;
}

}  // namespace

std::int32_t mining_commodity_by_name(const std::string& name) {
    for (std::int32_t id = 0; id < savegame::kStockCargoCount; ++id)
        if (name == savegame::cargo_catalog_name(static_cast<std::uint8_t>(id))) return id;
    return -1;
}

const MiningRules& default_mining_rules() {
    static const MiningRules rules = [] {
        MiningRules r;
        r.gate_commodity_id = mining_commodity_by_name(r.gate_commodity);
        const std::initializer_list<std::pair<const char*, std::int32_t>> ores = {
            {"Iron", 60}, {"Tungsten", 25}, {"Uranium", 12}, {"Plutonium", 3}};
        for (const auto& [good, weight] : ores) {
            const std::int32_t id = mining_commodity_by_name(good);
            if (id >= 0) r.ores.push_back({good, id, weight, 1, 2});
        }
        return r;
    }();
    return rules;
}

MiningTexts localized_mining_texts() {
    MiningTexts t;
    t.depleted = ascii_text("spaceflight_mining_depleted", "Asteroid field depleted");
    t.no_equipment = ascii_text("spaceflight_mining_noequipment", "No mining equipment aboard");
    t.full_stop = ascii_text("spaceflight_mining_fullstop", "Mining needs a full stop");
    t.ready = ascii_text("spaceflight_mining_ready", "Mining ready: %d pods left");
    t.ready_one = ascii_text("spaceflight_mining_readyone", "Mining ready: 1 pod left");
    t.worn = ascii_text("spaceflight_mining_worn", "Mining equipment worn out");
    return t;
}

std::string mining_ready_tag(const MiningRules& rules, MiningFlightTally& tally, const MiningFieldKey& key, bool live,
                             const MiningTexts& texts) {
    if (!live) return {};
    MiningFieldTally& field = tally.field(key);
    if (field.ready_noted) return {};
    field.ready_noted = true;
    const std::int64_t left = std::max<std::int64_t>(static_cast<std::int64_t>(rules.budget) - field.pods, 0);
    if (left == 1) return texts.ready_one;
    std::string text = texts.ready;
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(left));
    return text;
}

std::int32_t use_up_mining_gate(const MiningRules& rules, std::vector<savegame::CargoEntry>& hold, std::int32_t units) {
    if (rules.gate_commodity_id < 0 || units <= 0) return 0;
    std::int32_t taken = 0;
    for (const bool hidden : {false, true}) {
        for (std::size_t i = 0; i < hold.size() && taken < units;) {
            savegame::CargoEntry& stack = hold[i];
            if (stack.hidden != hidden || stack.type != rules.gate_commodity_id) {
                ++i;
                continue;
            }
            const std::int32_t take = std::min<std::int32_t>(stack.quantity, units - taken);
            stack.quantity = static_cast<std::uint16_t>(stack.quantity - take);
            taken += take;
            if (stack.quantity == 0) {
                hold.erase(hold.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    return taken;
}

}  // namespace voidhaul::game
