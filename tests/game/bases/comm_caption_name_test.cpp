#include "game/bases/comm_caption_name.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

TEST(CommCaptionName, BaseNamesAndTheEighteenCharacterCut) {
    const std::map<std::int32_t, std::string> first{{1, "Newcastle Refinery Station"}, {2, "Pirate Hideout  Omega"}};
    const std::map<std::int32_t, std::string> second{{3, "Second Map"}};
    using sim::comms::SpeakerKind;
    struct Case {
        const char* name;
        SpeakerKind kind;
        std::int32_t id;
        bool classic;
        const char* expected;
    };
    const Case cases[] = {
        {"classic keeps the whole name", SpeakerKind::kBase, 1, true, "Newcastle Refinery Station"},
        {"cut to 15 plus dots", SpeakerKind::kBase, 1, false, "Newcastle Refin..."},
        {"trailing blanks go", SpeakerKind::kBase, 2, false, "Pirate Hideout..."},
        {"second map outside classic", SpeakerKind::kBase, 3, false, "Second Map"},
        {"no second map in classic", SpeakerKind::kBase, 3, true, "Line Name"},
        {"a ship keeps the line's name", SpeakerKind::kShip, 1, false, "Line Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(comm_caption_name(c.kind, c.id, &first, &second, "Line Name", c.classic), c.expected);
    }
    EXPECT_EQ(comm_caption_name(SpeakerKind::kShip, 0, nullptr, nullptr, "Exactly eighteen c", false),
              "Exactly eighteen c");
}

}  // namespace
}  // namespace voidhaul::game
