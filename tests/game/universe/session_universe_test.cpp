#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/saves/savegame_bases.h"
#include "game/fitting/dealer_bases.h"
#include "game/universe/known_encounters.h"
#include "game/universe/plot_archive_fixtures.h"
#include "game/universe/plot_bases.h"
#include "game/universe/session_universe.h"
#include "game/universe/session_universe_fixtures.h"

namespace voidhaul::game {
namespace {

struct SessionUniverseTest : ::testing::Test {
    test::TestArchive archive;
    std::vector<sectors::System> systems = test::session_test_records();
    ship_mods::ShipMods ship_mods;

    void SetUp() override {
        fixtures::TreWriter writer;
        writer.add("DATA\\AIDS\\MER_DP.IFF", "x")
            .add("DATA\\AIDS\\PIR_DP.IFF", "x")
            .add("DATA\\PLOTMSNS.IFF", test::plot_table({"PLOT1A"}))
            .add("DATA\\MISSIONS\\PLOT1A.IFF", fixtures::write_mission(test::plot_mission(22)));
        archive = test::read_archive(writer);
        sectors::BaseRecord twin = systems[0].bases[0];  // a second "REFINERY" and a nameless base
        sectors::BaseRecord nameless;
        systems[1].bases.push_back(twin);
        systems[1].bases.push_back(nameless);
        ship_mods.variants = {{"haven/hauler", "HAULER"}, {"haven/lance", "LANCE"}};
    }

    UniverseArchiveInputs archive_inputs(bool expansion = false) const {
        return {archive.entries, archive.image, systems, expansion};
    }
};

TEST_F(SessionUniverseTest, ArchiveContext) {
    const universe::UniverseModsContext context = archive_universe_context(archive_inputs());
    EXPECT_FALSE(context.builtin_content);
    EXPECT_TRUE(context.language.empty());
    ASSERT_EQ(context.real_bases.size(), 60u);  // codes 0-59; 60 has no name outside the expansion
    EXPECT_EQ(context.real_bases[22].code, 22);
    EXPECT_EQ(context.real_bases[22].name, savegame::base_name(22, false));
    EXPECT_EQ(context.known_ships, known_encounter_ships(systems));
    EXPECT_EQ(context.pilot_templates, (std::vector<std::string>{"MER_DP", "PIR_DP"}));
    EXPECT_TRUE(context.host_ships.empty());
    EXPECT_TRUE(context.interiors.empty());
    EXPECT_EQ(context.base_appearances, (std::vector<std::string>{"MINEBASE", "REFINERY"}));
    EXPECT_EQ(context.dealer_bases, shipstuff_mods::dealer_bases_from_sectors(systems, false));
    EXPECT_EQ(context.plot_bases,
              (std::vector<universe::PlotBase>{{22, "the plot mission PLOT1A delivers there"}}));
}

TEST_F(SessionUniverseTest, ExpansionReachesTheBaseNames) {
    const universe::UniverseModsContext context = archive_universe_context(archive_inputs(true));
    ASSERT_EQ(context.real_bases.size(), 61u);
    EXPECT_EQ(context.real_bases.back().code, 60);
    EXPECT_EQ(context.real_bases.back().name, savegame::base_name(60, true));
    EXPECT_EQ(context.real_bases[59].name, savegame::base_name(59, true));
}

TEST_F(SessionUniverseTest, SessionContextAddsShipsModsAndSettings) {
    const std::vector<universe::KnownInterior> interiors = {{"haven/bar", std::uint8_t{3}, false}};
    SessionUniverseInputs client{archive_inputs()};
    client.ship_mods = &ship_mods;
    client.builtin_content = true;
    client.language = "de";
    client.interiors = &interiors;
    const universe::UniverseModsContext context = session_universe_context(client);
    EXPECT_TRUE(context.builtin_content);
    EXPECT_EQ(context.language, "de");
    std::vector<universe::KnownShip> ships = known_encounter_ships(systems);
    ships.push_back({"haven/hauler", "HAULER"});
    ships.push_back({"haven/lance", "LANCE"});
    EXPECT_EQ(context.known_ships, ships);
    ASSERT_EQ(context.host_ships.size(), 2u);
    EXPECT_EQ(context.host_ships[1].key, "haven/lance");
    ASSERT_EQ(context.interiors.size(), 1u);
    EXPECT_EQ(context.interiors[0].key, "haven/bar");

    // The server: no language, no ship mods.
    SessionUniverseInputs server{archive_inputs()};
    const universe::UniverseModsContext plain = session_universe_context(server);
    EXPECT_TRUE(plain.language.empty());
    EXPECT_EQ(plain.known_ships, known_encounter_ships(systems));
    EXPECT_TRUE(plain.host_ships.empty());
}

TEST_F(SessionUniverseTest, BasesContext) {
    const universe::BasesModContext context = session_bases_context(archive_inputs(), &ship_mods);
    EXPECT_EQ(context.dealer_bases, shipstuff_mods::dealer_bases_from_sectors(systems, false));
    EXPECT_EQ(context.plot_bases.size(), 1u);
    EXPECT_EQ(context.host.host_ships.size(), 2u);
    EXPECT_EQ(context.host.pilot_templates, (std::vector<std::string>{"MER_DP", "PIR_DP"}));
    EXPECT_EQ(context.host.base_appearances, (std::vector<std::string>{"MINEBASE", "REFINERY"}));
    EXPECT_TRUE(context.host.interiors.empty());
    EXPECT_TRUE(session_bases_context(archive_inputs(), nullptr).host.host_ships.empty());
}

TEST_F(SessionUniverseTest, LoadHandsTheContextOn) {
    universe::UniverseData u = test::session_test_universe();
    SessionUniverseInputs inputs{archive_inputs()};
    const universe::UniverseMods mods = load_session_universe({}, inputs, u);
    EXPECT_TRUE(mods.navpoints.nav_points.empty());
    EXPECT_EQ(u.systems.size(), test::session_test_universe().systems.size());
}

// A packed member outside the archive image raises out of the context builders.
TEST_F(SessionUniverseTest, DamagedMemberRaises) {
    std::vector<tre::Entry> entries = archive.entries;
    for (tre::Entry& e : entries) {
        if (e.path == "DATA\\MISSIONS\\PLOT1A.IFF") e.length = static_cast<std::uint32_t>(archive.image.size());
    }
    const UniverseArchiveInputs damaged{entries, archive.image, systems, false};
    EXPECT_THROW(archive_universe_context(damaged), std::out_of_range);
    EXPECT_THROW(session_bases_context(damaged, nullptr), std::out_of_range);
    EXPECT_THROW(session_universe_context(SessionUniverseInputs{damaged}), std::out_of_range);
}

}  // namespace
}  // namespace voidhaul::game
