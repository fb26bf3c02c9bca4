#pragma once

#include "formats/scenes/gameflow.h"
#include "formats/missions/mission.h"
#include "formats/missions/plotmsns.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_entry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The base-interior flow's requirements evaluated against the story state of a session, the
// plot cargo test at landing, and the bases' music slots.
namespace voidhaul::gameflow {

// Read-only views into the session, built afresh for each evaluation; only the plot
// mission's flag byte is written (the cached cargo verdict).
struct GameFlowSaveRefs {
    std::span<const std::uint8_t> mission_flags;
    std::string_view plot_code;  // the active plot mission's name; empty when none
    std::span<const plotmsns::Entry> plot_table;
    savegame::PlotMission* plot_mission = nullptr;
    const mission::CargoInfo* plot_cargo = nullptr;
    std::span<const savegame::CargoEntry> cargo;
};

// Types 0 to 7; no answer for 8 (any-of groups, only inside region_enabled) and above.
std::optional<bool> evaluate_requirement(const Requirement& requirement, std::uint8_t base_code,
                                         const GameFlowSaveRefs& refs);
bool region_enabled(const GameFlow& flow, std::uint8_t base, std::uint8_t scene, std::uint8_t sprite,
                    const GameFlowSaveRefs& refs);
// True for a scene the flow says nothing about; otherwise region_enabled.
bool sprite_visible(const GameFlow& flow, std::uint8_t base, std::uint8_t scene, std::uint8_t sprite,
                    const GameFlowSaveRefs& refs);

// Flag byte bits: 1 the test applies, 4 the verdict is cached, 8 the cached verdict.
bool plot_cargo_requirement_met_cached(savegame::PlotMission& plot_mission, const mission::CargoInfo* cargo_record,
                                       std::uint8_t base_code, std::span<const savegame::CargoEntry> cargo);
bool cargo_requirement_met(const mission::CargoInfo* cargo_record, std::uint8_t base_code,
                           std::span<const savegame::CargoEntry> cargo);

// Tunes 100 and above map to slot tune - 89; 255 is no tune.
std::optional<std::int32_t> basetune_slot_for_tune(std::uint8_t tune);
std::optional<std::int32_t> base_entry_music_slot(const GameFlow& flow, std::uint8_t base,
                                                  std::optional<std::uint8_t> tune_override);

}  // namespace voidhaul::gameflow
