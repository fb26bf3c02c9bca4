#include "screens/combat/sfx.h"

#include <gtest/gtest.h>

#include "screens/combat/gun_presentation.h"
#include "support/fake_mixer.h"

namespace voidhaul::screens {
namespace {

class CombatSfxTest : public ::testing::Test {
protected:
    void TearDown() override {
        set_ordnance_detonate_cues({});
        set_gun_presentation_live(false);
    }
    voc::Sample missile{"missile", 11025, {1}};
    voc::Sample torpedo{"torpedo", 11025, {1}};
    std::vector<voc::Sample> bank{{"cue0", 11025, {1}}, {"cue1", 11025, {1}}};
};

TEST_F(CombatSfxTest, NpcSoundsOnlyWithin5000) {
    test::FakeMixer mixer;
    play_npc_combat_sfx(&missile, 4999.0f);
    play_npc_combat_sfx(&missile, 5000.0f);
    play_npc_combat_sfx(&missile, 12000.0f);
    play_npc_combat_sfx(nullptr, 10.0f);
    EXPECT_EQ(mixer.played, (std::vector<const voc::Sample*>{&missile}));
}

TEST_F(CombatSfxTest, DetonationCuePicksTheModSoundOrTheBlast) {
    set_ordnance_detonate_cues({-1, 1, 5});
    set_gun_presentation_live(true);
    CombatSfx sounds;
    sounds.missile_blast_sfx = &missile;
    sounds.torpedo_blast_sfx = &torpedo;
    sounds.mod_detonation_sfx = &bank;
    struct Case {
        const char* name;
        int type;
        int missile_flag;
        const voc::Sample* expected;
    };
    const Case cases[] = {
        {"no cue, a missile", 0, 1, &missile},
        {"no cue, a torpedo", 0, 0, &torpedo},
        {"a cue the bank holds", 1, 0, &bank[1]},
        {"a cue past the bank", 2, 1, &missile},
        {"a round without a table entry", 9, 0, &torpedo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeMixer mixer;
        play_ordnance_detonate_cue(c.type, c.missile_flag, sounds);
        EXPECT_EQ(mixer.played, (std::vector<const voc::Sample*>{c.expected}));
    }
    test::FakeMixer mixer;
    play_ordnance_detonate_cue(0, 1, CombatSfx{});
    EXPECT_TRUE(mixer.played.empty());
}

}  // namespace
}  // namespace voidhaul::screens
