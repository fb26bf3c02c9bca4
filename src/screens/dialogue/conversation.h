#pragma once

#include <cstdint>

// A running conversation as the application drives it. The player itself arrives with its
// subsystem; its calls are noted.
namespace voidhaul::screens {

struct ConversationRuntime {
    bool active = false;
    bool prompt_waiting = false;
    float tab_x = 0;  // canvas point of the highlighted answer while a prompt waits
    float tab_y = 0;
};

// `now` is the game clock in nanoseconds.
void conversation_skip(ConversationRuntime& runtime, std::uint64_t now);
void conversation_escape(ConversationRuntime& runtime, std::uint64_t now);
void conversation_answer(ConversationRuntime& runtime, bool accept, std::uint64_t now);
void conversation_click(ConversationRuntime& runtime, std::uint64_t now);
bool conversation_prompt_tab_target(const ConversationRuntime& runtime, float& x, float& y);
void conversation_dismiss(ConversationRuntime& runtime);

}  // namespace voidhaul::screens
