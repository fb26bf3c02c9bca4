#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace voidhaul::sectors {
struct System;
}

namespace voidhaul::universe {

// What a stock program section does, as far as the encounter texts tell it apart.
enum class ScriptKind : std::uint8_t {
    none = 0,
    contraband_search = 1,
    search_companion = 2,
    respawn = 3,
    tier_on_spawn = 4,
    other_script = 5,
};

inline constexpr std::array<const char*, 3> kScriptSlotNames = {"on_create", "on_tick", "on_destroy"};

// One WAND record of a real system, with its roll bucket worked out and its scripts sorted.
struct RealStockRecord {
    std::uint16_t record = 0;
    std::uint8_t sphere = 0;
    std::int32_t nav = 0;     // the last nav point on `sphere`, 0 when none
    std::int32_t roll = 0;    // threshold, 0-255
    std::int32_t bucket = 0;  // 1-based rank among the distinct thresholds of its sphere and roll group
    std::int32_t chance = 0;  // width of its bucket
    std::string ship;
    std::string ship_class;
    std::int32_t count = 0;
    std::uint16_t pilot_index = 0;
    std::string pilot;  // empty when the index is past the cast list
    std::array<ScriptKind, 3> scripts{};  // on_create, on_tick, on_destroy
    std::uint8_t tier = 0;
    std::uint64_t scene_groups = 0;  // scene records listing the record

    bool scripted() const;
};

std::vector<RealStockRecord> real_stock_records(const sectors::System& system);

// Sorts a program section by its shape; `tier`, when given, receives the tier of a
// tier-on-spawn section.
ScriptKind classify_stock_script(std::span<const std::uint8_t> prog, std::int16_t section, std::uint8_t* tier = nullptr);

// "runs the contraband search (on_tick) and respawns when destroyed (on_destroy)"
std::string stock_script_text(const RealStockRecord& record);
// "the contraband search and a respawn"
std::string stock_script_noun(const RealStockRecord& record);
// "2 TARSTYPE/ABC (no pilot)"
std::string stock_record_squad_text(const RealStockRecord& record);

}  // namespace voidhaul::universe
