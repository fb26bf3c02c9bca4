// Base interiors: OPTIONS.IFF scenes with their ship pictures, looks and stock labels; the same
// bytes also read as GAMEFLOW.IFF (with its rules) and NAVMAP.IFF.
#include "formats/scenes/gameflow.h"
#include "formats/scenes/gameflow_rules.h"
#include "formats/assets/navmap.h"
#include "formats/scenes/scene.h"
#include "formats/texts/stock_labels.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

using namespace voidhaul;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void scenes(std::span<const std::uint8_t> bytes) {
    auto list = scene::iter_scenes(bytes);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& s = list[i];
        check(s.index == static_cast<std::int32_t>(i));
        if (s.ship_offset) {
            check(*s.ship_offset <= bytes.size());
            scene::decode_ship_frames(bytes, *s.ship_offset);
        }
        if (s.look) scene::decode_part_bank_figure(*s.look);
    }
    for (const bool expansion : {false, true}) {
        const auto report = stock_labels::apply_region_labels(list, expansion);
        check(report.warnings.size() <= list.size());
    }
}

void flow(std::span<const std::uint8_t> bytes) {
    const auto f = gameflow::parse_gameflow(bytes);
    std::vector<std::uint8_t> flags(64, 1);
    flags[3] = 0;
    const std::vector<plotmsns::Entry> table{{"a", 0}, {"", 0}};
    savegame::PlotMission plot{"a", 1};
    const mission::CargoInfo cargo{0, 1, 2};
    const std::vector<savegame::CargoEntry> hold(2);
    const gameflow::GameFlowSaveRefs refs{flags, "a", table, &plot, &cargo, hold};
    const gameflow::GameFlowSaveRefs empty{};
    for (const auto& tag : f.scene_tags) {
        gameflow::sprite_visible(f, tag.base, tag.scene, tag.sprite, refs);
        gameflow::region_enabled(f, tag.base, tag.scene, tag.sprite, empty);
    }
    for (const auto& b : f.bases) {
        gameflow::base_entry_music_slot(f, b.base, std::nullopt);
        check(gameflow::base_info(f, b.base) != nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        scenes(bytes);
    } catch (const std::runtime_error&) {
    }
    flow(bytes);
    try {
        navmap::parse_navmap(bytes);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
