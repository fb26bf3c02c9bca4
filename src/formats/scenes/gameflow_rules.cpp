#include "formats/scenes/gameflow_rules.h"

#include <algorithm>

namespace voidhaul::gameflow {

namespace {

constexpr std::uint8_t kCargoTestApplies = 1;
constexpr std::uint8_t kPlotFlagTested = 2;  // what requirement types 4 and 5 look at
constexpr std::uint8_t kCargoCached = 4;
constexpr std::uint8_t kCargoVerdict = 8;

bool plot_entry_active(std::uint8_t index, const GameFlowSaveRefs& refs) {
    if (index >= refs.plot_table.size()) return false;
    const std::string& name = refs.plot_table[index].name;
    return !name.empty() && name == refs.plot_code;
}

}  // namespace

std::optional<bool> evaluate_requirement(const Requirement& requirement, std::uint8_t base_code,
                                         const GameFlowSaveRefs& refs) {
    const std::uint8_t v = requirement.value;
    const bool has_flag = v < refs.mission_flags.size();
    switch (requirement.type) {
    case 0: return !has_flag || refs.mission_flags[v] == 0;
    case 1: return has_flag && refs.mission_flags[v] != 0;
    case 2: return plot_entry_active(v, refs);
    case 3: return !plot_entry_active(v, refs);
    case 4: return refs.plot_mission != nullptr && (refs.plot_mission->flags & kPlotFlagTested) != 0;
    case 5: return refs.plot_mission == nullptr || (refs.plot_mission->flags & kPlotFlagTested) == 0;
    case 6:
        return refs.plot_mission != nullptr &&
               plot_cargo_requirement_met_cached(*refs.plot_mission, refs.plot_cargo, base_code, refs.cargo);
    case 7:
        return refs.plot_mission == nullptr ||
               !plot_cargo_requirement_met_cached(*refs.plot_mission, refs.plot_cargo, base_code, refs.cargo);
    default: return std::nullopt;
    }
}

// Each SPRT record of the file gave one scene tag and at most one rule: the sprite is enabled
// when some record is unconditional or has every requirement met.
bool region_enabled(const GameFlow& flow, std::uint8_t base, std::uint8_t scene, std::uint8_t sprite,
                    const GameFlowSaveRefs& refs) {
    std::size_t tags = 0;
    for (const auto& t : flow.scene_tags) {
        if (t.base == base && t.scene == scene && t.sprite == sprite) ++tags;
    }
    if (tags == 0) return false;
    std::size_t failed = 0;
    for (const auto& rule : flow.sprite_rules) {
        if (rule.base != base || rule.scene != scene || rule.sprite != sprite) continue;
        if (rule.requirements.empty()) return true;
        const auto& reqs = rule.requirements;
        bool fails = false;
        for (std::size_t i = 0; i < reqs.size() && !fails; ++i) {
            if (reqs[i].type == 8) {
                const std::size_t m = reqs[i].value;
                if (m == 0) continue;
                const std::size_t last = std::min(reqs.size() - 1, i + m);
                bool evaluated = false;
                bool any_true = false;
                for (std::size_t j = i + 1; j <= last; ++j) {
                    if (reqs[j].type > 7) continue;
                    evaluated = true;
                    if (evaluate_requirement(reqs[j], base, refs).value_or(false)) any_true = true;
                }
                if (evaluated && !any_true) fails = true;
                i = last;
            } else if (evaluate_requirement(reqs[i], base, refs) == false) {
                fails = true;
            }
        }
        if (!fails) return true;
        ++failed;
    }
    return failed < tags;
}

bool sprite_visible(const GameFlow& flow, std::uint8_t base, std::uint8_t scene, std::uint8_t sprite,
                    const GameFlowSaveRefs& refs) {
    if (!scene_has_records(flow, base, scene)) return true;
    return region_enabled(flow, base, scene, sprite, refs);
}

bool cargo_requirement_met(const mission::CargoInfo* cargo_record, std::uint8_t base_code,
                           std::span<const savegame::CargoEntry> cargo) {
    if (cargo_record == nullptr) return true;
    if (base_code != cargo_record->destination_base) return false;
    std::uint64_t total = 0;
    for (const auto& stack : cargo) {
        if (stack.type == cargo_record->commodity) total += stack.quantity;
    }
    return total >= cargo_record->quantity;
}

// The verdict is computed once and kept in the flag byte until its owner clears bit 2.
bool plot_cargo_requirement_met_cached(savegame::PlotMission& plot_mission, const mission::CargoInfo* cargo_record,
                                       std::uint8_t base_code, std::span<const savegame::CargoEntry> cargo) {
    if ((plot_mission.flags & kCargoTestApplies) == 0) return false;
    if ((plot_mission.flags & kCargoCached) != 0) return (plot_mission.flags & kCargoVerdict) != 0;
    const bool met = cargo_requirement_met(cargo_record, base_code, cargo);
    plot_mission.flags = static_cast<std::uint8_t>((plot_mission.flags | kCargoCached) & ~kCargoVerdict);
    if (met) plot_mission.flags |= kCargoVerdict;
    return met;
}

std::optional<std::int32_t> basetune_slot_for_tune(std::uint8_t tune) {
    if (tune == 255) return std::nullopt;
    if (tune >= 100) return std::int32_t{tune} - 89;
    return tune;
}

std::optional<std::int32_t> base_entry_music_slot(const GameFlow& flow, std::uint8_t base,
                                                  std::optional<std::uint8_t> tune_override) {
    if (tune_override && *tune_override != 255) return basetune_slot_for_tune(*tune_override);
    const BaseInfo* info = base_info(flow, base);
    if (info == nullptr) return std::nullopt;
    return basetune_slot_for_tune(info->tune);
}

}  // namespace voidhaul::gameflow
