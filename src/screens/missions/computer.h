#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/saves/savegame_entry.h"
#include "render/gpu/gpu.h"
#include "render/gpu_screen.h"

namespace voidhaul::game {
struct PlayerSession;
}

// The personal mission computer: its state and the calls its keys and typing reach. Its pages
// are drawn by the mission computer flow, which is not built yet.
namespace voidhaul::screens {

inline constexpr std::int32_t kTitleScreen = 0;
inline constexpr std::int32_t kMissionComputerScreen = 11;

// Modes the application routes keys by.
inline constexpr std::int32_t kMcModeLoadList = 0;
inline constexpr std::int32_t kMcModeMissions = 1;
inline constexpr std::int32_t kMcModeFin = 2;
inline constexpr std::int32_t kMcModeMan = 3;
inline constexpr std::int32_t kMcModeNewPilot = 5;
inline constexpr std::int32_t kMcModeSaveList = 6;
inline constexpr std::int32_t kMcModeQuestion = 7;

struct McState {
    std::int32_t mode = kMcModeMissions;
    std::string text1;
    std::string text2;
    bool text1_filled = false;
    bool second_field = false;  // the new-pilot form types into its second field
    bool browser_import = false;
    bool browser_from_question = false;
    std::int32_t save_scroll = 0;
    std::string message;                 // timed message; empty when none
    std::uint64_t message_deadline_ms = 0;
};

struct McRenderRefs {
    gpu::Device* device = nullptr;
};

// The text field that takes typing: 1 the first, 2 the second; none outside the mission
// computer or in a page without typing.
std::optional<std::int32_t> mc_text_target(std::int32_t current_screen, const McState& mc);
// The save list's page keys work in every experience mode but Classic.
bool save_list_extras_enabled();
// Asks the window for text input at the active field unless an overlay is up.
void frame_text_input(std::int32_t current_screen, const McState& mc, bool overlay_up, const LetterboxRect& letterbox);

void mc_rebuild(McState& mc, GpuScreen& screen, const std::vector<savegame::SaveEntry>& saves,
                const game::PlayerSession& session, const McRenderRefs& refs);
// Mode 1 MISSIONS, 2 FIN, 3 MAN.
void mc_press_mode_button(std::int32_t mode, McState& mc, game::PlayerSession& session);
// Rows -1 or +1.
void mc_scroll_save_list(std::int32_t rows, McState& mc, const std::vector<savegame::SaveEntry>& saves,
                         GpuScreen& screen, const game::PlayerSession& session, const McRenderRefs& refs);
// 0 page up, 1 page down, 2 first page, 3 last page.
void mc_jump_save_list(std::int32_t jump, McState& mc, const std::vector<savegame::SaveEntry>& saves,
                       GpuScreen& screen, const game::PlayerSession& session, const McRenderRefs& refs);

}  // namespace voidhaul::screens
