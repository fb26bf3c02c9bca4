#include "game/bases/comm_binding.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

// Voice 140 with clips for announce and reject; accept has no clip.
BaseCommBinding voiced() {
    BaseCommBinding b;
    b.voice = 140;
    b.has_announce = true;
    b.profile.clips[kEventAnnounce].all_languages.path = "announce.wav";
    b.profile.clips[kEventReject].per_language.push_back({"en", {"reject_en.wav"}});
    return b;
}

TEST(EventVoice, OnlyEventsWithAClipSpeakWithTheBasesVoice) {
    const struct {
        std::uint16_t code;
        std::uint8_t voice;
    } kCases[] = {{5, 140}, {6, kNoVoice}, {7, 140}, {24, kNoVoice}, {10, kNoVoice}, {3, kNoVoice}};
    const BaseCommBinding b = voiced();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(event_voice(b, c.code), c.voice);
    }
    BaseCommBinding silent = voiced();
    silent.voice = kNoVoice;
    EXPECT_EQ(event_voice(silent, 5), kNoVoice);
}

TEST(BaseLineVoice, OwnClipsOnlyWhereAllowed) {
    const BaseCommBinding b = voiced();
    BaseCommBinding no_announce = voiced();
    no_announce.has_announce = false;
    const struct {
        const char* name;
        const BaseCommBinding* binding;
        std::uint16_t code;
        bool own;
        std::uint8_t voice;
    } kCases[] = {{"own announcement", &b, 5, true, 140},
                  {"announcement, own clips not allowed", &b, 5, false, 7},
                  {"announcement without its text", &no_announce, 5, true, 7},
                  {"no binding announces with the stock voice", nullptr, 5, true, 7},
                  {"refusal with own clip", &b, 7, true, 140},
                  {"refusal, own clips not allowed", &b, 7, false, 7},
                  {"no binding refuses unvoiced", nullptr, 7, true, kNoVoice},
                  {"accept without a clip", &b, 6, true, kNoVoice}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base_line_voice(c.binding, c.code, c.own, 7), c.voice);
    }
}

TEST(LandingZoneTick, ASilentBaseAcceptsItsOfferAtOnce) {
    const struct {
        const char* name;
        bool may_speak;
        int speaker;  // -1 none, else its answer
        std::uint8_t stage;
        int calls;
    } kCases[] = {{"may not speak", false, 0, 1, 0},
                  {"speaks", true, 1, 1, 1},
                  {"speaker refused", true, 0, 0, 1},
                  {"no speaker", true, -1, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        sim::comms::BaseCommState comms;
        int calls = 0;
        std::function<bool()> speaker;
        if (c.speaker >= 0) speaker = [&]() { return ++calls, c.speaker == 1; };
        EXPECT_FALSE(base_landing_zone_tick(comms, 4000.0f, c.may_speak, speaker));
        EXPECT_EQ(comms.stage, c.stage);
        EXPECT_EQ(calls, c.calls);
    }
    sim::comms::BaseCommState comms;
    comms.unit.pending_reply = 3;  // the player's docking line
    EXPECT_TRUE(base_landing_zone_tick(comms, 4000.0f, false, {}));
}

}  // namespace
}  // namespace voidhaul::game
