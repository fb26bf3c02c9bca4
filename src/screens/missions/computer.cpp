#include "screens/missions/computer.h"

#include <algorithm>

#include "input/graphics_settings.h"
#include "platform/os/stand_in_journal.h"

namespace voidhaul::screens {

namespace {
constexpr std::int32_t kSaveRowsPerPage = 8;

std::int32_t last_row(const std::vector<savegame::SaveEntry>& saves) {
    return saves.empty() ? 0 : static_cast<std::int32_t>(saves.size()) - 1;
}
}  // namespace

std::optional<std::int32_t> mc_text_target(std::int32_t current_screen, const McState& mc) {
    if (current_screen != kMissionComputerScreen) return std::nullopt;
    if (mc.mode == kMcModeLoadList || mc.mode == kMcModeSaveList) return 1;
    if (mc.mode == kMcModeNewPilot) return mc.second_field ? 2 : 1;
    return std::nullopt;
}

bool save_list_extras_enabled() { return g_iExperienceMode != 0; }

void frame_text_input(std::int32_t, const McState&, bool, const LetterboxRect&) {}

void mc_rebuild(McState&, GpuScreen&, const std::vector<savegame::SaveEntry>&, const game::PlayerSession&,
                const McRenderRefs&) {
    stand_ins::note("screens::mc_rebuild");
}

void mc_press_mode_button(std::int32_t mode, McState& mc, game::PlayerSession&) {
    stand_ins::note("screens::mc_press_mode_button");
    mc.mode = mode;
}

void mc_scroll_save_list(std::int32_t rows, McState& mc, const std::vector<savegame::SaveEntry>& saves, GpuScreen&,
                         const game::PlayerSession&, const McRenderRefs&) {
    stand_ins::note("screens::mc_scroll_save_list");
    mc.save_scroll = std::clamp(mc.save_scroll + rows, 0, last_row(saves));
}

void mc_jump_save_list(std::int32_t jump, McState& mc, const std::vector<savegame::SaveEntry>& saves, GpuScreen&,
                       const game::PlayerSession&, const McRenderRefs&) {
    stand_ins::note("screens::mc_jump_save_list");
    const std::int32_t last = last_row(saves);
    switch (jump) {
        case 0: mc.save_scroll = std::max(0, mc.save_scroll - kSaveRowsPerPage); break;
        case 1: mc.save_scroll = std::min(last, mc.save_scroll + kSaveRowsPerPage); break;
        case 2: mc.save_scroll = 0; break;
        default: mc.save_scroll = last; break;
    }
}

}  // namespace voidhaul::screens
