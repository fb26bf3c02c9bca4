#include "screens/dialogue/conversation.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::screens {

void conversation_skip(ConversationRuntime&, std::uint64_t) { stand_ins::note("screens::conversation_skip"); }
void conversation_escape(ConversationRuntime&, std::uint64_t) { stand_ins::note("screens::conversation_escape"); }

void conversation_answer(ConversationRuntime&, bool accept, std::uint64_t) {
    stand_ins::note(accept ? "screens::conversation_answer(true)" : "screens::conversation_answer(false)");
}

void conversation_click(ConversationRuntime&, std::uint64_t) { stand_ins::note("screens::conversation_click"); }

bool conversation_prompt_tab_target(const ConversationRuntime& runtime, float& x, float& y) {
    if (!runtime.active || !runtime.prompt_waiting) return false;
    x = runtime.tab_x;
    y = runtime.tab_y;
    return true;
}

void conversation_dismiss(ConversationRuntime& runtime) { runtime = ConversationRuntime{}; }

}  // namespace voidhaul::screens
