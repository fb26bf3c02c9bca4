#include "formats/missions/mission_blob.h"

#include "formats/missions/mission.h"
#include "formats/saves/savegame_tree.h"

#include "fixtures/byte_writer.h"
#include "fixtures/mission_writer.h"
#include "fixtures/save_builder.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace voidhaul::savegame {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;

fixtures::MissionSpec full_mission() {
    fixtures::MissionSpec m;
    m.text = "Take the ore to Kessa.";
    m.pay = 25'000;
    m.cargo = std::array<std::uint8_t, 3>{12, 5, 40};
    m.type_bytes = {2, 0, 1};
    m.jump = std::array<std::uint8_t, 2>{4, 9};
    m.script = true;
    m.cast = {"PLAYER", "PIRATE08"};
    m.flags = {1, 0, 0, 0};
    m.prog = {0x10, 0x01, 0x09, 0x03, 0x00, 0x00, 0x22, 0x05, 0x00, 0x00};
    fixtures::MissionParticipant player;
    player.cast_index = 0;
    player.objective_section = 0;
    player.active = 1;
    player.undecoded = {1, 2, 3};
    fixtures::MissionParticipant pirate;
    pirate.id = 1;
    pirate.variant = "B";
    pirate.ship_class = "RAVEN";
    pirate.cast_index = 1;
    pirate.system = 4;
    pirate.x = -5000;
    pirate.y = 120;
    pirate.z = 8'000'000;
    m.participants = {player, pirate};
    fixtures::MissionScene scene;
    scene.system = 4;
    scene.members = {1};
    fixtures::MissionScene second;
    second.members = {0, 1, 2};
    m.scenes = {scene, second};
    return m;
}

TEST(MissionBlob, StockOrderedMissionIsWrittenAsItsStoredBytes) {
    const Bytes stored = fixtures::stored_form(fixtures::mission_tree(full_mission()));
    const auto m = mission::read_mission(stored);
    ASSERT_TRUE(m);
    EXPECT_EQ(serialize_mission_blob(*m), stored);
}

TEST(MissionBlob, ReadsBackAsAnEqualRecord) {
    fixtures::MissionSpec no_scenes = full_mission();
    no_scenes.scenes.clear();
    fixtures::MissionSpec empty_script;
    empty_script.script = true;
    const struct {
        const char* name;
        fixtures::MissionSpec spec;
    } cases[] = {
        {"full", full_mission()},
        {"no scenes", no_scenes},
        {"empty script", empty_script},
        {"plain", fixtures::MissionSpec{}},
        {"save markers", fixtures::mission_with_save_markers()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = mission::read_mission(fixtures::write_mission(c.spec));
        ASSERT_TRUE(m);
        const Bytes blob = serialize_mission_blob(*m);
        EXPECT_EQ(mission::read_mission(blob), m);
        EXPECT_TRUE(parse_iff_blob(blob));
    }
}

TEST(MissionBlob, PlainMissionHoldsOnlyTextAndPay) {
    mission::Mission m;
    m.pay = 0x01020304;
    const Bytes expected = ByteWriter()
                               .str("FORM").u32_be(4 + 10 + 12).str("MSSN")
                               .str("TEXT").u32_be(1).u8(0).u8(0)
                               .str("PAYS").u32_be(4).u32_le(0x01020304)
                               .take();
    EXPECT_EQ(serialize_mission_blob(m), expected);
}

TEST(MissionBlob, ScriptWithoutScenesEndsInAnEmptyPlayForm) {
    mission::Mission m;
    m.text = "Go";
    m.has_script = true;
    m.prog = {1};
    const Bytes blob = serialize_mission_blob(m);
    ASSERT_GE(blob.size(), 12u);
    EXPECT_EQ(Bytes(blob.end() - 12, blob.end()), ByteWriter().str("FORM").u32_be(4).str("PLAY").take());
    const auto tree = parse_iff_blob(blob);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->children.back().form_type, "SCRP");
    EXPECT_EQ(tree->children.back().children.size(), 5u);
}

TEST(MissionBlob, LastSceneEndsTheBlobWithoutItsPadByte) {
    mission::Mission m;
    m.text = "Go";
    m.has_script = true;
    m.scenes.push_back({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {0x0102}});
    const Bytes blob = serialize_mission_blob(m);
    // SCEN of 11 bytes is the final leaf: its pad byte is left out, while the sizes count it.
    EXPECT_EQ(Bytes(blob.end() - 11, blob.end()), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 1}));
    const std::uint32_t root_size = (std::uint32_t{blob[4]} << 24) | (blob[5] << 16) | (blob[6] << 8) | blob[7];
    EXPECT_EQ(root_size + 8, blob.size() + 1);
}

TEST(MissionBlob, CastNamesAreCutToEightWithAWarning) {
    test::LogCapture log;
    mission::Mission m;
    m.text = "Go";
    m.has_script = true;
    m.cast = {{"EIGHTCHR"}, {"NINECHARS"}, {"A"}};
    const auto tree = parse_iff_blob(serialize_mission_blob(m));
    ASSERT_TRUE(tree);
    const IffNode* scrp = find_child(const_cast<IffNode&>(*tree), "FORM", "SCRP");
    ASSERT_TRUE(scrp);
    EXPECT_EQ(scrp->children[0].payload, fixtures::concat({fixtures::bytes_of("EIGHTCHR"), fixtures::bytes_of("NINECHAR"),
                                                            Bytes{'A', 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_TRUE(log.contains("WARNING"));
}

}  // namespace
}  // namespace voidhaul::savegame
