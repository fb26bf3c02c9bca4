#include "game/saves/side_mission_save.h"

#include "formats/missions/mission.h"
#include "formats/missions/mission_blob.h"
#include "game/session/guild_office.h"
#include "game/session/player_session.h"
#include "game/save_bridge_fixtures.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

using test::Bytes;

SideMission named(std::string name) {
    SideMission m;
    m.save_name = std::move(name);
    return m;
}

TEST(SideMissionSaveNames, KeptNamesAndFreshOnes) {
    const struct {
        const char* name;
        std::vector<std::string> in;
        std::vector<std::string> out;
    } kCases[] = {
        {"three unnamed", {"", "", ""}, {"RNDM1", "RNDM2", "RNDM3"}},
        {"a loaded RNDM1 and an unnamed one", {"RNDM1", ""}, {"RNDM1", "RNDM2"}},
        {"RNDM2, then unnamed", {"RNDM2", ""}, {"RNDM2", "RNDM1"}},
        {"a later name is skipped", {"", "RNDM1"}, {"RNDM2", "RNDM1"}},
        {"two loaded with the same name keep it", {"CARGO1", "CARGO1", ""}, {"CARGO1", "CARGO1", "RNDM1"}},
        {"names are kept as they are", {"LONGNAME1", "LONGNAME2"}, {"LONGNAME1", "LONGNAME2"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerSession s;
        for (const std::string& n : c.in) s.side_missions.push_back(named(n));
        EXPECT_EQ(side_mission_save_names(s), c.out);
        assign_side_mission_save_names(s);
        for (std::size_t i = 0; i < c.out.size(); ++i) EXPECT_EQ(s.side_missions[i].save_name, c.out[i]);
    }
}

TEST(SideMissionBlob, StoredBytesOrTheMissionWrittenAfresh) {
    fixtures::MissionSpec spec = test::cargo_mission(3, 10);
    spec.text = "Odd text";  // an odd chunk: the stored form leaves out its pad byte
    const Bytes stored = test::stored_mission(spec);
    SideMission m;
    m.mission = *mission::read_mission(stored);
    m.blob = stored;
    EXPECT_EQ(side_mission_blob(m), stored);

    m.blob = fixtures::write_mission(spec);  // with the pad byte: written back as stored
    EXPECT_EQ(side_mission_blob(m), stored);

    m.blob = {1, 2, 3, 4};
    EXPECT_EQ(side_mission_blob(m), savegame::serialize_mission_blob(m.mission));
    m.blob.clear();
    EXPECT_EQ(side_mission_blob(m), savegame::serialize_mission_blob(m.mission));
}

TEST(SidecarMissions, WhatGoesWhere) {
    PlayerSession s;
    SideMission stock = named("CARGO1");
    SideMission mod_base = named("");
    mod_base.mod_key = "frontier/escort";
    mod_base.mod_base = "frontier/outpost";
    SideMission systems = named("");
    systems.flight_systems = {{90, "frontier/far"}};
    systems.extras.bonus_watches.push_back({1, 4, 500, "speed"});
    SideMission variant_only = named("");
    variant_only.extras.variant_name = "ambush";
    SideMission no_bounty = named("");
    no_bounty.mod_key = "gen/patrol";
    no_bounty.extras.no_bounty = true;
    s.side_missions = {stock, mod_base, systems, variant_only, no_bounty};

    const std::vector<SavedSideMission> sidecar = sidecar_side_missions(s);
    ASSERT_EQ(sidecar.size(), 2u);
    EXPECT_EQ(sidecar[0].name, "RNDM1");
    EXPECT_EQ(sidecar[0].key, "frontier/escort");
    EXPECT_EQ(sidecar[0].mod_base, "frontier/outpost");
    EXPECT_EQ(sidecar[0].blob, savegame::serialize_mission_blob(mod_base.mission));
    EXPECT_EQ(sidecar[1].name, "RNDM2");
    EXPECT_EQ(sidecar[1].flight_systems, systems.flight_systems);

    const std::vector<SavedGeneratedMission> generated = sidecar_generated_missions(s);
    ASSERT_EQ(generated.size(), 2u);
    EXPECT_EQ(generated[0].name, "RNDM2");
    EXPECT_EQ(generated[0].extras, systems.extras);
    EXPECT_EQ(generated[1].name, "RNDM4");
    EXPECT_EQ(generated[1].type, "gen/patrol");
}

SavedSideMission record(std::string name, Bytes blob) {
    SavedSideMission r;
    r.name = std::move(name);
    r.key = "frontier/escort";
    r.blob = std::move(blob);
    r.mod_base = "frontier/outpost";
    return r;
}

TEST(RestoreSidecarMissions, ThreeAtMostAndOnlyMissions) {
    const Bytes blob = test::stored_mission(test::cargo_mission(3, 10));
    const std::vector<SavedSideMission> four = {record("A", blob), record("B", blob), record("C", blob),
                                                record("D", blob)};
    const auto accept_all = [](const SavedSideMission&) { return true; };
    PlayerSession s;
    const auto left = restore_sidecar_side_missions(s, four, accept_all);
    ASSERT_EQ(s.side_missions.size(), 3u);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "D");
    const SideMission& first = s.side_missions[0];
    EXPECT_EQ(first.save_name, "A");
    EXPECT_EQ(first.blob, blob);
    EXPECT_TRUE(first.cargo_loaded);
    EXPECT_EQ(first.mod_key, "frontier/escort");
    EXPECT_EQ(first.mod_base, "frontier/outpost");
    EXPECT_EQ(first.mission, *mission::read_mission(blob));

    PlayerSession other;
    const auto refused =
        restore_sidecar_side_missions(other, {record("A", blob), record("X", {1, 2, 3}), record("B", blob)},
                                      [](const SavedSideMission& r) { return r.name != "B"; });
    ASSERT_EQ(other.side_missions.size(), 1u);
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].name, "X");  // accepted, but not a mission file
    EXPECT_EQ(refused[1].name, "B");

    PlayerSession none;
    EXPECT_EQ(restore_sidecar_side_missions(none, four, {}).size(), 4u);
    EXPECT_TRUE(none.side_missions.empty());
}

TEST(RestoreSidecarMissions, ARestoredCargoIsNotDepositedAgain) {
    PlayerSession s;
    restore_sidecar_side_missions(s, {record("A", test::stored_mission(test::cargo_mission(3, 10)))},
                                  [](const SavedSideMission&) { return true; });
    ASSERT_EQ(s.side_missions.size(), 1u);
    const auto built = accept_side_mission(s, [](const PlayerSession&) { return std::optional<SideMission>(SideMission{}); });
    EXPECT_EQ(built, AcceptResult::accepted);
    EXPECT_TRUE(s.cargo.empty());
}

}  // namespace
}  // namespace voidhaul::game
