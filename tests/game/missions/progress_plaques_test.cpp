#include "game/missions/progress_plaques.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

TEST(MissionProgressPlaques, QueueStep) {
    struct Case {
        const char* name;
        std::string current;
        float seconds_left;
        std::string line;
        float line_seconds;
        bool line_taken;
        bool may_show;
        float elapsed;
        PlaqueStep want;
        std::string want_current;
        std::vector<std::string> want_texts;
    };
    const Case cases[] = {
        {"a free line takes the oldest", "", 0, "", 0, false, true, 0.1f, {false, true, "one", 3.0f}, "one", {"two"}},
        {"not while the line is taken", "", 0, "", 0, true, true, 0.1f, {}, "", {"one", "two"}},
        {"not without leave", "", 0, "", 0, false, false, 0.1f, {}, "", {"one", "two"}},
        {"a busy line waits", "", 0, "Hello", 2.0f, false, true, 0.1f, {}, "", {"one", "two"}},
        {"a plaque on show stays", "zero", 2.0f, "zero", 2.0f, false, true, 0.5f, {}, "zero", {"one", "two"}},
        {"a plaque whose time ran out makes room", "zero", 0.5f, "zero", 0.5f, false, true, 1.0f,
         {true, true, "one", 3.0f}, "one", {"two"}},
        {"a plaque that lost the line goes back to the front", "zero", 2.0f, "Other", 4.0f, false, true, 1.0f, {}, "",
         {"zero", "one", "two"}},
        {"a comm line takes the line from a plaque", "zero", 2.0f, "zero", 2.0f, true, true, 1.0f, {true, false, "", 0},
         "", {"zero", "one", "two"}},
        {"a spent line gives the plaque back to wait, then shows it again", "zero", 2.0f, "zero", 0.0f, false, true,
         1.0f, {false, true, "zero", 3.0f}, "zero", {"one", "two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionProgressPlaqueQueue queue{{"one", "two"}, c.current, c.seconds_left};
        const PlaqueStep step =
            step_mission_progress_plaques(queue, c.elapsed, c.line, c.line_seconds, c.line_taken, c.may_show);
        EXPECT_EQ(step.clear_line, c.want.clear_line);
        EXPECT_EQ(step.show, c.want.show);
        EXPECT_EQ(step.text, c.want.text);
        EXPECT_FLOAT_EQ(step.seconds, c.want.seconds);
        EXPECT_EQ(queue.current, c.want_current);
        EXPECT_EQ(queue.texts, c.want_texts);
    }
    MissionProgressPlaqueQueue queue{{"one"}, "two", 1.0f};
    queue.clear();
    EXPECT_EQ(queue, MissionProgressPlaqueQueue{});
}

}  // namespace
}  // namespace voidhaul::game
